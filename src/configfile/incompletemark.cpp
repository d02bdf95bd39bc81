/*
 * Reads, builds and replaces the comment lines at the top of a file that record an incomplete
 * read. The file's bytes first pass through Body, which turns UTF-16 into UTF-8 so that one line
 * scanner and one set of ASCII prefixes serve each form, and back again for output. Reading and
 * replacing both walk from the first line and stop at the first that does not start with ";", so
 * mark lines further down are neither read nor removed.
 */
#include "configfile/incompletemark.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zn {

namespace {

constexpr QByteArrayView kHeadPrefix = "; zn580 eksik okuma: ";
constexpr QByteArrayView kListPrefix = "; zn580 okunamayan: ";
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
constexpr QByteArrayView kUtf16LEMark = "\xFF\xFE";
constexpr QByteArrayView kUtf16BEMark = "\xFE\xFF";
// Counts words, not numbers: a range such as 1000-1066 takes one of the sixteen places.
constexpr int kNumbersPerLine = 16;

// UTF-8 with a mark is Bytes too, as only its mark has to be put back.
enum class Form { Bytes, Utf16LE, Utf16BE };

// The file as ASCII-compatible bytes (Windows-1254 or UTF-8 as they are; UTF-16 as UTF-8), after its
// byte-order mark, and how to give it back. The mark's lines are ASCII in every form.
struct Body {
    // Kept apart from text so that new mark lines land behind it; empty when the file has none.
    QByteArray bom;
    QByteArray text;
    Form form = Form::Bytes;

