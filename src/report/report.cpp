#include "report/report.h"

#include "config/defaults.h"
#include "configfile/profile.h"
#include "transfer/compare.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace zn::report {
namespace {

const QString kFont = QStringLiteral("Liberation Sans");

// A whole number with the Turkish thousands separator: 1.402.
QString count(int n) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}

QString withUnit(const ListedValue& v) {
    if (v.unit.isEmpty() || v.value.isEmpty()) return v.value;
    return v.value + u' ' + v.unit;
}

bool isFormPage(const QString& caption) {
    for (const SettingDef& s : settings())
        if (s.page == caption) return true;
    return false;
}

ReportPage formPage(const QString& caption, const Configuration& config, const Configuration& yeni,
                    const ReportOptions& o, const ListingOptions& lo) {
    ReportPage page;
    page.caption = caption;
    for (const SettingDef& s : settings()) {
        if (s.page != caption || !isListed(s.id, lo)) continue;
        if (o.changedOnly && sameValue(config.value(s.id), yeni.value(s.id), s.kind)) {
            ++page.leftOut;
            continue;
        }
        page.rows.append({QString(), {listedSetting(config, s.id, lo)}, {true}});
    }
    return page;
}

ReportPage tablePage(const TableDef& t, const Configuration& config, const Configuration& yeni,
                     const ReportOptions& o, const ListingOptions& lo) {
    ReportPage page;
    page.caption = t.page.toString();
    page.isTable = true;
    const int fieldCount = int(t.fields.size());
    QList<bool> columnUsed(fieldCount, !o.changedOnly);
    for (int row = 0; row < config.rowCount(t.id); ++row) {
        QList<bool> changed(fieldCount, true);
        bool any = false;
        for (int f = 1; f < fieldCount; ++f) {
            changed[f] = row >= yeni.rowCount(t.id) ||
                         !sameValue(config.cell(t.id, row, f), yeni.cell(t.id, row, f), t.fields[f].kind);
            any = any || changed[f];
        }
        if (!any) {
            page.rowsAtYeni.append(config.rowId(t.id, row));
            if (o.changedOnly) page.leftOut += fieldCount - 1;
            continue;
        }
        ReportRow r;
        r.place = QStringLiteral("%1 %2").arg(t.fields[0].caption).arg(config.rowId(t.id, row));
        for (int f = 1; f < fieldCount; ++f) {
            r.values.append(listedCell(config, t.id, row, f, lo));
            const bool shown = !o.changedOnly || changed[f];
            r.shown.append(shown);
            if (shown) columnUsed[f] = true;
            else ++page.leftOut;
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
    for (ReportRow& r : page.rows) {
        QList<ListedValue> values;
        QList<bool> shown;
        for (int f : page.fields) {
            values << r.values[f - 1];
            shown << r.shown[f - 1];
        }
        r.values = values;
        r.shown = shown;
    }
    return page;
}

QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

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

QSaveFile* openOut(QSaveFile& file, QString& error) {
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1 yazılamıyor: %2").arg(file.fileName(), file.errorString());
        return nullptr;
    }
    return &file;
}

QString commit(QSaveFile& file) {
    // commit() alone does not report a failed final flush (a full disk, the file-size limit): it would put a
    // cut report in place of the old one. A write that failed before is kept in error().
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = failureReason(file);
        file.cancelWriting();
        return QStringLiteral("%1 yazılamıyor: %2").arg(file.fileName(), reason);
    }
    if (!file.commit()) return QStringLiteral("%1 yazılamıyor: %2").arg(file.fileName(), failureReason(file));
    return {};
}

} // namespace

