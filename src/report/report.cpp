/*
 * Turns a configuration into a report in two stages. buildReport first gathers the values, what
 * could not be read and the counts of what was left out into a ReportContent; the HTML, CSV and
 * PDF renderers then work from that content alone, without going back to the configuration. For
 * PDF, LaidOutReport places texts, lines and boxes in points on a list of pages, and paint replays
 * that list on a device, so the page count is settled before anything is drawn. saveReport chooses
 * the renderer by the path's suffix and returns the error text of the write.
 */
#include "report/report.h"

#include "config/defaults.h"
#include "configfile/profile.h"
#include "transfer/compare.h"
#include "transfer/sequences.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

namespace zn::report {
namespace {

const QString kFont = QStringLiteral("Liberation Sans");

// A whole number with the Turkish thousands separator: 1.402.
QString count(int n) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}

// An empty value stays empty instead of leaving a unit standing alone. A value marked unread has
// had its unit cleared, so it too comes out without one.
QString withUnit(const ListedValue& v) {
    if (v.unit.isEmpty() || v.value.isEmpty()) return v.value;
    return v.value + u' ' + v.unit;
}

// What an incomplete read did not give: settings, table cells (by table, row and field) and parameters
// that are neither.
struct Unread {
    QSet<int> settings;
    QSet<quint64> cells;
    QList<int> others;
    bool setting(Setting s) const { return settings.contains(int(s)); }
    bool cell(Table t, int row, int field) const { return cells.contains(key(t, row, field)); }
    static quint64 key(Table t, int row, int field) {
        // Packs three numbers into one: the field in bits 0 to 19, the row in bits 20 to 39, the
        // table from bit 40. Row and field must stay below 1048576, or they run into the part
        // above. Table 2, row 3, field 4 gives 2199023255552 + 3145728 + 4 = 2199026401284.
        return (quint64(t) << 40) | (quint64(unsigned(row)) << 20) | quint64(unsigned(field));
    }
};

// Sorts the unread parameter numbers by what they stand for, using the same item list a read goes
// through. A number that matches an item with neither a setting nor a table, or matches no item,
// stays in left and ends up in others. A complete read gives three empty collections.
Unread unreadOf(const Configuration& config, const ReportOptions& o) {
    Unread u;
    if (!o.incomplete) return u;
    QSet<int> left(o.incomplete->unread.begin(), o.incomplete->unread.end());
    for (const TransferItem& item : readItems(config, o.tenPhones)) {
        if (!left.contains(item.parameter)) continue;
        if (item.setting != Setting::None) {
            u.settings.insert(int(item.setting));
            // Taking the number out of left marks it as accounted for: it will not be listed again
            // among the others, and a later item with the same parameter is passed over.
            left.remove(item.parameter);
        } else if (item.table != Table::Count) {
            u.cells.insert(Unread::key(item.table, item.row, item.field));
            left.remove(item.parameter);
        }
    }
    // Walks the list and not the set, because a QSet has no dependable order; the leftover numbers
    // thus keep the order in which they were reported.
    for (int p : o.incomplete->unread)
        if (left.contains(p)) u.others << p;
    return u;
}

// Works on its own copy and keeps the label and the place, so the row can still be identified. The
// secret flag goes too, since the text is now a marker and no longer a password.
ListedValue unreadValue(ListedValue v) {
    v.value = QString::fromUtf16(kUnreadValue);
    v.unit.clear();
    v.secret = false;
    return v;
}

// Builds one form page with a row for each setting that is listed. In a changed-only report a
// setting equal to its "Yeni" value is counted instead of listed, unless it was not read or is
// secret. The unread test comes first because the value in config says nothing about the unit
// then.
ReportPage formPage(Page id, const Configuration& config, const Configuration& yeni, const ReportOptions& o,
                    const ListingOptions& lo, const Unread& unread) {
    ReportPage page;
    page.caption = pageCaption(id);
    for (const SettingDef& s : settings()) {
        // Settings of other pages, and those the listing options rule out, are passed over without
        // being counted: leftOut counts only what was dropped for being at its "Yeni" value.
        if (s.page != id || !isListed(s.id, lo)) continue;
        const bool failed = unread.setting(s.id);
        // A password is always listed (masked unless shown): leaving out the one still at its "Yeni" value
        // would tell the reader that the factory password is set.
        if (o.changedOnly && !failed && !s.secret &&
            sameValue(config.value(s.id), yeni.value(s.id), s.kind)) {
            ++page.leftOut;
            continue;
        }
        const ListedValue v = listedSetting(config, s.id, lo);
        // A form row holds exactly one value with one shown flag and one unread flag. The HTML and
        // PDF renderers read values[0] without looking at the size, so a form row must never be
        // added without a value.
        page.rows.append({QString(), {failed ? unreadValue(v) : v}, {true}, {failed}});
    }
    return page;
}

// Works in two passes. The first compares each row with "Yeni" and keeps full rows while noting
// which columns have something to show; the second cuts the rows down to those columns. The cut
// has to wait, since the last row may be the first to need a column. Field 0 is the row's number
// and not a value, so the field loops start at 1.
ReportPage tablePage(const TableDef& t, const Configuration& config, const Configuration& yeni,
                     const ReportOptions& o, const ListingOptions& lo, const Unread& unread) {
    ReportPage page;
    page.caption = pageCaption(t.page);
    page.isTable = true;
    const int fieldCount = int(t.fields.size());
    // In a full report each column counts as used from the start and none is dropped. In a
    // changed-only report a column must earn its place through at least one shown cell.
    QList<bool> columnUsed(fieldCount, !o.changedOnly);
    for (int row = 0; row < config.rowCount(t.id); ++row) {
        // Both lists have a slot for field 0 that is not read, so that they can be indexed by
        // field number directly.
        QList<bool> changed(fieldCount, true);
        QList<bool> failed(fieldCount, false);
        bool any = false;
        for (int f = 1; f < fieldCount; ++f) {
            failed[f] = unread.cell(t.id, row, f);
            // A cell that was not read is never taken for one at its "Yeni" value.
            changed[f] = failed[f] || row >= yeni.rowCount(t.id) ||
                         !sameValue(config.cell(t.id, row, f), yeni.cell(t.id, row, f), t.fields[f].kind);
            // A row beyond the end of the "Yeni" table has nothing to be compared with and counts
            // as changed in each field, so it is listed even if its cells are empty.
            any = any || changed[f];
        }
        if (!any) {
            // A row wholly at its "Yeni" values is reduced to its number in full reports as well;
            // the note under the table names it. Its cells are added to leftOut only in a
            // changed-only report. A table of 5 fields adds 4 for such a row, because the number
            // itself is no value.
            page.rowsAtYeni.append(config.rowId(t.id, row));
            if (o.changedOnly) page.leftOut += fieldCount - 1;
            continue;
        }
        ReportRow r;
        r.place = QStringLiteral("%1 %2").arg(t.fields[0].caption.toString()).arg(config.rowId(t.id, row));
        for (int f = 1; f < fieldCount; ++f) {
            const ListedValue v = listedCell(config, t.id, row, f, lo);
            r.values.append(failed[f] ? unreadValue(v) : v);
            r.unread.append(failed[f]);
            // In a full report a listed row shows all its cells. In a changed-only report its
            // unchanged cells are stored but flagged as hidden, and each adds one to leftOut.
            const bool shown = !o.changedOnly || changed[f];
            r.shown.append(shown);
            if (shown)
                columnUsed[f] = true;
            else
                ++page.leftOut;
        }
        page.rows.append(r);
    }
    // The columns with something to show, the row's number first.
    page.columns << t.fields[0].caption.toString();
    for (int f = 1; f < fieldCount; ++f)
        if (columnUsed[f]) {
            page.columns << t.fields[f].caption.toString();
            page.fields << f;
        }
    // Brings each row in line with the kept columns. The lists began at field 1, so field f stands
    // at index f - 1: with fields 2 and 5 kept, the old entries 1 and 4 become the new 0 and 1.
    // Afterwards a row has one value fewer than page.columns has captions, the first caption being
    // for the row's number.
    for (ReportRow& r : page.rows) {
        QList<ListedValue> values;
        QList<bool> shown, failed;
        for (int f : page.fields) {
            values << r.values[f - 1];
            shown << r.shown[f - 1];
            failed << r.unread[f - 1];
        }
        r.values = values;
        r.shown = shown;
        r.unread = failed;
    }
    return page;
}

// What failed, page by page in the window's order: a form page's labels, a table's rows.
QList<std::pair<QString, QString>> unreadByPage(const Configuration& config, const Unread& unread) {
    QList<std::pair<QString, QString>> out;
    for (const PageDef& p : pages()) {
        QStringList what;
        for (const SettingDef& s : settings())
            if (s.page == p.id && unread.setting(s.id)) what << s.label.toString();
        for (const TableDef& t : tables()) {
            if (t.page != p.id) continue;
            // One failed field is enough to name the row, and the break keeps a row from being
            // named twice. Going through the rows in table order lets idRanges join neighbouring
            // numbers: 1, 2, 3 and 7 read "satır No 1–3, 7".
            QList<int> ids;
            for (int row = 0; row < config.rowCount(t.id); ++row)
                for (int f = 1; f < int(t.fields.size()); ++f)
                    if (unread.cell(t.id, row, f)) {
                        ids << config.rowId(t.id, row);
                        break;
                    }
            if (!ids.isEmpty()) what << QStringLiteral("satır ") + idRanges(ids);
        }
        if (!what.isEmpty()) out.append({pageCaption(p.id), what.join(QStringLiteral(", "))});
    }
    // Parameters that belong to no setting or cell have no page of their own, so they are named by
    // number in a last group.
    if (!unread.others.isEmpty()) {
        QStringList numbers;
        for (int p : unread.others)
            numbers << QString::number(p);
        out.append(
            {QStringLiteral("Diğer"), QStringLiteral("parametre ") + numbers.join(QStringLiteral(", "))});
    }
    return out;
}

// A negative number as a number cell holds it: a spreadsheet takes it as the number it is, not a formula.
bool plainNegativeNumber(const QString& text) {
    // "-12,5" and "-3.75" match; "-1+2" does not, and neither does a negative number with its unit
    // behind it, so csvField turns those into text. The pattern is static so that it is built once
    // and not for each field.
    static const QRegularExpression number(QStringLiteral("^-[0-9]+([.,][0-9]+)?$"));
    return number.match(text).hasMatch();
}

} // namespace

