/*
 * Turns text into the integers and reals of the configuration and turns stored values back into
 * text. Each parser either consumes the whole text or returns nullopt, leaving it to the caller to
 * word the error. In the other direction valueText picks the form by Kind and hands reals to
 * formatReal, whose output for a finite value parseReal takes back if it allows the separator
 * used. The functions share no state, so they can be called in any order.
 */
#include "config/values.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace zn {
namespace {
// 99 is above both bases, so the single test d >= base in parseInteger refuses foreign characters
// as well as a hexadecimal letter in a decimal number.
int digitValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    return 99;
}
} // namespace

std::optional<qint32> parseInteger(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Refuses an empty text and also a sign or prefix with no digits after it, such as "-", "$" or
    // "0x".
    if (i == text.size()) return std::nullopt;
    qint64 magnitude = 0;
    // One more than the largest qint32, so that "-2147483648" gets through the loop. Testing after
    // each digit also keeps the qint64 magnitude from overflowing on long input.
    constexpr qint64 kLimit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i].unicode());
        if (d >= base) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > kLimit) return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // Without a minus, 2147483648 passes the loop and is stopped here. Hexadecimal is a magnitude,
    // not a bit pattern: "$FFFFFFFF" is refused, not read as -1.
    if (value > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(value);
}

std::optional<double> parseReal(QStringView text, DecimalSeparator sep) {
    // Validate the shape first, building a plain C form for from_chars.
    QByteArray c;
    c.reserve(text.size());
    qsizetype i = 0;
    // Gives 0 past the end, which matches no digit, sign or separator, so the scans below need no
    // bounds checks.
    auto at = [&](qsizetype k) { return k < text.size() ? text[k].unicode() : char16_t(0); };
    auto isDigit = [](char16_t ch) { return ch >= u'0' && ch <= u'9'; };
    // A leading plus is dropped because from_chars does not accept one.
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-') c += '-';
        ++i;
    }
    // Counts digits on both sides of the separator: "5." and ".5" pass, "." does not.
    int digits = 0;
    while (isDigit(at(i)))
        c += char(at(i++)), ++digits;
    if (at(i) == u'.' || (sep == DecimalSeparator::PointOrComma && at(i) == u',')) {
        c += '.';
        ++i;
        while (isDigit(at(i)))
            c += char(at(i++)), ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (at(i) == u'e' || at(i) == u'E') {
        c += 'e';
        ++i;
        if (at(i) == u'+' || at(i) == u'-') c += char(at(i++));
        int expDigits = 0;
        while (isDigit(at(i)))
            c += char(at(i++)), ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over fails the whole text: "1.234,5" stops at the comma, since one separator
    // has already been taken.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(c.constData(), c.constData() + c.size(), value);
    // A well-formed number can still be out of range, such as "1E999".
    if (ec != std::errc() || end != c.constData() + c.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatReal(double value, QChar decimalSeparator) {
    if (!std::isfinite(value)) return QString::number(value);
    // Negative zero compares equal too, so it is written without its sign.
    if (value == 0) return QStringLiteral("0");
    // Rounded to 15 digits, the few largest doubles would read 1.79769313486232E308, which is no double:
    // they are written as the largest 15-digit text that reads back.
    constexpr double kLargest15 = 1.79769313486231e308;
    if (std::abs(value) > kLargest15) value = std::copysign(kLargest15, value);
    // 15 significant digits, locale-independent: "d.dddddddddddddde+XX".
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view s(buf, r.ptr - buf);
    const size_t ePos = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (char ch : s.substr(0, ePos))
        if (ch >= '0' && ch <= '9') digits += ch;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // The exponent's plus is skipped for from_chars; a minus is left for it to read.
    std::from_chars(s.data() + ePos + 1 + (s[ePos + 1] == '+'), s.data() + s.size(), exponent);

    QString out;
    if (negative) out += u'-';
    // The exponent is taken after rounding, so 999999999999999.9 has already become
    // 1.00000000000000e+15 and is written "1E15".
    if (exponent >= 15 || exponent < -5) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += QLatin1StringView(digits.data() + 1, qsizetype(digits.size() - 1));
        }
        out += u'E';
        out += QString::number(exponent);
        return out;
    }
    if (exponent >= 0) {
        // 1200 arrives as digits "12" with exponent 3 and is padded to four digits; 12.5 arrives
        // as "125" with exponent 1 and is split after two.
        const size_t intDigits = size_t(exponent) + 1;
        while (digits.size() < intDigits)
            digits += '0';
        out += QLatin1StringView(digits.data(), qsizetype(intDigits));
        if (digits.size() > intDigits) {
            out += decimalSeparator;
            out += QLatin1StringView(digits.data() + intDigits, qsizetype(digits.size() - intDigits));
        }
        return out;
    }
    out += u'0';
    out += decimalSeparator;
    // For 0.05 the exponent is -2, which puts one zero between the separator and the 5.
    out += QString(-exponent - 1, u'0');
    out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
    return out;
}

QChar regionalDecimalSeparator() {
    // Only "," and "." exist in the file's code page: a sign such as the Arabic decimal separator (U+066B)
    // could not be written at all, so such locales write the point, which every reader takes.
    return QLocale().decimalPoint() == u',' ? QChar(u',') : QChar(u'.');
}

QString notAnIntegerText(const QString& value) {
    return QStringLiteral("'%1' is not a valid integer value").arg(value);
}
QString notARealText(const QString& value) {
    return QStringLiteral("'%1' is not a valid floating point value").arg(value);
}

QString valueText(const QVariant& value, Kind kind, const ValueFormat& format) {
    if (format.masked) return kSecretMask;
    if (value.isNull()) return {};
    switch (kind) {
    case Kind::Text:
    case Kind::Code7:
        return value.toString();
    case Kind::Integer:
    case Kind::Lookup: {
        const int n = value.toInt();
        // A number without a name falls through to its digits, so an unknown stored value stays
        // visible.
        if (format.name)
            if (std::optional<QString> name = format.name(n)) return *name;
        return QString::number(n);
    }
    case Kind::Real:
        return formatReal(value.toDouble(), format.decimalSeparator);
    }
    return value.toString();
}

NumberName lookupNames(Lookup list, bool tenPhones) {
    // Captures by value, so the function can outlive this call; it keeps the ten-phone choice it
    // was made with.
    return [list, tenPhones](int n) -> std::optional<QString> {
        if (const LookupItem* item = findItem(list, n, tenPhones)) return item->description.toString();
        return std::nullopt;
    };
}

} // namespace zn
