#pragma once
// The configuration report: what a technician hands a customer or files with a site. A header (the unit's
// name, the file, the date, the program's version), then every page in the window's order with its
// settings as the window shows them (label, value and unit, a lookup's description), the tables as tables
// of the rows in use; rows at their "Yeni" values are counted, not printed. Built once as content and
// given as HTML (for QTextDocument, the print preview and PDF) or as CSV.
#include "config/configuration.h"
#include "transfer/listing.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class QTextDocument;
class QPagedPaintDevice;

namespace zn::report {

struct ReportOptions {
    bool changedOnly = false;   // leave out every setting and cell at its "Yeni" value, and count them
    bool showPasswords = false; // otherwise passwords show as asterisks
    bool tenPhones = true;      // the ten-phone option: the phone lists, and phones 7 to 10 shown
    QString defaultPassword;    // the device password "Yeni" gives (the program settings' cihazsifre)
    QString fileName;           // the configuration's file, as the header names it; empty: not saved
    QDateTime date;             // when the report was made; invalid: now
    QString programVersion;
    QChar decimalSeparator = u'.';
};

// One setting of a form page, or one row of a table.
struct ReportRow {
    QString place;          // a table row: "No 3"
    QList<ListedValue> values; // a form page: one; a table row: one per column shown (see ReportPage)
    QList<bool> shown;      // per value: false for a cell left out (changed-only)
};

struct ReportPage {
    QString caption;
    bool isTable = false;
    QStringList columns;        // a table's captions, the row's number first; columns with nothing shown
                                // in changed-only are left out
    QList<int> fields;          // the table fields of the columns (after the number)
    QList<ReportRow> rows;
    QList<int> rowsAtYeni;      // ids of the rows left out because they hold their "Yeni" values
    int leftOut = 0;            // changed-only: settings or cells at their "Yeni" value left out
};

struct ReportContent {
    QString title;                        // "ZN580 Yapılandırma Raporu"
    QList<std::pair<QString, QString>> header; // "Cihaz", "Dosya", "Tarih", "Program", ...
    QList<ReportPage> pages;
    int settingsLeftOut = 0; // changed-only: counted over all pages
    int cellsLeftOut = 0;
    bool changedOnly = false;
};

ReportContent buildReport(const Configuration& config, const ReportOptions& options);

// "No 5–8, 11, 13–40": ids in ranges.
QString idRanges(const QList<int>& ids);
// The sentence that says what changed-only left out: "Yeni değerinde olduğu için 40 ayar ve 1.402 tablo
// hücresi gösterilmedi."
QString leftOutSentence(const ReportContent& content);

QString reportHtml(const ReportContent& content);
// One line per setting or cell: page; place; label; value (a table's rows at "Yeni" in one line each
// page), after a line of column names; UTF-8 with a byte-order mark, ";" between fields, each field in
// quotes when it holds ";", a quote or a line break (a quote doubled), CR LF line ends.
QByteArray reportCsv(const ReportContent& content);

// The report as a document to print or preview: A4 pages, the embedded font (Liberation Sans where it is
// installed), table headers repeated on each page. Needs a QGuiApplication.
std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content);
// Prints the document on device (a QPrinter from the preview, a QPdfWriter), page numbers at the foot.
void printReport(QTextDocument& document, QPagedPaintDevice& device);
// Writes the report as a PDF file; empty text on success, else the error.
QString writeReportPdf(const ReportContent& content, const QString& path);

enum class Format { None, Pdf, Html, Csv };
// The form a file name's extension chooses (".pdf", ".html"/".htm", ".csv", in any case).
Format formatOf(const QString& path);
// Writes the report in the form path's extension chooses (atomic); empty text on success, else the error.
QString saveReport(const ReportContent& content, const QString& path);

} // namespace zn::report