// The apostrophe goes in before the quoting, so that it ends up inside the quotes as part of the
// text. For example =A1;"x" becomes '=A1;"x" and then "'=A1;""x""".
QString csvField(const QString& given) {
    QString text = given;
    // A spreadsheet runs a cell beginning with one of these as a formula ("=HYPERLINK(...)"); the
    // apostrophe makes it text, and a spreadsheet shows the text without it.
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()) && !plainNegativeNumber(text))
        text.prepend(u'\'');
    // The fields are separated by semicolons, so a decimal comma needs no quotes: 12,5 is written
    // as it is. Only a semicolon, a quote or a line break would upset the reading of the line.
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // The inner quotes are doubled before the outer pair is added; the other way round the outer
    // pair would be doubled as well.
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

namespace {

// Fields are passed in raw, since the quoting happens here; a field quoted by the caller would be
// quoted twice. An empty field still takes its place between two semicolons, which keeps the
// columns aligned.
QString csvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(u';') + QStringLiteral("\r\n");
}

QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

// The sentence under a table for its rows at "Yeni".
QString rowsAtYeniText(const ReportPage& p) {
    return QStringLiteral("\"Yeni\" değerlerindeki %1 satır gösterilmedi: %2.")
        .arg(count(int(p.rowsAtYeni.size())), idRanges(p.rowsAtYeni));
}

} // namespace

