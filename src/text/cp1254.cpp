/*
 * Converts between Windows-1254 bytes and UTF-16 text. Decoding looks each byte up in a table
 * built at compile time, and encoding searches the same table backwards, so the two directions
 * agree. Every byte decodes, but not every character has a byte: encode() then returns nothing,
 * and firstUnencodable() tells where the first such character is.
 */
#include "text/cp1254.h"

#include <array>

namespace cp1254 {
namespace {

// 0x80-0x9F differ from Latin-1; undefined positions keep their C1 code point so the byte survives.
constexpr std::array<char16_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

constexpr char16_t toUnicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xA0) return kHigh80[b - 0x80];
    switch (b) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return b; // the rest of 0xA0-0xFF is Latin-1
    }
}

constexpr auto makeDecodeTable() {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = toUnicode(static_cast<unsigned char>(b));
    return t;
}
constexpr auto kDecode = makeDecodeTable();

// -1 when the character has no byte.
int toByte(char16_t c) {
    if (c < 0x80) return c;
    // U+00E9 passes here as byte 0xE9. U+00D0 does not, because byte 0xD0 decodes to U+011E; the
    // search below finds no byte for it either.
    if (c < 0x100 && kDecode[c] == c) return c; // Latin-1 positions that the code page keeps
    for (int b = 0x80; b < 0x100; ++b)
        if (kDecode[b] == c) return b;
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes) {
    // One byte makes exactly one UTF-16 unit, so the loop fills the whole uninitialized string.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = kDecode[static_cast<unsigned char>(bytes[i])];
    return out;
}

std::optional<QByteArray> encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        const int b = toByte(c);
        // One character without a byte fails the whole text; no partial result or substitute is
        // returned. Characters beyond U+FFFF fail too, as their surrogate halves are not in the
        // table.
        if (b < 0) return std::nullopt;
        out[i] = static_cast<char>(b);
    }
    return out;
}

bool canEncode(QChar c) {
    return toByte(c.unicode()) >= 0;
}

qsizetype firstUnencodable(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!canEncode(text[i])) return i;
    return -1;
}

bool canEncode(QStringView text) {
    return firstUnencodable(text) < 0;
}

} // namespace cp1254
