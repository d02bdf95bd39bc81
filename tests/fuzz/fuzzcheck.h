#pragma once
// A property that does not hold ends the run through abort(), which libFuzzer reports as a crash and saves
// the input that caused it; the message names the property and shows the values involved.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* property, const QByteArray& detail) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    if (!detail.isEmpty()) std::fprintf(stderr, "%s\n", detail.constData());
    std::abort();
}

// The text with everything outside printable ASCII escaped, for a readable failure message; long texts
// show their first 200 characters and how many more there are.
inline QByteArray shown(QStringView text) {
    constexpr qsizetype kShown = 200;
    QByteArray out;
    for (QChar c : text.first(std::min(text.size(), kShown))) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'\\')
            out += char(u);
        else
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
    }
    if (text.size() > kShown) out += "... (" + QByteArray::number(text.size() - kShown) + " more)";
    return out;
}
inline QByteArray shown(QByteArrayView bytes) {
    return shown(QString::fromLatin1(bytes));
}

// Whether a line the tool prints is safe on a terminal: no C0 control but the tab, no DEL, no C1 control
// (ESC, BEL or CSI would drive the terminal instead of being seen).
inline bool printable(QStringView line) {
    return std::none_of(line.begin(), line.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
    });
}

} // namespace fuzz

#define FUZZ_CHECK(cond, detail)                                                                             \
    do {                                                                                                     \
        if (!(cond)) fuzz::fail(__FILE__, __LINE__, #cond, detail);                                          \
    } while (0)
