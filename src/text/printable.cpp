/*
 * Copies a text character by character, spelling control characters out as visible hexadecimal.
 */
#include "text/printable.h"

namespace zn {

QString escapedControls(QStringView text, LineBreaks breaks) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A line feed becomes "\x0a" unless breaks is Kept; a carriage return is escaped either
        // way.
        const bool control = (u < 0x20 && u != u'\t' && !(u == u'\n' && breaks == LineBreaks::Kept)) ||
                             (u >= 0x7F && u <= 0x9F);
        if (control)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace zn