// Gathers all that the renderers need. Each page definition yields one ReportPage, even one
// without rows, so that its caption and its note about omitted values still appear.
ReportContent buildReport(const Configuration& config, const ReportOptions& o) {
    Configuration yeni;
    // The baseline for "changed" is a fresh "Yeni" configuration made with the same default
    // password as the caller's, or the factory one if none is given. With another password here,
    // the password setting would be compared with the wrong value.
    Yeni(yeni, o.defaultPassword.isEmpty() ? QString(kFactoryDevicePassword) : o.defaultPassword);
    const ListingOptions lo{o.tenPhones, o.decimalSeparator, o.showPasswords};
    const Unread unread = unreadOf(config, o);
    ReportContent c;
    c.title = QStringLiteral("ZN580 Yapılandırma Raporu");
    c.changedOnly = o.changedOnly;
    c.passwordsShown = o.showPasswords;
    c.unitName = config.text(Setting::cxcihazisim);
    c.technician = o.technician;
    c.customer = o.customer;
    // Without an incomplete read the headline stays empty, and that is what the renderers test to
    // decide whether to put the warning in front.
    if (o.incomplete) {
        c.incompleteHeadline = incompleteHeadline(*o.incomplete);
        c.unreadByPage = unreadByPage(config, unread);
    }
    // A missing or invalid date falls back to the present moment, so the report's date line is
    // never blank.
    const QDateTime date = o.date.isValid() ? o.date : QDateTime::currentDateTime();
    // These four come from the user and are optional: one that is empty or only blanks gets no
    // line, the others are trimmed. The lines added after them are always there, so a reader can
    // tell an unnamed unit or an unsaved file from an omitted line.
    for (const auto& [key, value] :
         {std::pair{QStringLiteral("Firma"), o.company}, std::pair{QStringLiteral("Teknisyen"), o.technician},
          std::pair{QStringLiteral("Müşteri"), o.customer}, std::pair{QStringLiteral("Yer"), o.site}})
        if (!value.trimmed().isEmpty()) c.header.append({key, value.trimmed()});
    c.header += QList<std::pair<QString, QString>>{
        {QStringLiteral("Cihaz"), c.unitName},
        {QStringLiteral("Dosya"), o.fileName.isEmpty() ? QStringLiteral("(kaydedilmemiş)") : o.fileName},
        {QStringLiteral("Tarih"), date.toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
        {QStringLiteral("Program"), QStringLiteral("zn580 %1").arg(o.programVersion)},
        {QStringLiteral("Telefon sayısı"), o.tenPhones ? QStringLiteral("10") : QStringLiteral("6")},
        {QStringLiteral("Şifreler"), o.showPasswords ? QStringLiteral("açık") : QStringLiteral("gizli")},
        {QStringLiteral("Gösterilen"), o.changedOnly
                                           ? QStringLiteral("yalnız \"Yeni\" değerlerinden farklı olanlar")
                                           : QStringLiteral("bütün ayarlar")},
    };
    // The two totals are kept apart because the closing sentence names settings and table cells
    // separately. Both stay 0 in a full report, where the page builders count nothing as left out.
    for (const PageDef& def : pages()) {
        if (def.kind == PageKind::Form) {
            ReportPage p = formPage(def.id, config, yeni, o, lo, unread);
            c.settingsLeftOut += p.leftOut;
            c.pages.append(p);
        } else {
            ReportPage p = tablePage(table(def.table), config, yeni, o, lo, unread);
            c.cellsLeftOut += p.leftOut;
            c.pages.append(p);
        }
    }
    return c;
}

// Joins runs of consecutive numbers and expects them in ascending order. For 1, 2, 3, 7 the inner
// loop moves j from index 0 to 2, which gives "1–3"; i then goes on at index 3 and gives "7", so
// the result is "No 1–3, 7". Two neighbours already make a range, and an empty list leaves only
// the prefix.
QString idRanges(const QList<int>& ids) {
    QStringList parts;
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        parts << (j == i ? QString::number(ids[i]) : QStringLiteral("%1–%2").arg(ids[i]).arg(ids[j]));
        i = j + 1;
    }
    return QStringLiteral("No ") + parts.join(QStringLiteral(", "));
}

QString leftOutSentence(const ReportContent& c) {
    return QStringLiteral("\"Yeni\" değerinde olduğu için %1 ayar ve %2 tablo hücresi gösterilmedi.")
        .arg(count(c.settingsLeftOut), count(c.cellsLeftOut));
}

