// The report of a full configuration (every table row in use, so that every row is printed): building its
// content, HTML, CSV and the A4 PDF, each the median of several runs, the PDF's pages and size, the PDF's
// time against the HTML's (the HTML built and saved, the PDF laid out, drawn and saved: median of 3), what a
// preview's redraw costs after a choice changed (content, layout and painting of every page), and the
// memory the process grew by while drawing it. Then the find field's search per keystroke: a query typed
// one letter at a time, searched on a finder that holds the configuration, and searched after taking the
// configuration again (as after an edit). Prints figures; asserts nothing.
#include "common/timing.h"
#include "config/defaults.h"
#include "report/report.h"
#include "transfer/find.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace zn;

namespace {

// Every setting and cell away from "Yeni": the longest report there is.
Configuration full() {
    Configuration c;
    Yeni(c, QStringLiteral("5830926"));
    c.setText(Setting::cxcihazisim, QStringLiteral("Depo Kapısı"));
    for (int n = 0; n < 10; ++n)
        c.setText(Setting(int(Setting::cxtel1) + n), QStringLiteral("+9053212345%1").arg(n));
    for (Setting s : {Setting::cxemail1, Setting::cxemail2, Setting::cxemail3})
        c.setText(s, QStringLiteral("alarm@example.com,").repeated(20));
    for (const TableDef& t : tables())
        for (int row = 0; row < c.rowCount(t.id); ++row)
            for (int f = 1; f < int(t.fields.size()); ++f) {
                const FieldDef& d = t.fields[f];
                if (d.kind == Kind::Text)
                    c.setCell(t.id, row, f, QStringLiteral("Şişe ığdır %1").arg(row + 1));
                else if (d.kind == Kind::Real)
                    c.setCell(t.id, row, f, 1234.5678 + row);
                else if (d.kind == Kind::Integer && !d.referencesTable)
                    c.setCell(t.id, row, f, std::max(d.min, 1) + 1);
                else if (d.kind == Kind::Lookup)
                    c.setCell(t.id, row, f, lookup(d.lookup).items.back().value);
            }
    return c;
}

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Configuration config = full();
    report::ReportOptions o;
    o.defaultPassword = QStringLiteral("5830926");
    o.fileName = QStringLiteral("depo.ini");
    o.programVersion = QStringLiteral("bench");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));

    std::printf("Report of a full configuration (every row in use)\n");
    const long rssStart = maxRssKb();
    report::ReportContent content;
    const double build = bench::medianMs(21, [&] { content = report::buildReport(config, o); });
    QString html;
    const double htmlMs = bench::medianMs(21, [&] { html = report::reportHtml(content); });
    QByteArray csv;
    const double csvMs = bench::medianMs(21, [&] { csv = report::reportCsv(content); });
    const double layoutMs = bench::medianMs(7, [&] { report::LaidOutReport laid(content); });
    const long rssBeforePdf = maxRssKb();
    const double pdfFirst = bench::medianMs(1, [&] { report::writeReportPdf(content, pdf); });
    const double pdfMs = bench::medianMs(7, [&] { report::writeReportPdf(content, pdf); });
    const long rssAfterPdf = maxRssKb();
    // The two saved side by side, as zn580ctl report saves them: median of 3 each.
    const QString htmlFile = dir.filePath(QStringLiteral("r.html"));
    const double htmlSaved = bench::medianMs(3, [&] { report::saveReport(content, htmlFile); });
    const double pdfSaved = bench::medianMs(3, [&] { report::saveReport(content, pdf); });
    // What the preview does after a choice changed: the content again, its layout, every page painted.
    int pages = 0;
    const double redraw = bench::medianMs(3, [&] {
        const report::ReportContent again = report::buildReport(config, o);
        const report::LaidOutReport laid(again);
        pages = laid.pageCount();
        QByteArray bytes;
        QBuffer sink(&bytes);
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        writer.setPageLayout(report::reportPageLayout());
        laid.paint(writer);
    });
    std::printf("  content (listing and \"Yeni\" comparison): %8.2f ms   median of 21\n", build);
    std::printf("  HTML:                                     %8.2f ms   %lld KB\n", htmlMs,
                static_cast<long long>(html.toUtf8().size() / 1024));
    std::printf("  CSV:                                      %8.2f ms   %lld KB, %lld lines\n", csvMs,
                static_cast<long long>(csv.size() / 1024), static_cast<long long>(csv.count('\n')));
    std::printf("  PDF (layout, drawing, file):              %8.2f ms   median of 7 (first: %.2f ms, fonts "
                "loaded); %lld KB, %d pages\n",
                pdfMs, pdfFirst, static_cast<long long>(QFileInfo(pdf).size() / 1024), pages);
    std::printf("    of which the layout over A4 pages:      %8.2f ms   median of 7\n", layoutMs);
    std::printf("  saved: HTML %.2f ms, PDF %.2f ms (median of 3): PDF / HTML = %.1f   goal at most 5\n",
                htmlSaved, pdfSaved, pdfSaved / htmlSaved);
    std::printf("  preview redraw after a change (content, layout, %d pages painted): %.2f ms   goal under "
                "300 ms\n",
                pages, redraw);
    std::printf("  peak memory (max RSS): %.1f MB at start, %.1f MB before the PDF, %.1f MB after: the PDF "
                "adds %.1f MB\n",
                rssStart / 1024.0, rssBeforePdf / 1024.0, rssAfterPdf / 1024.0,
                (rssAfterPdf - rssBeforePdf) / 1024.0);

    std::printf(
        "\nFind per keystroke over all %lld settings and cells (each query typed a letter at a time)\n",
        static_cast<long long>(listConfiguration(config).size()));
    const QStringList queries{QStringLiteral("kapi tekrar"), QStringLiteral("bekleme"),
                              QStringLiteral("1342"), QStringLiteral("sisa igdir 12"),
                              QStringLiteral("zzzz")};
    SettingFinder finder(config);
    QList<double> kept, retaken;
    qsizetype found = 0;
    for (const QString& q : queries)
        for (qsizetype n = 1; n <= q.size(); ++n) {
            const QString typed = q.left(n);
            kept.append(bench::medianMs(5, [&] { found += finder.find(typed).size(); }));
            retaken.append(bench::medianMs(5, [&] {
                finder.reset(config);
                found += finder.find(typed).size();
            }));
        }
    std::sort(kept.begin(), kept.end());
    std::sort(retaken.begin(), retaken.end());
    std::printf(
        "  finder holding the configuration: median %.3f ms, slowest %.3f ms a keystroke (%lld keystrokes)\n",
        kept[kept.size() / 2], kept.back(), static_cast<long long>(kept.size()));
    std::printf("  configuration taken again first:   median %.3f ms, slowest %.3f ms a keystroke   goal "
                "under 10 ms\n",
                retaken[retaken.size() / 2], retaken.back());
    std::printf("  (%lld matches in all)\n", static_cast<long long>(found));
    return 0;
}