ReportContent buildReport(const Configuration& config, const ReportOptions& o) {
    Configuration yeni;
    Yeni(yeni, o.defaultPassword.isEmpty() ? QString(kFactoryDevicePassword) : o.defaultPassword);
    const ListingOptions lo{o.tenPhones, o.decimalSeparator, o.showPasswords};
    ReportContent c;
    c.title = QStringLiteral("ZN580 Yapılandırma Raporu");
    c.changedOnly = o.changedOnly;
    const QDateTime date = o.date.isValid() ? o.date : QDateTime::currentDateTime();
    c.header = {
        {QStringLiteral("Cihaz"), config.text(Setting::cxcihazisim)},
        {QStringLiteral("Dosya"), o.fileName.isEmpty() ? QStringLiteral("(kaydedilmemiş)") : o.fileName},
        {QStringLiteral("Tarih"), date.toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
        {QStringLiteral("Program"), QStringLiteral("zn580 %1").arg(o.programVersion)},
        {QStringLiteral("Telefon sayısı"), o.tenPhones ? QStringLiteral("10") : QStringLiteral("6")},
        {QStringLiteral("Şifreler"), o.showPasswords ? QStringLiteral("açık") : QStringLiteral("gizli")},
        {QStringLiteral("Gösterilen"), o.changedOnly ? QStringLiteral("yalnız \"Yeni\" değerlerinden farklı olanlar")
                                                     : QStringLiteral("bütün ayarlar")},
    };
    for (const QString& caption : pageOrder()) {
        if (isFormPage(caption)) {
            ReportPage p = formPage(caption, config, yeni, o, lo);
            c.settingsLeftOut += p.leftOut;
            c.pages.append(p);
            continue;
        }
        for (const TableDef& t : tables()) {
            if (t.page != caption) continue;
            ReportPage p = tablePage(t, config, yeni, o, lo);
            c.cellsLeftOut += p.leftOut;
            c.pages.append(p);
        }
    }
    return c;
}

QString idRanges(const QList<int>& ids) {
    QStringList parts;
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        parts << (j == i ? QString::number(ids[i])
                         : QStringLiteral("%1–%2").arg(ids[i]).arg(ids[j]));
        i = j + 1;
    }
    return QStringLiteral("No ") + parts.join(QStringLiteral(", "));
}

QString leftOutSentence(const ReportContent& c) {
    return QStringLiteral("\"Yeni\" değerinde olduğu için %1 ayar ve %2 tablo hücresi gösterilmedi.")
        .arg(count(c.settingsLeftOut), count(c.cellsLeftOut));
}

QString reportHtml(const ReportContent& c) {
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n").arg(esc(c.title));
    h += QStringLiteral(
        "<style>\n"
        "body { font-family: '%1', sans-serif; font-size: 9pt; }\n"
        "h1 { font-size: 15pt; margin-bottom: 6px; }\n"
        "h2 { font-size: 11pt; margin-top: 0px; margin-bottom: 0px; }\n"
        "table { margin-top: 10px; }\n"
        "table.grid { border-collapse: collapse; }\n"
        "th { background-color: #e4e4e4; font-weight: bold; font-size: 8pt; border: 1px solid #999999; }\n"
        "td.cell { font-size: 8pt; border: 1px solid #999999; }\n"
        "th.wide { font-size: 7pt; white-space: nowrap; }\n"
        "td.wide { font-size: 7.5pt; border: 1px solid #999999; white-space: nowrap; }\n"
        "td.h2 { padding-bottom: 3px; }\n"
        "td.label { padding-right: 14px; }\n"
        "p.note { color: #444444; font-style: italic; margin-top: 3px; }\n"
        "</style></head>\n<body>\n").arg(kFont);
    h += QStringLiteral("<h1>%1</h1>\n<table cellspacing=\"0\" cellpadding=\"1\">\n").arg(esc(c.title));
    for (const auto& [key, value] : c.header)
        h += QStringLiteral("<tr><td class=\"label\"><b>%1</b></td><td>%2</td></tr>\n").arg(esc(key), esc(value));
    h += QStringLiteral("</table>\n");
    if (c.changedOnly)
        h += QStringLiteral("<p class=\"note\">%1 Tablolarda boş bırakılan hücreler \"Yeni\" değerindedir.</p>\n")
                 .arg(esc(leftOutSentence(c)));
    for (const ReportPage& p : c.pages) {
        // The page's caption is the first header row of its table: a table that goes on over a page break
        // repeats it there, and a caption never stands alone at the foot of a page.
        const int span = p.isTable ? int(p.columns.size()) : 2;
        const QString heading =
            QStringLiteral("<tr><td colspan=\"%1\" class=\"h2\"><h2>%2</h2></td></tr>").arg(span).arg(esc(p.caption));
        if (!p.isTable) {
            h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">\n<thead>%1</thead>\n").arg(heading);
            for (const ReportRow& r : p.rows)
                h += QStringLiteral("<tr><td class=\"label\">%1</td><td>%2</td></tr>\n")
                         .arg(esc(r.values[0].label), esc(withUnit(r.values[0])));
            h += QStringLiteral("</table>\n");
            if (p.leftOut > 0)
                h += QStringLiteral("<p class=\"note\">\"Yeni\" değerinde olduğu için %1 ayar gösterilmedi.</p>\n")
                         .arg(count(p.leftOut));
            continue;
        }
        if (p.rows.isEmpty()) {
            h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><thead>%1</thead></table>\n").arg(heading);
        } else {
            // A wide table takes the page's width, so that its columns do not break words.
            h += QStringLiteral("<table class=\"grid\" cellspacing=\"0\" cellpadding=\"1\"%1>\n<thead>%2<tr>")
                     .arg(p.columns.size() > 6 ? QStringLiteral(" width=\"100%\"") : QString(), heading);
            // The widest tables (the Modbus alarms' 14 columns) in a smaller letter, their captions a word a
            // line and their cells unbroken, so that A4 holds them without breaking a word.
            const bool wide = p.columns.size() > 11;
            const QString cell = wide ? QStringLiteral("wide") : QStringLiteral("cell");
            for (const QString& col : p.columns)
                h += wide ? QStringLiteral("<th class=\"wide\">%1</th>").arg(esc(col).replace(u' ', QStringLiteral("<br>")))
                          : QStringLiteral("<th>%1</th>").arg(esc(col));
            h += QStringLiteral("</tr></thead>\n");
            for (const ReportRow& r : p.rows) {
                h += QStringLiteral("<tr><td class=\"%1\" align=\"right\">%2</td>").arg(cell, esc(r.place.section(u' ', -1)));
                for (qsizetype i = 0; i < r.values.size(); ++i)
                    h += QStringLiteral("<td class=\"%1\">%2</td>").arg(cell, r.shown[i] ? esc(r.values[i].value) : QString());
                h += QStringLiteral("</tr>\n");
            }
            h += QStringLiteral("</table>\n");
        }
        QStringList notes;
        if (!p.rowsAtYeni.isEmpty()) notes << rowsAtYeniText(p);
        if (c.changedOnly && p.leftOut > 0)
            notes << QStringLiteral("\"Yeni\" değerinde olduğu için %1 hücre gösterilmedi.").arg(count(p.leftOut));
        if (!notes.isEmpty()) h += QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(notes.join(u' ')));
    }
    h += QStringLiteral("</body></html>\n");
    return h;
}