// Writes one self-contained page with its style inside. Texts taken from the content pass through
// esc before they are put in, so a name holding "<" or "&" shows as typed and cannot change the
// page's structure.
QString reportHtml(const ReportContent& c) {
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n")
             .arg(esc(c.title));
    h += QStringLiteral("<style>\n"
                        "body { font-family: '%1', sans-serif; font-size: 9pt; }\n"
                        "h1 { font-size: 15pt; margin-bottom: 6px; }\n"
                        "h2 { font-size: 11pt; margin-top: 0px; margin-bottom: 0px; }\n"
                        "table { margin-top: 10px; }\n"
                        "table.grid { border-collapse: collapse; }\n"
                        "th { background-color: #e4e4e4; font-weight: bold; font-size: 8pt; border: 1px "
                        "solid #999999; }\n"
                        "td.cell { font-size: 8pt; border: 1px solid #999999; }\n"
                        "th.wide { font-size: 7pt; white-space: nowrap; }\n"
                        "td.wide { font-size: 7.5pt; border: 1px solid #999999; white-space: nowrap; }\n"
                        "td.h2 { padding-bottom: 3px; }\n"
                        "td.label { padding-right: 14px; }\n"
                        "p.note { color: #444444; font-style: italic; margin-top: 3px; }\n"
                        "div.incomplete { border: 3px solid #b00000; padding: 6px; margin-bottom: 8px; }\n"
                        "p.headline { color: #b00000; font-size: 13pt; font-weight: bold; margin: 0px; }\n"
                        "td.unread { color: #b00000; font-weight: bold; }\n"
                        "table.sign td { padding-right: 40px; padding-top: 14px; }\n"
                        "</style></head>\n<body>\n")
             .arg(kFont);
    // An incomplete configuration says so before anything else.
    if (!c.incompleteHeadline.isEmpty()) {
        h += QStringLiteral("<div class=\"incomplete\">\n<p class=\"headline\">%1</p>\n")
                 .arg(esc(c.incompleteHeadline));
        h += QStringLiteral("<p>Okunamayan ayarlar \"%1\" olarak gösterilir:</p>\n<ul>\n")
                 .arg(QString::fromUtf16(kUnreadValue));
        for (const auto& [page, what] : c.unreadByPage)
            h += QStringLiteral("<li><b>%1</b>: %2</li>\n").arg(esc(page), esc(what));
        h += QStringLiteral("</ul>\n</div>\n");
    }
    h += QStringLiteral("<h1>%1</h1>\n<table cellspacing=\"0\" cellpadding=\"1\">\n").arg(esc(c.title));
    // Key and value are handed over in a single arg call, which fills both places at once. With
    // two calls in a row the second would also search the text just inserted, and a key holding
    // "%2" would be filled in by mistake. The other multi-argument calls here rely on the same.
    for (const auto& [key, value] : c.header)
        h += QStringLiteral("<tr><td class=\"label\"><b>%1</b></td><td>%2</td></tr>\n")
                 .arg(esc(key), esc(value));
    h += QStringLiteral("</table>\n");
    if (c.changedOnly)
        h += QStringLiteral(
                 "<p class=\"note\">%1 Tablolarda boş bırakılan hücreler \"Yeni\" değerindedir.</p>\n")
                 .arg(esc(leftOutSentence(c)));
    for (const ReportPage& p : c.pages) {
        // The page's caption is the first header row of its table: a table that goes on over a page break
        // repeats it there, and a caption never stands alone at the foot of a page.
        const int span = p.isTable ? int(p.columns.size()) : 2;
        // The span goes in first and the caption last, since the second arg call searches the
        // result of the first: a number cannot hold a place marker, a caption could.
        const QString heading = QStringLiteral("<tr><td colspan=\"%1\" class=\"h2\"><h2>%2</h2></td></tr>")
                                    .arg(span)
                                    .arg(esc(p.caption));
        if (!p.isTable) {
            h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">\n<thead>%1</thead>\n")
                     .arg(heading);
            // The unread class goes on the value's cell alone, so the label stays in the normal
            // letter and the red text stands out beside it.
            for (const ReportRow& r : p.rows)
                h += QStringLiteral("<tr><td class=\"label\">%1</td><td%2>%3</td></tr>\n")
                         .arg(esc(r.values[0].label),
                              r.unread.value(0) ? QStringLiteral(" class=\"unread\"") : QString(),
                              esc(withUnit(r.values[0])));
            h += QStringLiteral("</table>\n");
            if (p.leftOut > 0)
                h += QStringLiteral(
                         "<p class=\"note\">\"Yeni\" değerinde olduğu için %1 ayar gösterilmedi.</p>\n")
                         .arg(count(p.leftOut));
            continue;
        }
        // A table without listed rows still shows its caption; the notes below it then say why
        // nothing is there.
        if (p.rows.isEmpty()) {
            h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><thead>%1</thead></table>\n")
                     .arg(heading);
        } else {
            // A wide table takes the page's width, so that its columns do not break words.
            h += QStringLiteral("<table class=\"grid\" cellspacing=\"0\" cellpadding=\"1\"%1>\n<thead>%2<tr>")
                     .arg(p.columns.size() > 6 ? QStringLiteral(" width=\"100%\"") : QString(), heading);
            // The widest tables (the Modbus alarms' 14 columns) in a smaller letter, their captions a word a
            // line and their cells unbroken, so that A4 holds them without breaking a word.
            const bool wide = p.columns.size() > 11;
            const QString cell = wide ? QStringLiteral("wide") : QStringLiteral("cell");
            // The caption is escaped first and its blanks are turned into line breaks afterwards;
            // in the reverse order the inserted tags would be escaped too and appear as text.
            for (const QString& col : p.columns)
                h += wide ? QStringLiteral("<th class=\"wide\">%1</th>")
                                .arg(esc(col).replace(u' ', QStringLiteral("<br>")))
                          : QStringLiteral("<th>%1</th>").arg(esc(col));
            h += QStringLiteral("</tr></thead>\n");
            for (const ReportRow& r : p.rows) {
                // The place is the first column's caption followed by the row's number, as in
                // "Telefon 3". The caption already heads the column, so only what follows the last
                // blank is written, which also works for a caption of several words.
                h += QStringLiteral("<tr><td class=\"%1\" align=\"right\">%2</td>")
                         .arg(cell, esc(r.place.section(u' ', -1)));
                // A hidden cell is written as an empty one and not skipped, or the cells after it
                // would slide under the wrong captions.
                for (qsizetype i = 0; i < r.values.size(); ++i)
                    h += QStringLiteral("<td class=\"%1%2\">%3</td>")
                             .arg(cell, r.unread.value(i) ? QStringLiteral(" unread") : QString(),
                                  r.shown[i] ? esc(r.values[i].value) : QString());
                h += QStringLiteral("</tr>\n");
            }
            h += QStringLiteral("</table>\n");
        }
        QStringList notes;
        if (!p.rowsAtYeni.isEmpty()) notes << rowsAtYeniText(p);
        if (c.changedOnly && p.leftOut > 0)
            notes << QStringLiteral("\"Yeni\" değerinde olduğu için %1 hücre gösterilmedi.")
                         .arg(count(p.leftOut));
        if (!notes.isEmpty()) h += QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(notes.join(u' ')));
    }
    // The place to sign, for the technician and the customer.
    h += QStringLiteral(
             "<h2>İmza</h2>\n<table class=\"sign\" cellspacing=\"0\"><tr><td><b>Teknisyen</b></td>"
             "<td><b>Müşteri</b></td></tr>\n<tr><td>%1</td><td>%2</td></tr>\n"
             "<tr><td>İmza: ______________________</td><td>İmza: ______________________</td></tr>\n"
             "<tr><td>Tarih: ____ / ____ / ________</td><td>Tarih: ____ / ____ / ________</td></tr>\n"
             "</table>\n")
             .arg(esc(c.technician), esc(c.customer));
    h += QStringLiteral("</body></html>\n");
    return h;
}

// Writes one line per value with the four columns page, place, setting and value, the same for
// forms and tables. A cell at its "Yeni" value in a changed-only report gets no line here, where
// the HTML and PDF tables leave it blank.
QByteArray reportCsv(const ReportContent& c) {
    QString s;
    // An incomplete configuration says so on the first line, and what failed before the values.
    if (!c.incompleteHeadline.isEmpty()) s += csvLine({c.incompleteHeadline});
    s += csvLine(
        {QStringLiteral("Sayfa"), QStringLiteral("Yer"), QStringLiteral("Ayar"), QStringLiteral("Değer")});
    // The unread list follows the column captions and uses the same four columns, so a spreadsheet
    // can sort and filter it together with the values.
    for (const auto& [page, what] : c.unreadByPage)
        s += csvLine({page, QString(), QStringLiteral("Okunamayan"), what});
    for (const ReportPage& p : c.pages) {
        for (const ReportRow& r : p.rows)
            for (qsizetype i = 0; i < r.values.size(); ++i)
                if (r.shown[i])
                    s += csvLine({p.caption, r.values[i].place, r.values[i].label, withUnit(r.values[i])});
        // The number of rows is written without the thousands separator that the other renderers
        // use: a spreadsheet could take 1.402 for a fraction, while 1402 is clear.
        if (!p.rowsAtYeni.isEmpty())
            s += csvLine({p.caption, idRanges(p.rowsAtYeni),
                          QStringLiteral("\"Yeni\" değerlerindeki satırlar"),
                          QString::number(p.rowsAtYeni.size())});
    }
    if (c.changedOnly) {
        const QString what = QStringLiteral("\"Yeni\" değerinde olduğu için gösterilmeyen");
        s += csvLine({what, QString(), QStringLiteral("ayar"), QString::number(c.settingsLeftOut)});
        s += csvLine({what, QString(), QStringLiteral("tablo hücresi"), QString::number(c.cellsLeftOut)});
    }
    // The three bytes in front are the UTF-8 byte order mark. Spreadsheet programs use it to
    // recognise the encoding; without it the Turkish letters may be read in a local code page.
    return QByteArray("\xEF\xBB\xBF") + s.toUtf8();
}

