/*
 * Turns reads and writes of a parameter into command lines, sends them through Exchange::Gonder
 * and judges the returned text by whether it contains "[OK]". The typed readers convert what
 * read() extracts and the typed writers hand their text to write(); both paths count failures in
 * m_failures. A reply without "[OK]" leaves ReplyFields as it was.
 */
#include "protocol/device.h"

#include "config/values.h"
#include "protocol/replytext.h"

namespace zn {

QString readCommand(int parameter) {
    return QStringLiteral("<OKU;%1;>").arg(parameter);
}
QString writeCommand(int parameter, const QString& valueText) {
    // The value is filled in last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("<YAZ;%1;%2>").arg(parameter).arg(valueText);
}

std::optional<QString> Device::read(int parameter) {
    const QString reply = m_exchange.Gonder(readCommand(parameter));
    if (!reply.contains(u"[OK]")) {
        ++m_failures;
        return std::nullopt;
    }
    // Gonder has already removed every LF, so CR alone separates the fields.
    Split(u'\r', reply, ReplyFields);
    // An acknowledged reply without a value field has nothing to give.
    if (ReplyFields.size() <= kValueField) {
        ++m_failures;
        return std::nullopt;
    }
    return ReplyFields[kValueField];
}

QString Device::CihazOkuStr(int parameter) {
    return read(parameter).value_or(kHataMarker);
}

// A 0 can be a real value or a failure; a rise in failures() tells them apart.
qint32 Device::CihazOkuInt(int parameter) {
    const auto field = read(parameter);
    if (!field) return 0;
    const QString kept = field->contains(u' ') ? str_suz(*field, QString(), QStringLiteral(" ")) : *field;
    if (const auto v = parseInteger(kept)) return *v;
    ++m_failures; // "[OK]" with a value that is not a number
    return 0;
}

double Device::CihazOkuFloat(int parameter) {
    const auto field = read(parameter);
    if (!field) return 0.0;
    if (const auto v = parseReal(*field, DecimalSeparator::Point)) return *v;
    ++m_failures; // "[OK]" with a value that is not a number
    return 0.0;
}

bool Device::write(int parameter, const QString& valueText) {
    const bool failed = !m_exchange.Gonder(writeCommand(parameter, valueText)).contains(u"[OK]");
    if (failed) ++m_failures;
    return failed;
}

bool Device::CihazYazStr(int parameter, const QString& value) {
    return write(parameter, FilterStr(value));
}
bool Device::CihazYazInt(int parameter, qint32 value) {
    return write(parameter, QString::number(value));
}
bool Device::CihazYazFloat(int parameter, double value) {
    return write(parameter, formatReal(value, u'.'));
}

} // namespace zn