QByteArray reportCsv(const ReportContent& c) {
    QString s = csvLine({QStringLiteral("Sayfa"), QStringLiteral("Yer"), QStringLiteral("Ayar"),
                         QStringLiteral("Değer")});
    for (const ReportPage& p : c.pages) {
        for (const ReportRow& r : p.rows)
            for (qsizetype i = 0; i < r.values.size(); ++i)
                if (r.shown[i]) s += csvLine({p.caption, r.values[i].place, r.values[i].label, withUnit(r.values[i])});
        if (!p.rowsAtYeni.isEmpty())
            s += csvLine({p.caption, idRanges(p.rowsAtYeni), QStringLiteral("\"Yeni\" değerlerindeki satırlar"),
                          QString::number(p.rowsAtYeni.size())});
    }
    if (c.changedOnly) {
        const QString what = QStringLiteral("\"Yeni\" değerinde olduğu için gösterilmeyen");
        s += csvLine({what, QString(), QStringLiteral("ayar"), QString::number(c.settingsLeftOut)});
        s += csvLine({what, QString(), QStringLiteral("tablo hücresi"), QString::number(c.cellsLeftOut)});
    }
    return QByteArray("\xEF\xBB\xBF") + s.toUtf8();
}

namespace {
// The report's font: Liberation Sans, from the system's fonts or, where fontconfig does not list it, from
// the files fonts-liberation2 installs.
QFont reportFont() {
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(kFont)) return true;
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                                 "LiberationSans-BoldItalic.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation2/") +
                                              QLatin1StringView(file));
        return QFontDatabase::families().contains(kFont);
    }();
    Q_UNUSED(loaded);
    QFont f(kFont);
    f.setPointSizeF(9);
    return f;
}
} // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont());
    doc->setMetaInformation(QTextDocument::DocumentTitle, content.title);
    doc->setHtml(reportHtml(content));
    return doc;
}

void printReport(QTextDocument& document, QPagedPaintDevice& device) {
    document.print(&device);
}

QString writeReportPdf(const ReportContent& content, const QString& path) {
    QSaveFile file(path);
    QString error;
    if (!openOut(file, error)) return error;
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 12, 12),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(content.title);
        pdf.setCreator(content.header.size() > 3 ? content.header[3].second : QStringLiteral("zn580"));
        const auto doc = reportDocument(content);
        printReport(*doc, pdf);
    }
    return commit(file);
}

Format formatOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf") return Format::Pdf;
    if (ext == u"html" || ext == u"htm") return Format::Html;
    if (ext == u"csv") return Format::Csv;
    return Format::None;
}

QString saveReport(const ReportContent& content, const QString& path) {
    const Format format = formatOf(path);
    if (format == Format::Pdf) return writeReportPdf(content, path);
    if (format == Format::None)
        return QStringLiteral("%1: rapor biçimi uzantıdan anlaşılmıyor (.pdf, .html ya da .csv)").arg(path);
    QSaveFile file(path);
    QString error;
    if (!openOut(file, error)) return error;
    file.write(format == Format::Html ? reportHtml(content).toUtf8() : reportCsv(content));
    return commit(file);
}

} // namespace zn::report