namespace {
// The report's font: Liberation Sans, from the system's fonts or, where fontconfig does not list it, from
// the files fonts-liberation2 installs.
void loadReportFont() {
    // The static initialiser runs the search a single time, however often the function is called.
    // If the font is still missing afterwards, Qt substitutes another one, and measuring and
    // painting both go through the same QFont.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(kFont)) return true;
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation2/") +
                                              QLatin1StringView(file));
        return QFontDatabase::families().contains(kFont);
    }();
    Q_UNUSED(loaded);
}

// The page is laid out in points (1/72 inch); the painter is scaled to the device, so a font's pixel size
// is its size in points there, and every length measured here holds on every device alike.
enum FontId { Body, Bold, Small, SmallBold, Tiny, TinyBold, Note, Heading, Title, Headline, FontCount };

// Holds each font together with its metrics, both indexed by FontId. The metrics are optional
// because QFontMetricsF has no default constructor, so an array of them could not be created
// before the constructor fills it.
struct Fonts {
    QFont font[FontCount];
    std::optional<QFontMetricsF> metrics[FontCount];
    Fonts() {
        loadReportFont();
        auto make = [&](FontId id, int size, bool bold, bool italic = false) {
            QFont f(kFont);
            f.setPixelSize(size);
            f.setBold(bold);
            f.setItalic(italic);
            // Hinting fits letters to a device's pixel grid and so changes their widths with the
            // resolution. Without it a line measured here keeps its width when it is painted at
            // 300 dots per inch.
            f.setHintingPreference(QFont::PreferNoHinting);
            font[id] = f;
            metrics[id].emplace(f);
        };
        make(Body, 9, false);
        make(Bold, 9, true);
        make(Small, 8, false);
        make(SmallBold, 8, true);
        make(Tiny, 7, false);
        make(TinyBold, 7, true);
        make(Note, 8, false, true);
        make(Heading, 11, true);
        make(Title, 15, true);
        make(Headline, 13, true);
    }
    const QFontMetricsF& fm(int id) const { return *metrics[id]; }
    // The width of text in font id; measuring shapes the text, and a report repeats most of its values.
    qreal width(int id, const QString& text) const {
        // Each font has its own table, as the same text differs in width from font to font. The
        // table is emptied whole once it holds more than 20000 texts, which bounds its memory; the
        // only cost is measuring again.
        QHash<QString, qreal>& known = widths[id];
        if (const auto it = known.constFind(text); it != known.constEnd()) return *it;
        if (known.size() > 20000) known.clear();
        return known.insert(text, metrics[id]->horizontalAdvance(text)).value();
    }
    // Mutable because width is const towards its callers and only remembers what it has measured.
    mutable QHash<QString, qreal> widths[FontCount];
    // The one extra point keeps successive lines apart. Layout and painting both take a line's
    // height from here, so they agree on where each line stands.
    qreal line(int id) const { return metrics[id]->height() + 1; }
};

// Made once on first use and kept to the end: fonts must not outlive the application's font database in
// the order static objects go.
const Fonts& fonts() {
    static const Fonts* const f = new Fonts;
    return *f;
}

constexpr qreal kMm = 72.0 / 25.4;
// Left, top, right and bottom in millimetres. The next two constants repeat these numbers, so a
// changed margin has to be changed there as well.
const QMarginsF kMarginsMm(15, 12, 12, 12);
// What remains of A4 inside the margins: 210 - 15 - 12 = 183 mm, about 518.7 points, and 297 - 12
// - 12 = 273 mm, about 773.9 points.
constexpr qreal kWidth = (210 - 15 - 12) * kMm;
constexpr qreal kHeight = (297 - 12 - 12) * kMm;
constexpr qreal kBodyTop = 22;              // under the page's header line
constexpr qreal kBodyBottom = kHeight - 20; // above its footer line
constexpr qreal kPad = 2.5;                 // a cell's padding
const QColor kRed(0xb0, 0, 0);

