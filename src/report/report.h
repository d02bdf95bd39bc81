#pragma once
// The configuration report: what a technician hands a customer or files with a site. A header (the unit's
// name, the file, the date, the program's version), then every page in the window's order with its
// settings as the window shows them (label, value and unit, a lookup's description), the tables as tables
// of the rows in use; rows at their "Yeni" values are counted, not printed. Built once as content and
// given as HTML or CSV, or laid out on A4 pages (laidOutReport) that the print preview and the PDF paint
// alike. The report of a configuration from an incomplete read opens with "EKSİK OKUMA" and the settings
// that failed, by page; a value that was not read shows as "OKUNAMADI".
#include "config/configuration.h"
#include "configfile/incompletemark.h"
#include "transfer/listing.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include <optional>

class QPagedPaintDevice;
class QPageLayout;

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
    std::optional<IncompleteMark> incomplete; // the mark of a configuration from an incomplete read
    // The header block of the document handed over, and the names under the signatures; empty ones are
    // left out.
    QString company;
    QString technician;
    QString customer;
    QString site;
};

// What a value that the read did not give stands as.
inline constexpr char16_t kUnreadValue[] = u"OKUNAMADI";

// One setting of a form page, or one row of a table.
struct ReportRow {
    QString place;             // a table row: "No 3"
    QList<ListedValue> values; // a form page: one; a table row: one per column shown (see ReportPage)
    QList<bool> shown;         // per value: false for a cell left out (changed-only)
    QList<bool> unread;        // per value: the read did not give it (shown as kUnreadValue)
};

struct ReportPage {
    QString caption;
    bool isTable = false;
    QStringList columns; // a table's captions, the row's number first; columns with nothing shown
                         // in changed-only are left out
    QList<int> fields;   // the table fields of the columns (after the number)
    QList<ReportRow> rows;
    QList<int> rowsAtYeni; // ids of the rows left out because they hold their "Yeni" values
    int leftOut = 0;       // changed-only: settings or cells at their "Yeni" value left out
};

struct ReportContent {
    QString title; // "ZN580 Yapılandırma Raporu"
    // "Firma", "Teknisyen", "Müşteri", "Yer" (those given), then "Cihaz", "Dosya", "Tarih", "Program", ...
    QList<std::pair<QString, QString>> header;
    QList<ReportPage> pages;
    int settingsLeftOut = 0; // changed-only: counted over all pages
    int cellsLeftOut = 0;
    bool changedOnly = false;
    bool passwordsShown = false;                     // a file of it is for its owner's eyes only
    QString unitName;                                // the unit's name, on every page
    QString incompleteHeadline;                      // "EKSİK OKUMA: ..."; empty for a whole configuration
    QList<std::pair<QString, QString>> unreadByPage; // page, what failed on it ("Cihaz Şifresi, APN")
    QString technician;                              // the names under the signature block
    QString customer;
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
// quotes when it holds ";", a quote or a line break (a quote doubled), CR LF line ends. A field that a
// spreadsheet would take as a formula (it begins with "=", "+", "-", "@", a tab or a CR) begins with an
// apostrophe, except a plain negative number.
QByteArray reportCsv(const ReportContent& content);
// One field as reportCsv writes it.
QString csvField(const QString& text);

// The A4 page the report is laid out on: its size and margins (as the preview's printer and the PDF have
// them).
QPageLayout reportPageLayout();

// The report laid out on pages once, independent of the device it is painted on: the preview and the PDF
// show the same pages. Every page carries the unit's name and "n / N"; a table's header row repeats on each
// page it goes on to, no row is split, a heading stands with what follows it, and the last page holds the
// signatures ("İmza", "Tarih") of the technician and the customer. Needs a QGuiApplication.
class LaidOutReport {
  public:
    struct Item;
    explicit LaidOutReport(const ReportContent& content);
    ~LaidOutReport();
    LaidOutReport(LaidOutReport&&) noexcept;
    LaidOutReport& operator=(LaidOutReport&&) noexcept;
    int pageCount() const;
    // Paints every page on device (a QPrinter from the preview, a QPdfWriter), a new page between them.
    void paint(QPagedPaintDevice& device) const;

  private:
    QList<QList<Item>> m_pages;
    QString m_unitName;
    QString m_title;
};

// The report as PDF bytes.
QByteArray reportPdf(const ReportContent& content);
// Writes the report as a PDF file through the safe save (see saveReport); empty text on success, else the
// error.
QString writeReportPdf(const ReportContent& content, const QString& path);

enum class Format { None, Pdf, Html, Csv };
// The form a file name's extension chooses (".pdf", ".html"/".htm", ".csv", in any case).
Format formatOf(const QString& path);
// Writes the report in the form path's extension chooses through the save configurations go through
// (atomic, the end of the write checked, planted links refused); a report that shows passwords is readable
// by its owner only. Empty text on success, else the error with the system's reason.
QString saveReport(const ReportContent& content, const QString& path);

} // namespace zn::report