    explicit Body(const QByteArray& bytes) {
        if (bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark)) {
            form = bytes.startsWith(kUtf16LEMark) ? Form::Utf16LE : Form::Utf16BE;
            bom = bytes.first(2);
            QStringDecoder decode(form == Form::Utf16LE ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE,
                                  QStringConverter::Flag::ConvertInitialBom);
            text = QString(decode(bytes.sliced(2))).toUtf8();
            return;
        }
        if (bytes.startsWith(kUtf8Mark)) bom = kUtf8Mark.toByteArray();
        text = bytes.sliced(bom.size());
    }
    QByteArray bytes() const {
        if (form == Form::Bytes) return bom + text;
        // The encoder writes no byte-order mark by default, so bom goes in front by hand.
        QStringEncoder encode(form == Form::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return bom + QByteArray(encode(QString::fromUtf8(text)));
    }
};

struct Line {
    // A view into the scanned text, valid only while that text is unchanged.
    QByteArrayView text; // without its end
    qsizetype next;      // where the next line starts
};

Line lineAt(const QByteArray& text, qsizetype pos) {
    qsizetype end = text.indexOf('\n', pos);
    const qsizetype next = end < 0 ? text.size() : end + 1;
    if (end < 0) end = text.size();
    qsizetype stop = end;
    // The test against pos keeps an empty line from looking at the byte before it.
    if (stop > pos && text[stop - 1] == '\r') --stop;
    return {QByteArrayView(text).sliced(pos, stop - pos), next};
}

bool isMarkLine(QByteArrayView line) {
    return line.startsWith(kHeadPrefix) || line.startsWith(kListPrefix);
}

// Adds "822", "1000-1066" to out.
bool parseNumbers(QByteArrayView list, QList<int>& out) {
    for (const QByteArray& word : list.toByteArray().simplified().split(' ')) {
        // An empty list still splits into one empty word; skipping it lets such a list pass.
        if (word.isEmpty()) continue;
        // The search starts at 1 so that a leading minus stays with its number: "-5" becomes -5
        // and is refused below.
        const qsizetype dash = word.indexOf('-', 1);
        bool ok1 = false, ok2 = true;
        const int from = (dash < 0 ? word : word.first(dash)).toInt(&ok1);
        const int to = dash < 0 ? from : word.sliced(dash + 1).toInt(&ok2);
        // A range beyond any parameter map is no list of ours.
        if (!ok1 || !ok2 || from < 0 || to < from || to - from > 100000) return false;
        for (int n = from; n <= to; ++n)
            out.append(n);
    }
    return true;
}

// Writes one line's worth of words starting at i and moves i past them. For 11, 822 and 1000 to
// 1066 it gives "11 822 1000-1066" and leaves i at 69. Runs are found only in ascending numbers.
QString ranges(const QList<int>& numbers, qsizetype& i) {
    QStringList words;
    while (i < numbers.size() && words.size() < kNumbersPerLine) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        words << (j == i ? QString::number(numbers[i])
                         : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return words.join(u' ');
}

} // namespace

std::optional<IncompleteMark> incompleteMarkOf(const QByteArray& fileBytes) {
    const Body body(fileBytes);
    std::optional<IncompleteMark> mark;
    for (qsizetype pos = 0; pos < body.text.size();) {
        const Line l = lineAt(body.text, pos);
        pos = l.next;
        if (!l.text.startsWith(';')) break; // the mark stands in the comments that open the file
        if (l.text.startsWith(kHeadPrefix)) {
            // "R / T parametre okundu"
            const QList<QByteArray> words =
                l.text.sliced(kHeadPrefix.size()).toByteArray().simplified().split(' ');
            bool okRead = false, okTotal = false;
            IncompleteMark m;
            // "1234 / 1301 parametre okundu" gives the words "1234", "/" and "1301"; what follows
            // them is not checked.
            if (words.size() >= 3 && words[1] == "/") {
                m.read = words[0].toInt(&okRead);
                m.total = words[2].toInt(&okTotal);
            }
            if (okRead && okTotal && m.read >= 0 && m.total > 0) mark = m;
        } else if (mark && l.text.startsWith(kListPrefix)) {
            // A bad word may come after good ones already added, so the whole list is dropped
            // while the two counts stay.
            if (!parseNumbers(l.text.sliced(kListPrefix.size()), mark->unread)) mark->unread.clear();
        }
    }
    if (mark) {
        // Sorting comes first because unique removes only neighbouring duplicates.
        std::sort(mark->unread.begin(), mark->unread.end());
        mark->unread.erase(std::unique(mark->unread.begin(), mark->unread.end()), mark->unread.end());
    }
    return mark;
}

QStringList incompleteMarkLines(const IncompleteMark& mark) {
    QStringList lines{QString::fromLatin1(kHeadPrefix) +
                      QStringLiteral("%1 / %2 parametre okundu").arg(mark.read).arg(mark.total)};
    // No step here, as ranges() advances i by at least one number per call; an empty list gives no
    // list line.
    for (qsizetype i = 0; i < mark.unread.size();)
        lines << QString::fromLatin1(kListPrefix) + ranges(mark.unread, i);
    return lines;
}

QByteArray withIncompleteMark(const QByteArray& fileBytes, const std::optional<IncompleteMark>& mark) {
    Body body(fileBytes);
    QByteArray kept;
    qsizetype pos = 0;
    bool changed = false;
    while (pos < body.text.size()) {
        const Line l = lineAt(body.text, pos);
        if (!l.text.startsWith(';')) break;
        if (isMarkLine(l.text))
            changed = true;
        else
            kept += body.text.sliced(pos, l.next - pos);
        pos = l.next;
    }
    QByteArray head;
    if (mark) {
        for (const QString& line : incompleteMarkLines(*mark))
            head += line.toLatin1() + "\r\n";
        changed = true;
    }
    // With no mark found and none given, the input goes back as it is, without a trip through the
    // decoder.
    if (!changed) return fileBytes;
    body.text = head + kept + body.text.sliced(pos);
    return body.bytes();
}

QString incompleteHeadline(const IncompleteMark& mark) {
    // Grouped digits are for display only: toInt would not read "1.234" back, so the file's own
    // lines use plain digits.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return QStringLiteral("EKSİK OKUMA: %1 / %2 parametre okundu")
        .arg(tr.toString(mark.read), tr.toString(mark.total));
}

} // namespace zn
