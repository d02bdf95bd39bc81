// The value conversions shared by editors, files and replies: parseInteger and parseReal never fail on any
// text; an accepted integer comes back from its decimal form; an accepted real keeps its value to 15
// significant digits through formatReal with either decimal separator; and so does any finite double.
#include "config/values.h"
#include "fuzzcheck.h"
#include "text/cp1254.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The value of a plain decimal text ("[+-]digits"), or nothing when the text has another shape. Returned
// in 64 bits with saturation so the caller can see whether it fits 32.
std::optional<qint64> plainDecimal(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) ++i;
    if (i == text.size()) return std::nullopt;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        magnitude = std::min<qint64>(magnitude * 10 + (c - u'0'), qint64(1) << 40);
    }
    return negative ? -magnitude : magnitude;
}

void checkInteger(QStringView text) {
    const auto n = zn::parseInteger(text);
    if (const auto plain = plainDecimal(text)) {
        const bool fits = *plain >= INT32_MIN && *plain <= INT32_MAX;
        FUZZ_CHECK(n.has_value() == fits, fuzz::shown(text));
        FUZZ_CHECK(!n || *n == *plain, fuzz::shown(text));
    }
    if (!n) return;
    const QString decimal = QString::number(*n);
    FUZZ_CHECK(zn::parseInteger(decimal) == n, fuzz::shown(decimal));
}

// formatReal keeps 15 significant digits: reading its text back and formatting again gives the same text,
// under either separator.
void checkFormatted(double value) {
    const QString point = zn::formatReal(value, u'.');
    const auto back = zn::parseReal(point, zn::DecimalSeparator::Point);
    FUZZ_CHECK(back.has_value(), fuzz::shown(point));
    FUZZ_CHECK(zn::formatReal(*back, u'.') == point, fuzz::shown(point));
    const QString comma = zn::formatReal(value, u',');
    const auto backComma = zn::parseReal(comma, zn::DecimalSeparator::PointOrComma);
    FUZZ_CHECK(backComma.has_value() && *backComma == *back, fuzz::shown(comma));
}

void checkReal(QStringView text) {
    const auto point = zn::parseReal(text, zn::DecimalSeparator::Point);
    const auto either = zn::parseReal(text, zn::DecimalSeparator::PointOrComma);
    if (point) {
        FUZZ_CHECK(std::isfinite(*point), fuzz::shown(text));
        // Accepting a comma as well never changes what a text with a point means.
        FUZZ_CHECK(either == point, fuzz::shown(text));
        checkFormatted(*point);
    }
    if (either) FUZZ_CHECK(std::isfinite(*either), fuzz::shown(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As file and wire text (Windows-1254), and as UTF-16 for the digits and signs of other scripts.
    const QString text = cp1254::decode(QByteArrayView(data, qsizetype(size)));
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, (size / 2) * 2);
    for (const QString& t : {text, wide}) {
        checkInteger(t);
        checkReal(t);
    }
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        if (std::isfinite(bits)) checkFormatted(bits);
    }
    return 0;
}