// Text cut into lines of at most width: at blanks, a word longer than a line at any character.
QStringList wrap(const QString& text, int font, qreal width) {
    const QFontMetricsF& fm = fonts().fm(font);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        // Most texts fit whole: measured once.
        if (fonts().width(font, paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        // If ten letters fit on a line, "ab cdefghijklmnop" goes like this: "ab" is kept, the
        // joined text is too long, so "ab" is put out; the long word is then cut to "cdefghijkl",
        // and "mnop" starts the line that the next word may join.
        for (QString word : paragraph.split(u' ')) {
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (fonts().width(font, joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            // Each pass takes at least one character, and a single remaining character is left
            // alone, so the loop ends even when the width is narrower than one letter.
            while (fm.horizontalAdvance(word) > width && word.size() > 1) {
                // As many characters as fit, added up one by one (a long address without blanks).
                qsizetype n = 1;
                qreal used = fm.horizontalAdvance(word[0]);
                while (n < word.size() && used + fm.horizontalAdvance(word[n]) <= width)
                    used += fm.horizontalAdvance(word[n++]);
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        lines << line;
    }
    return lines;
}

} // namespace

// What a page is made of, in points from the top left of the printable area. The text and the font
// matter only for Text; red is looked at for Text and Line. The helpers in Layout fill the members
// by position, so their order must not change.
struct LaidOutReport::Item {
    enum Kind { Text, Line, Box, Shade } kind = Text;
    QRectF rect; // a line: from its top left to its bottom right
    QString text;
    int font = Body;
    bool red = false;
};

namespace {

// Lays content out page by page: a cursor that moves down a page and starts the next one when what comes
// does not fit.
class Layout {
  public:
    using Item = LaidOutReport::Item;
    QList<QList<Item>> pages;

    // Opens the first page at once, because the drawing helpers append to pages.last() and need a
    // page to be there.
    Layout() { newPage(); }

    void newPage() {
        pages.append(QList<Item>());
        y = kBodyTop;
    }
    // Starts a new page unless height fits under the cursor (or the page is still empty).
    void need(qreal height) {
        // The second condition matters for a block taller than a page: at the top of an empty page
        // a new one would offer no more room and would only leave a blank sheet behind. Callers
        // ask for the height of all that must stay together before they draw the first part of it.
        if (y + height > kBodyBottom && y > kBodyTop) newPage();
    }
    // Places a single line at the given spot and leaves the cursor alone; moving y on is up to the
    // caller. The text must already have been wrapped to w, as nothing is wrapped when painting.
    void text(qreal x, qreal top, qreal w, const QString& t, int font, bool red = false) {
        pages.last().append({Item::Text, QRectF(x, top, w, fonts().line(font)), t, font, red});
    }
    void box(const QRectF& r) { pages.last().append({Item::Box, r, {}, Body, false}); }
    void shade(const QRectF& r) { pages.last().append({Item::Shade, r, {}, Body, false}); }
    void rule(qreal x1, qreal y1, qreal x2, qreal y2, bool red = false) {
        pages.last().append({Item::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}, Body, red});
    }

    // A paragraph across the page's width; it may go on to the next page between its lines.
    void paragraph(const QString& t, int font, qreal indent = 0, bool red = false, bool bar = false) {
        const qreal lh = fonts().line(font);
        for (const QString& line : wrap(t, font, kWidth - indent)) {
            need(lh);
            // The bar is drawn in pieces one line high, which join into one stroke and carry on by
            // themselves over a page break. Painted 3 points wide around x = 1.5, it covers 0 to 3
            // and stays clear of the indented text.
            if (bar) rule(1.5, y, 1.5, y + lh, true);
            text(indent, y, kWidth - indent, line, font, red);
            y += lh;
        }
    }

    // Label and value side by side; each row whole on one page.
    void pairs(const QList<std::pair<QString, QString>>& rows, const QList<bool>& redValues, int labelFont,
               int valueFont, qreal keepFirst = 0, const QString& heading = {}) {
        qreal labelWidth = 0;
        for (const auto& r : rows)
            labelWidth = std::max(labelWidth, fonts().width(labelFont, r.first));
        // The label column is 12 points wider than its widest label but takes at most 45% of the
        // page. Labels are wrapped at 10 points less than the column, which leaves 2 points of
        // slack: a widest label of 100 gives a column of 112 and a limit of 102, so rounding does
        // not break it.
        labelWidth = std::min(labelWidth + 12, kWidth * 0.45);
        const qreal valueWidth = kWidth - labelWidth;
        // Both sides use the larger line height, so that the lines of a label and its value stay
        // level even in different fonts.
        const qreal lh = std::max(fonts().line(labelFont), fonts().line(valueFont));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QStringList label = wrap(rows[i].first, labelFont, labelWidth - 10);
            const QStringList value = wrap(rows[i].second, valueFont, valueWidth);
            const qreal h = qreal(std::max(label.size(), value.size())) * lh;
            if (i == 0) {
                // Asks for room for the heading and the first row together, so that a heading
                // never stands alone at the foot of a page. That is why the caller passes the
                // heading's height along with its text.
                need(keepFirst + h);
                if (!heading.isEmpty()) headingHere(heading);
            } else if (y + h > kBodyBottom) {
                newPage();
                if (!heading.isEmpty()) headingHere(heading + QStringLiteral(" (devam)"));
            }
            for (qsizetype l = 0; l < label.size(); ++l)
                text(0, y + qreal(l) * lh, labelWidth, label[l], labelFont);
            // A list shorter than the rows gives false for the missing entries; the report's
            // header passes an empty list for this reason.
            const bool red = redValues.value(i);
            for (qsizetype l = 0; l < value.size(); ++l)
                text(labelWidth, y + qreal(l) * lh, valueWidth, value[l], red ? Bold : valueFont, red);
            y += h;
        }
    }

    // The heading's line with 3 points above it and 3 below; headingHere starts the text 3 points
    // down to match.
    qreal headingHeight() const { return fonts().line(Heading) + 6; }
    void headingHere(const QString& caption) {
        text(0, y + 3, kWidth, caption, Heading);
        y += headingHeight();
    }

    // A table: column widths from its contents within the page's width, the header row on every page it
    // goes on to, no row split.
    void table(const QString& caption, const QStringList& columns, const QList<QStringList>& cells,
               const QList<QList<bool>>& red) {
        const bool wide = columns.size() > 11;
        const int font = wide ? Tiny : Small;
        const int headFont = wide ? TinyBold : SmallBold;
        const qsizetype n = columns.size();
        // natural is the width at which nothing in a column has to wrap, least the width of its
        // longest caption word. In a wide table the whole caption does not count towards natural,
        // since it may break between words to save room.
        QList<qreal> natural(n, 0), least(n, 0);
        for (qsizetype c = 0; c < n; ++c) {
            for (const QString& word : columns[c].split(u' '))
                least[c] = std::max(least[c], fonts().width(headFont, word));
            natural[c] = std::max(least[c], wide ? 0.0 : fonts().width(headFont, columns[c]));
        }
        for (const QStringList& row : cells)
            for (qsizetype c = 0; c < n; ++c)
                natural[c] = std::max(natural[c], fonts().width(font, row.value(c)));
        QList<qreal> width(n);
        qreal sumNatural = 0, sumLeast = 0;
        for (qsizetype c = 0; c < n; ++c) {
            // Padding on both sides, and one point of slack so that a text that fits exactly is
            // not wrapped through rounding.
            natural[c] += 2 * kPad + 1;
            least[c] += 2 * kPad + 1;
            sumNatural += natural[c];
            sumLeast += least[c];
        }
        // Three cases: if all columns fit, each gets its natural width and the table may end short
        // of the margin; if not even the least widths fit, they are scaled down in proportion;
        // otherwise the room left over is shared out.
        if (sumNatural <= kWidth) {
            width = natural;
        } else if (sumLeast >= kWidth) {
            for (qsizetype c = 0; c < n; ++c)
                width[c] = least[c] * kWidth / sumLeast;
        } else {
            // Each column gets its least width and a share of the rest in proportion to what it lacks.
            const qreal rest = kWidth - sumLeast;
            // On a page 500 wide, two columns with least widths 100 and 100 and natural widths 200
            // and 600 have 300 to share. They lack 100 and 500, so they get 50 and 250 more and
            // end at 150 and 350. The divisor is above zero, because this case has sumNatural over
            // the page's width and sumLeast under it.
            for (qsizetype c = 0; c < n; ++c)
                width[c] = least[c] + rest * (natural[c] - least[c]) / (sumNatural - sumLeast);
        }
        // The captions are wrapped once, after the widths are settled, and the same lines serve
        // the header row on each page.
        QList<QStringList> head(n);
        qsizetype headLines = 1;
        for (qsizetype c = 0; c < n; ++c) {
            head[c] = wrap(columns[c], headFont, width[c] - 2 * kPad);
            headLines = std::max(headLines, head[c].size());
        }
        const qreal lh = fonts().line(font);
        const qreal hl = fonts().line(headFont);
        const qreal headHeight = qreal(headLines) * hl + 2 * kPad;
        auto headerRow = [&] {
            qreal x = 0;
            for (qsizetype c = 0; c < n; ++c) {
                const QRectF r(x, y, width[c], headHeight);
                // Items are painted in the order they are added: the shading must come first, or
                // it would cover the frame and the caption.
                shade(r);
                box(r);
                for (qsizetype l = 0; l < head[c].size(); ++l)
                    text(x + kPad, y + kPad + qreal(l) * hl, width[c] - 2 * kPad, head[c][l], headFont);
                x += width[c];
            }
            y += headHeight;
        };
        // The caption and the header row are drawn along with the first row, so a table without
        // rows would draw nothing at all; the constructor below handles that case itself.
        for (qsizetype r = 0; r < cells.size(); ++r) {
            QList<QStringList> lines(n);
            qsizetype most = 1;
            for (qsizetype c = 0; c < n; ++c) {
                lines[c] = wrap(cells[r].value(c), font, width[c] - 2 * kPad);
                // The cell with the most lines sets the height of the whole row, which keeps the
                // frames of its cells level.
                most = std::max(most, lines[c].size());
            }
            const qreal h = qreal(most) * lh + 2 * kPad;
            if (r == 0) {
                // Caption, header row and first data row are asked for as one block, so that none
                // of them is parted from the others by a page break.
                need(headingHeight() + headHeight + h);
                headingHere(caption);
                headerRow();
            } else if (y + h > kBodyBottom) {
                newPage();
                headingHere(caption + QStringLiteral(" (devam)"));
                headerRow();
            }
            qreal x = 0;
            for (qsizetype c = 0; c < n; ++c) {
                box(QRectF(x, y, width[c], h));
                // Missing rows or columns in red count as not red.
                const bool isRed = red.value(r).value(c);
                for (qsizetype l = 0; l < lines[c].size(); ++l)
                    text(x + kPad, y + kPad + qreal(l) * lh, width[c] - 2 * kPad, lines[c][l],
                         isRed ? (wide ? TinyBold : SmallBold) : font, isRed);
                x += width[c];
            }
            y += h;
        }
    }

    // The place to sign: whole on the last page.
    void signatures(const QString& technician, const QString& customer) {
        const qreal lh = fonts().line(Body);
        // The lines below need 4 line heights and 4 + 24 + 18 = 46 points after the heading; 6
        // line heights and 50 points are asked for, so the block stays in one piece. Anyone adding
        // a line here has to check this sum.
        const qreal height = headingHeight() + 10 + 6 * lh + 40;
        y += 10;
        need(height);
        headingHere(QStringLiteral("İmza"));
        const qreal half = kWidth / 2;
        const std::pair<QString, QString> who[2] = {{QStringLiteral("Teknisyen"), technician},
                                                    {QStringLiteral("Müşteri"), customer}};
        // Kept aside because both columns start from the same height, while at runs down anew in
        // each.
        const qreal top = y + 4;
        for (int i = 0; i < 2; ++i) {
            const qreal x = i * half;
            qreal at = top;
            text(x, at, half - 20, who[i].first, Bold);
            at += lh;
            // Without a name the space shows a prompt instead, so it can be filled in by hand on
            // paper.
            text(x, at, half - 20, who[i].second.isEmpty() ? QStringLiteral("Adı Soyadı:") : who[i].second,
                 Body);
            at += lh + 24;
            text(x, at, 40, QStringLiteral("İmza"), Body);
            rule(x + 40, at + lh - 2, x + half - 24, at + lh - 2);
            at += lh + 18;
            text(x, at, 40, QStringLiteral("Tarih"), Body);
            rule(x + 40, at + lh - 2, x + half - 24, at + lh - 2);
        }
        y = top + height;
    }

    // The cursor: where the next block begins, in points from the top of the printable area. The
    // constructor of LaidOutReport also moves it directly, to put gaps between blocks.
    qreal y = kBodyTop;
};

} // namespace

// Does the whole layout up front and keeps only the finished pages, the unit's name and the title;
// painting needs neither the content nor the cursor any more.
LaidOutReport::LaidOutReport(const ReportContent& c) : m_unitName(c.unitName), m_title(c.title) {
    Layout l;
    // An incomplete configuration says so before anything else, with a red bar beside it.
    if (!c.incompleteHeadline.isEmpty()) {
        l.paragraph(c.incompleteHeadline, Headline, 8, true, true);
        l.paragraph(QStringLiteral("Okunamayan ayarlar \"%1\" olarak gösterilir:")
                        .arg(QString::fromUtf16(kUnreadValue)),
                    Body, 8, false, true);
        for (const auto& [page, what] : c.unreadByPage)
            l.paragraph(page + QStringLiteral(": ") + what, Body, 16, false, true);
        l.y += 8;
    }
    l.text(0, l.y, kWidth, c.title, Title);
    l.y += fonts().line(Title) + 4;
    l.pairs(c.header, {}, Bold, Body);
    l.y += 4;
    if (c.changedOnly)
        l.paragraph(leftOutSentence(c) +
                        QStringLiteral(" Tablolarda boş bırakılan hücreler \"Yeni\" değerindedir."),
                    Note);
    for (const ReportPage& p : c.pages) {
        // The gap is added before the block asks for its room, so it counts towards what must fit,
        // and it disappears when the block starts a new page.
        l.y += 8;
        if (!p.isTable) {
            QList<std::pair<QString, QString>> rows;
            QList<bool> red;
            for (const ReportRow& r : p.rows) {
                rows.append({r.values[0].label, withUnit(r.values[0])});
                red << r.unread.value(0);
            }
            // pairs draws the heading only together with a first row, so a page without rows gets
            // its heading here, with room kept for one line of the note beneath.
            if (rows.isEmpty()) {
                l.need(l.headingHeight() + fonts().line(Note));
                l.headingHere(p.caption);
            } else {
                l.pairs(rows, red, Body, Body, l.headingHeight(), p.caption);
            }
            if (p.leftOut > 0)
                l.paragraph(QStringLiteral("\"Yeni\" değerinde olduğu için %1 ayar gösterilmedi.")
                                .arg(count(p.leftOut)),
                            Note);
            continue;
        }
        QStringList notes;
        if (!p.rowsAtYeni.isEmpty()) notes << rowsAtYeniText(p);
        if (c.changedOnly && p.leftOut > 0)
            notes << QStringLiteral("\"Yeni\" değerinde olduğu için %1 hücre gösterilmedi.")
                         .arg(count(p.leftOut));
        if (p.rows.isEmpty()) {
            // Asks for two lines under the caption, since a note about omitted rows and cells is
            // often longer than one.
            l.need(l.headingHeight() + fonts().line(Note) * 2);
            l.headingHere(p.caption);
        } else {
            QList<QStringList> cells;
            QList<QList<bool>> red;
            for (const ReportRow& r : p.rows) {
                // The row's number goes in front as a cell of its own, with a matching false in
                // rowRed; the cells then line up with p.columns, whose first caption belongs to
                // that number.
                QStringList row{r.place.section(u' ', -1)};
                QList<bool> rowRed{false};
                for (qsizetype i = 0; i < r.values.size(); ++i) {
                    row << (r.shown[i] ? r.values[i].value : QString());
                    rowRed << r.unread.value(i);
                }
                cells << row;
                red << rowRed;
            }
            l.table(p.caption, p.columns, cells, red);
        }
        if (!notes.isEmpty()) {
            l.y += 2;
            l.paragraph(notes.join(u' '), Note);
        }
    }
    l.signatures(c.technician, c.customer);
    m_pages = std::move(l.pages);
}

// These are defaulted here and not in the class, because the compiler needs the full definition of
// Item to destroy or move the pages.
LaidOutReport::~LaidOutReport() = default;
LaidOutReport::LaidOutReport(LaidOutReport&&) noexcept = default;
LaidOutReport& LaidOutReport::operator=(LaidOutReport&&) noexcept = default;

int LaidOutReport::pageCount() const {
    return int(m_pages.size());
}

// Draws the stored pages on the device, whose margins must already be those of reportPageLayout:
// the painter's origin is taken to be the top left of the printable area. It can be called for
// several devices, as it changes nothing in the layout.
void LaidOutReport::paint(QPagedPaintDevice& device) const {
    QPainter p(&device);
    // The painter could not start on this device, so there is nothing to draw on.
    if (!p.isActive()) return;
    const Fonts& f = fonts();
    // At 300 dots per inch the factor is 300 / 72 = 4.17, so a letter of size 9 comes out 37.5
    // dots high.
    const qreal scale = device.logicalDpiX() / 72.0;
    const QString unit = m_unitName.isEmpty() ? QStringLiteral("(isimsiz cihaz)") : m_unitName;
    const QPen grid(QColor(0x99, 0x99, 0x99), 0.5);
    const QPen ink(Qt::black);
    const QPen red(kRed);
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        // The device starts with its first page open; asking for another before the first one
        // would put a blank page in front.
        if (i > 0) device.newPage();
        // Paired with restore at the end of the page. Without it each scale call would multiply
        // the one before, and the second page would come out 4.17 times too large at 300 dots per
        // inch.
        p.save();
        p.scale(scale, scale);
        // Every page names the unit and its place: "n / N".
        p.setPen(ink);
        p.setFont(f.font[SmallBold]);
        p.drawText(QRectF(0, 0, kWidth / 2, f.line(SmallBold)), Qt::AlignLeft | Qt::AlignTop, unit);
        p.setFont(f.font[Small]);
        p.drawText(QRectF(kWidth / 2, 0, kWidth / 2, f.line(Small)), Qt::AlignRight | Qt::AlignTop, m_title);
        p.setPen(grid);
        // The two rules and the texts beside them lie outside kBodyTop and kBodyBottom, the range
        // the layout fills, so they do not meet the content.
        p.drawLine(QPointF(0, 14), QPointF(kWidth, 14));
        p.drawLine(QPointF(0, kHeight - 14), QPointF(kWidth, kHeight - 14));
        p.setPen(ink);
        p.drawText(QRectF(0, kHeight - 12, kWidth / 2, f.line(Small)), Qt::AlignLeft | Qt::AlignTop, unit);
        p.drawText(QRectF(kWidth / 2, kHeight - 12, kWidth / 2, f.line(Small)), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("%1 / %2").arg(i + 1).arg(m_pages.size()));
        for (const Item& item : m_pages[i]) {
            switch (item.kind) {
            case Item::Shade:
                p.fillRect(item.rect, QColor(0xe4, 0xe4, 0xe4));
                break;
            case Item::Box:
                p.setPen(grid);
                p.setBrush(Qt::NoBrush);
                p.drawRect(item.rect);
                break;
            case Item::Line:
                // Red lines are the thick bar beside the warning, the thin black ones the places
                // to sign. The widths are in points and grow with the painter's scale.
                p.setPen(item.red ? QPen(kRed, 3) : QPen(Qt::black, 0.5));
                p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                break;
            case Item::Text:
                p.setPen(item.red ? red : ink);
                p.setFont(f.font[item.font]);
                // No wrapping flag is given, since the lines were cut when they were laid out.
                // Without clipping, a letter that reaches slightly over its rectangle is still
                // drawn whole.
                p.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, item.text);
                break;
            }
        }
        p.restore();
    }
}

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter);
}

