// Taking the unit's replies apart (Split, str_suz, IsInteger) and preparing texts for it (FilterStr) on any
// wire text: Split's fields never hold "<" or ">" and quoting them again splits to the same fields; without
// quotes the fields joined again are the cleaned text; str_suz gives a part of its text; FilterStr leaves
// nothing that could break a command's frame; the password mask hides the value field and nothing else;
// framing a reply out of line noise loses nothing and starts at the reply's own "<".
#include "fuzzcheck.h"
#include "protocol/exchange.h"
#include "protocol/replytext.h"
#include "text/cp1254.h"

namespace {

QByteArray shownList(const QStringList& list) {
    QByteArray out;
    for (const QString& f : list)
        out += "[" + fuzz::shown(f) + "]";
    return out;
}

// Every field in quotes, inner quotes doubled: the form Split must take back to the same fields.
QString quoted(const QStringList& fields, QChar delimiter) {
    QStringList q;
    for (QString f : fields)
        q.append(u'"' + f.replace(u'"', QStringLiteral("\"\"")) + u'"');
    return q.join(delimiter);
}

void checkSplit(QChar delimiter, const QString& text) {
    QStringList fields{QStringLiteral("left over")};
    zn::Split(delimiter, text, fields);
    for (const QString& f : fields)
        FUZZ_CHECK(!f.contains(u'<') && !f.contains(u'>'), shownList(fields));

    if (delimiter != u'<' && delimiter != u'>' && delimiter != u'"') {
        QStringList again;
        zn::Split(delimiter, quoted(fields, delimiter), again);
        FUZZ_CHECK(again == fields,
                   fuzz::shown(text) + " gave " + shownList(fields) + ", quoted " + shownList(again));
    }

    // Without quotes the split is strict: the fields are the cleaned text cut at every delimiter.
    QString cleaned = text;
    cleaned.remove(u'<').remove(u'>');
    qsizetype b = 0, e = cleaned.size();
    while (b < e && cleaned[b] <= u' ')
        ++b;
    while (e > b && cleaned[e - 1] <= u' ')
        --e;
    cleaned = cleaned.sliced(b, e - b);
    if (!cleaned.contains(u'"') && delimiter != u'<' && delimiter != u'>')
        FUZZ_CHECK(fields.join(delimiter) == cleaned, fuzz::shown(text) + " gave " + shownList(fields));
}

void checkSuz(const QString& text, const QString& start, const QString& stop) {
    const QString part = zn::str_suz(text, start, stop);
    FUZZ_CHECK(text.contains(part), fuzz::shown(text));
    if (!stop.isEmpty()) FUZZ_CHECK(!part.contains(stop), fuzz::shown(text) + " / " + fuzz::shown(stop));
    // As the integer reader uses it: the text before the first blank, empty without a blank.
    const qsizetype blank = text.indexOf(u' ');
    FUZZ_CHECK(zn::str_suz(text, QString(), QStringLiteral(" ")) ==
                   (blank < 0 ? QString() : text.left(blank)),
               fuzz::shown(text));
    zn::IsInteger(part);
}

void checkFilter(const QString& text) {
    const QString out = zn::FilterStr(text);
    for (QChar c : out)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'<' && c != u'>', fuzz::shown(out));
    FUZZ_CHECK(out.size() <= text.size(), {});
    FUZZ_CHECK(zn::FilterStr(out) == out, fuzz::shown(out));
}

// The fields of a reply as the readers take them: the exchange hands them the reply without its LFs.
QStringList fieldsOf(QString reply) {
    QStringList fields;
    zn::Split(u'\r', reply.remove(u'\n'), fields);
    return fields;
}

// Masked for the terminal echo, a reply with a value field splits into the same fields except that one,
// which shows only the mask. The unit never quotes a field, and a quoted one may hold a CR that the mask
// cannot see.
void checkMask(const QString& reply) {
    if (reply.contains(u'"')) return;
    const QStringList fields = fieldsOf(reply);
    if (fields.size() <= zn::kValueField || fields[zn::kValueField].isEmpty()) return; // nothing to hide
    const QStringList masked = fieldsOf(zn::maskValueField(reply));
    const QByteArray detail = fuzz::shown(reply) + " masked " + shownList(masked);
    FUZZ_CHECK(masked.size() == fields.size(), detail);
    for (qsizetype i = 0; i < fields.size(); ++i)
        FUZZ_CHECK(masked[i] == (i == zn::kValueField ? zn::kSecretMask : fields[i]), detail);
}

} // namespace

// Byte 0 chooses the delimiter: CR (the replies' one) when odd, else the character of byte 1. Byte 1 also
// places the markers for str_suz. The rest is the text, in Windows-1254 as on the wire.
// Framing a received text: its three parts put back together are the text; the reply holds at most one
// ">" (at its end) and, when the text had a "<" before its first ">", starts at the last such "<"; the
// noise before it never holds a ">".
void checkFrame(const QString& received) {
    const zn::Framed f = zn::frameReply(received);
    FUZZ_CHECK(f.before + f.reply + f.after == received, fuzz::shown(received));
    const qsizetype close = received.indexOf(u'>');
    FUZZ_CHECK(f.reply.count(u'>') <= 1 && (close < 0 || f.reply.endsWith(u'>')), fuzz::shown(received));
    FUZZ_CHECK(!f.before.contains(u'>'), fuzz::shown(received));
    const qsizetype open = received.lastIndexOf(u'<', close < 0 ? -1 : close);
    if (open >= 0) FUZZ_CHECK(f.reply.startsWith(u'<') && f.before.size() == open, fuzz::shown(received));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const QString text = cp1254::decode(QByteArrayView(data + 2, qsizetype(size - 2)));
    const QChar delimiter = data[0] & 1 ? QChar(u'\r') : cp1254::decode(QByteArrayView(data + 1, 1))[0];
    const qsizetype at = data[1] % (text.size() + 1);

    checkSplit(delimiter, text);
    checkSuz(text, text.mid(at, 2), text.mid(at / 2, 1));
    checkFilter(text);
    checkMask(text);
    checkFrame(text);
    return 0;
}
