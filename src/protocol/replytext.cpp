#include "protocol/replytext.h"

#include "config/values.h"

namespace zn {

void Split(QChar delimiter, QString text, QStringList& list) {
    text.remove(u'<');
    text.remove(u'>');
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] <= u' ')
        ++b;
    while (e > b && text[e - 1] <= u' ')
        --e;
    const QStringView t = QStringView(text).sliced(b, e - b);

    list.clear();
    qsizetype p = 0;
    while (p < t.size()) {
        QString field;
        if (t[p] == u'"') {
            ++p;
            while (p < t.size()) {
                if (t[p] == u'"') {
                    if (p + 1 < t.size() && t[p + 1] == u'"') {
                        field += u'"';
                        p += 2;
                        continue;
                    }
                    ++p; // the closing quote
                    break;
                }
                field += t[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < t.size() && t[p] != delimiter)
                ++p;
            field = t.sliced(start, p - start).toString();
        }
        list.append(field);
        if (p < t.size() && t[p] == delimiter) {
            ++p;
            if (p == t.size()) list.append(QString()); // a delimiter at the very end ends an empty field
        }
    }
}

QString str_suz(const QString& text, const QString& start, const QString& stop) {
    const QString t = text + u' ';
    const qsizetype at = start.isEmpty() ? 0 : t.indexOf(start);
    if (at < 0) return {};
    const qsizetype from = at + start.size();
    const QString part = t.mid(from, std::max<qsizetype>(0, t.size() - 1 - from));
    const qsizetype end = part.indexOf(stop);
    return end < 0 ? QString() : part.left(end);
}

QString FilterStr(const QString& text) {
    static constexpr struct {
        char16_t from;
        char to;
    } kPlain[] = {
        {u'ğ', 'g'}, {u'ü', 'u'}, {u'ş', 's'}, {u'ı', 'i'}, {u'ö', 'o'}, {u'ç', 'c'},
        {u'Ğ', 'G'}, {u'Ü', 'U'}, {u'Ş', 'S'}, {u'İ', 'I'}, {u'Ö', 'O'}, {u'Ç', 'C'},
    };
    auto allowed = [](char16_t c) {
        return c == u' ' || c == u'!' || (c >= u'*' && c <= u'.') || (c >= u'0' && c <= u'9') || c == u';' ||
               c == u'?' || c == u'@' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        for (const auto& m : kPlain)
            if (c == m.from) c = char16_t(m.to);
        if (allowed(c)) out += QChar(c);
    }
    return out;
}

bool IsInteger(const QString& text) {
    return parseInteger(text).has_value();
}

QString maskValueField(const QString& reply) {
    // Split drops every "<" and ">" and the blanks and control characters before the first field, then
    // counts fields by CR: walk the reply the same way to find where the value field stands.
    qsizetype i = 0;
    while (i < reply.size() && (reply[i] <= u' ' || reply[i] == u'<' || reply[i] == u'>'))
        ++i;
    for (int field = 0; i < reply.size() && field < kValueField; ++i)
        if (reply[i] == u'\r') ++field;
    while (i < reply.size() && reply[i] == u'\n')
        ++i; // the LF of a CR LF belongs to no field
    // Split drops "<" and ">" wherever they stand, so the field runs to the next CR through them; only the
    // frame's closing ">" stays in view.
    qsizetype end = i;
    while (end < reply.size() && reply[end] != u'\r')
        ++end;
    while (end > i && reply[end - 1] == u'>')
        --end;
    if (end == i) return reply;
    return reply.left(i) + kSecretMask + reply.mid(end);
}

} // namespace zn