QByteArray reportPdf(const ReportContent& content) {
    const LaidOutReport laidOut(content);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is gone before the bytes it wrote are
        // returned. Its layout and resolution are set before paint starts the painter, which reads
        // the resolution for its scale; the line and page breaks do not depend on it.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(reportPageLayout());
        pdf.setResolution(300);
        pdf.setTitle(content.title);
        pdf.setCreator(QStringLiteral("zn580"));
        laidOut.paint(pdf);
    }
    return bytes;
}

// A report that shows passwords in clear is written with private file access, any other with
// shared. saveReport makes the same choice for HTML and CSV, so the two places must stay in step.
QString writeReportPdf(const ReportContent& content, const QString& path) {
    return saveFileBytes(path, reportPdf(content),
                         content.passwordsShown ? FileAccess::Private : FileAccess::Shared)
        .error();
}

// Only what follows the last dot counts, in either case: "rapor.eski.PDF" gives Pdf. A path
// without a suffix gives None.
Format formatOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf") return Format::Pdf;
    if (ext == u"html" || ext == u"htm") return Format::Html;
    if (ext == u"csv") return Format::Csv;
    return Format::None;
}

QString saveReport(const ReportContent& content, const QString& path) {
    const Format format = formatOf(path);
    // An unknown suffix is turned down before anything is rendered or written, with a message that
    // names the accepted ones.
    if (format == Format::None)
        return QStringLiteral("%1: rapor biçimi uzantıdan anlaşılmıyor (.pdf, .html ya da .csv)").arg(path);
    if (format == Format::Pdf) return writeReportPdf(content, path);
    // The HTML is encoded as UTF-8 to agree with the charset its head declares; reportCsv already
    // returns bytes with their mark in front.
    return saveFileBytes(path, format == Format::Html ? reportHtml(content).toUtf8() : reportCsv(content),
                         content.passwordsShown ? FileAccess::Private : FileAccess::Shared)
        .error();
}

} // namespace zn::report
