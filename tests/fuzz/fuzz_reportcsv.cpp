// The report's CSV on arbitrary texts (page captions, places, labels, values, units). Read back as a
// spreadsheet reads it (";" between fields, quotes around a field doubled inside, CR LF between lines), it
// gives exactly the fields written, every one of them data: none begins with a character that makes a
// spreadsheet run it as a formula ("=", "+", "-", "@", a tab, a CR) unless it is a plain negative number,
// and a field loses nothing but the apostrophe put before such a character.
#include "fuzzcheck.h"
#include "report/report.h"

#include <QRegularExpression>
#include <cstdint>

namespace {

// The fields of the CSV's lines, as a spreadsheet takes them.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty()) lines << (fields << field);
    return lines;
}

bool plainNegativeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-[0-9]+([.,][0-9]+)?$"));
    return number.match(text).hasMatch();
}

bool formulaLike(const QString& text) {
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()) && !plainNegativeNumber(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Texts separated by NUL bytes: a page's caption, then place, label, value and unit of each row.
    const QStringList texts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QChar(0));
    zn::report::ReportContent content;
    zn::report::ReportPage page;
    page.caption = texts.value(0);
    QStringList expected{QStringLiteral("Sayfa"), QStringLiteral("Yer"), QStringLiteral("Ayar"),
                         QStringLiteral("Değer")};
    for (qsizetype i = 1; i + 3 < texts.size(); i += 4) {
        zn::ListedValue v;
        v.place = texts[i];
        v.label = texts[i + 1];
        v.value = texts[i + 2];
        v.unit = texts[i + 3];
        page.rows.append({QString(), {v}, {true}, {false}});
        const QString value = v.unit.isEmpty() || v.value.isEmpty() ? v.value : v.value + u' ' + v.unit;
        expected << page.caption << v.place << v.label << value;
    }
    content.pages.append(page);
    const QByteArray csv = zn::report::reportCsv(content);
    FUZZ_CHECK(csv.startsWith("\xEF\xBB\xBF"), {});
    const QList<QStringList> lines = parseCsv(QString::fromUtf8(csv.mid(3)));
    QStringList fields;
    for (const QStringList& line : lines) {
        FUZZ_CHECK(line.size() == 4, fuzz::shown(line.join(u'|')));
        fields += line;
    }
    FUZZ_CHECK(fields.size() == expected.size(),
               QByteArray::number(fields.size()) + " != " + QByteArray::number(expected.size()));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        FUZZ_CHECK(!formulaLike(fields[i]), fuzz::shown(fields[i]));
        const QString& given = expected[i];
        FUZZ_CHECK(fields[i] == given || (formulaLike(given) && fields[i] == u'\'' + given),
                   fuzz::shown(given) + " -> " + fuzz::shown(fields[i]));
    }
    return 0;
}
