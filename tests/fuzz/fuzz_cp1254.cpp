// Windows-1254 conversion: every byte string survives decode and encode unchanged, and for any UTF-16 text
// encode, canEncode and firstUnencodable agree on which characters the code page carries.
#include "fuzzcheck.h"
#include "text/cp1254.h"

#include <cstdint>
#include <cstring>

namespace {

void bytesRoundTrip(QByteArrayView bytes) {
    const QString text = cp1254::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size(), fuzz::shown(bytes));
    FUZZ_CHECK(cp1254::canEncode(text), fuzz::shown(text));
    const auto back = cp1254::encode(text);
    FUZZ_CHECK(back && *back == bytes, fuzz::shown(bytes));
}

void textAgreement(QStringView text) {
    const auto bytes = cp1254::encode(text);
    const qsizetype first = cp1254::firstUnencodable(text);
    FUZZ_CHECK(bytes.has_value() == (first < 0), fuzz::shown(text));
    FUZZ_CHECK(cp1254::canEncode(text) == bytes.has_value(), fuzz::shown(text));
    if (bytes) {
        FUZZ_CHECK(bytes->size() == text.size(), fuzz::shown(text));
        FUZZ_CHECK(cp1254::decode(*bytes) == text, fuzz::shown(text));
        return;
    }
    FUZZ_CHECK(first < text.size() && !cp1254::canEncode(text[first]), fuzz::shown(text));
    FUZZ_CHECK(cp1254::canEncode(text.first(first)), fuzz::shown(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    bytesRoundTrip(bytes);

    // The same bytes read as UTF-16 code units reach the characters beyond the code page.
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, (size / 2) * 2);
    textAgreement(wide);
    return 0;
}
