// The configuration report's content as text: the CSV and the HTML against expectations built from the
// schema (pages in the window's order, labels, units, lookup descriptions), the rows at "Yeni" counted,
// changed-only and its counts, passwords hidden and shown; the PDF read back with pdftotext and its font
// checked with pdffonts.
#include "config/defaults.h"
#include "config/localeguard.h"
#include "report/report.h"
#include "testhelpers.h"
#include "transfer/compare.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>
#include <optional>

using namespace zn;
using namespace zn::report;
using namespace testhelpers;

namespace {

// A site: a few settings and the cells of three table rows changed from "Yeni".
Configuration site() {
    Configuration c = yeni();
    c.setText(Setting::cxcihazisim, QStringLiteral("Depo Kapısı"));
    c.setText(Setting::cxemail_password, QStringLiteral("gizli;\"şifre\""));
    c.setInteger(Setting::cxcihazpulsesure, 30);
    c.setInteger(Setting::cxmodbus_baud, 9);
    c.setInteger(Setting::cxhataalarm_arama, 7);
    c.setText(Setting::cxtel1, QStringLiteral("05321234567"));
    c.setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Arka Kapı"));
    c.setCell(Table::tgalarm, 6, tgalarm::durum, 2);
    c.setCell(Table::tgalarm, 6, tgalarm::giris, 3);
    c.setCell(Table::tgalarm, 6, tgalarm::metin, QStringLiteral("ÇĞİÖŞÜ çğıöşü"));
    c.setCell(Table::tregister, 0, tregister::carpan, 0.25);
    return c;
}

ReportOptions options(bool changedOnly, bool showPasswords) {
    ReportOptions o;
    o.changedOnly = changedOnly;
    o.showPasswords = showPasswords;
    o.defaultPassword = kPassword;
    o.fileName = QStringLiteral("depo.ini");
    o.date = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    o.programVersion = QStringLiteral("1.2.3");
    return o;
}

// A setting's value as the window shows it, from the schema: a lookup's description, the unit after it.
QString expectedValue(const Configuration& c, const SettingDef& s, bool showPasswords) {
    if (s.id == Setting::cxcihazsifre || s.id == Setting::cxcihazapnsifre || s.id == Setting::cxemail_password)
        if (!showPasswords) return QStringLiteral("********");
    QString v = s.kind == Kind::Lookup ? findItem(s.lookup, c.integer(s.id))->description.toString()
                                       : c.value(s.id).toString();
    if (!s.unit.isEmpty() && !v.isEmpty()) v += u' ' + s.unit.toString();
    return v;
}

QString csvQuoted(const QString& f) {
    if (!f.contains(u';') && !f.contains(u'"')) return f;
    return u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
QString csv(const QStringList& fields) {
    QStringList q;
    for (const QString& f : fields)
        q << csvQuoted(f);
    return q.join(u';');
}

// The three changed rows' cells, in the window's order, as "page;place;caption;value".
QStringList changedRowLines(bool changedOnly) {
    const TableDef& reg = table(Table::tregister);
    const TableDef& in = table(Table::tinputs);
    const TableDef& ga = table(Table::tgalarm);
    QStringList out;
    auto cell = [&](const TableDef& t, const QString& place, int f, const QString& v) {
        out << csv({t.page.toString(), place, t.fields[f].caption.toString(), v});
    };
    // Register 1: only its multiplier differs.
    const QStringList regValues{"Register 1", "0", "1", "Unsigned Integer", "0x03 Read H.Register", "0,25", "0"};
    for (int f = 1; f < int(reg.fields.size()); ++f)
        if (!changedOnly || f == tregister::carpan) cell(reg, QStringLiteral("No 1"), f, regValues[f - 1]);
    cell(in, QStringLiteral("Giriş No 3"), tinputs::isim, QStringLiteral("Arka Kapı"));
    // Input alarm 7: state, input (shown by its name) and text differ.
    const QStringList gaValues{"Aktif Alarm", "Arka Kapı", "5", "60", "0", "Hiçbiri", "Hiçbiri", "Hiçbiri",
                               "ÇĞİÖŞÜ çğıöşü", "Hayır"};
    for (int f = 1; f < int(ga.fields.size()); ++f)
        if (!changedOnly || f == tgalarm::durum || f == tgalarm::giris || f == tgalarm::metin)
            cell(ga, QStringLiteral("No 7"), f, gaValues[f - 1]);
    return out;
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { m_locale.emplace(DefaultLocale::turkish()); }
    void cleanupTestCase() { m_locale.reset(); }
    void csvLines_data();
    void csvLines();
    void csvFieldsAreQuotedAndTheFileStartsWithAMark();
    void htmlFollowsTheWindow_data();
    void htmlFollowsTheWindow();
    void rowsAtYeniAreCountedInRanges_data();
    void rowsAtYeniAreCountedInRanges();
    void pdfReadsBackWithItsTurkishLetters_data();
    void pdfReadsBackWithItsTurkishLetters();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();

  private:
    std::optional<DefaultLocale> m_locale;
};

void TestReport::csvLines_data() {
    QTest::addColumn<bool>("changedOnly");
    QTest::addColumn<bool>("showPasswords");
    QTest::newRow("full, passwords hidden") << false << false;
    QTest::newRow("full, passwords shown") << false << true;
    QTest::newRow("changed only, passwords hidden") << true << false;
    QTest::newRow("changed only, passwords shown") << true << true;
}

void TestReport::csvLines() {
    QFETCH(bool, changedOnly);
    QFETCH(bool, showPasswords);
    const Configuration c = site();
    const Configuration y = yeni();
    ReportOptions o = options(changedOnly, showPasswords);
    o.decimalSeparator = u',';
    const QByteArray bytes = reportCsv(buildReport(c, o));
    const QStringList lines = QString::fromUtf8(bytes.sliced(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

    // Built from the schema: the settings page by page in the window's order, each table's changed rows
    // where its page stands, then its rows at "Yeni".
    QStringList expected{"Sayfa;Yer;Ayar;Değer"};
    const QStringList rows = changedRowLines(changedOnly);
    int settingsLeftOut = 0;
    for (const QString& page : pageOrder()) {
        for (const SettingDef& s : settings()) {
            if (s.page != page) continue;
            if (changedOnly && c.value(s.id) == y.value(s.id)) {
                ++settingsLeftOut;
                continue;
            }
            expected << csv({page, QString(), s.label.toString(), expectedValue(c, s, showPasswords)});
        }
        for (const QString& r : rows)
            if (r.startsWith(page + u';')) expected << r;
        const QString atYeni = QStringLiteral("\"\"\"Yeni\"\" değerlerindeki satırlar\"");
        if (page == u"Modbus Register") expected << page + QStringLiteral(";No 2–8;") + atYeni + QStringLiteral(";7");
        if (page == u"Giriş İsimleri")
            expected << page + QStringLiteral(";No 1–2, 4–24;") + atYeni + QStringLiteral(";23");
        if (page == u"Giriş Alarmları")
            expected << page + QStringLiteral(";No 1–6, 8–40;") + atYeni + QStringLiteral(";39");
        if (page == u"Modbus Alarm") expected << page + QStringLiteral(";No 1–20;") + atYeni + QStringLiteral(";20");
        if (page == u"Senaryolar") expected << page + QStringLiteral(";No 1–128;") + atYeni + QStringLiteral(";128");
    }
    if (changedOnly) {
        int cells = 0;
        for (const TableDef& t : tables())
            cells += t.rows * (int(t.fields.size()) - 1);
        const QString what = QStringLiteral("\"\"\"Yeni\"\" değerinde olduğu için gösterilmeyen\"");
        QCOMPARE(settingsLeftOut, kSettingCount - 6);
        expected << what + QStringLiteral(";;ayar;%1").arg(settingsLeftOut);
        expected << what + QStringLiteral(";;tablo hücresi;%1").arg(cells - 1 - 1 - 3);
    }
    QCOMPARE(lines, expected);
}

void TestReport::csvFieldsAreQuotedAndTheFileStartsWithAMark() {
    const QByteArray bytes = reportCsv(buildReport(site(), options(true, true)));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("\r\n"));
    // A value holding ";" and quotes is one field in quotes, its quotes doubled.
    QVERIFY(QString::fromUtf8(bytes).contains(
        QStringLiteral("Email Ayarları;;Password;\"gizli;\"\"şifre\"\"\"\r\n")));
}

void TestReport::htmlFollowsTheWindow_data() {
    csvLines_data();
}

void TestReport::htmlFollowsTheWindow() {
    QFETCH(bool, changedOnly);
    QFETCH(bool, showPasswords);
    const Configuration c = site();
    const Configuration y = yeni();
    const ReportContent content = buildReport(c, options(changedOnly, showPasswords));
    const QString html = reportHtml(content);
    // The header.
    for (const char* line : {"<td class=\"label\"><b>Cihaz</b></td><td>Depo Kapısı</td>",
                             "<td class=\"label\"><b>Dosya</b></td><td>depo.ini</td>",
                             "<td class=\"label\"><b>Tarih</b></td><td>04.03.2026 09:05</td>",
                             "<td class=\"label\"><b>Program</b></td><td>zn580 1.2.3</td>"})
        QVERIFY2(html.contains(QString::fromUtf8(line)), line);
    // Every page's caption, in the window's order.
    qsizetype at = 0;
    for (const QString& page : pageOrder()) {
        const qsizetype next = html.indexOf(QStringLiteral("<h2>%1</h2>").arg(page.toHtmlEscaped()), at);
        QVERIFY2(next > at, qPrintable(page));
        at = next;
    }
    // Every setting as a row of label and value, or left out at "Yeni".
    for (const SettingDef& s : settings()) {
        const QString row = QStringLiteral("<td class=\"label\">%1</td><td>%2</td>")
                                .arg(s.label.toString().toHtmlEscaped(), expectedValue(c, s, showPasswords).toHtmlEscaped());
        const bool shown = !changedOnly || c.value(s.id) != y.value(s.id);
        QVERIFY2(html.contains(row) == shown, qPrintable(row));
    }
    QCOMPARE(html.contains(QStringLiteral("gizli;&quot;şifre&quot;")), showPasswords);
    // A table's captions repeat on every page it runs over.
    QVERIFY(html.contains(QStringLiteral("<thead>")));
    QCOMPARE(html.contains(QString::fromUtf8("\"Yeni\" değerinde olduğu için 42 ayar ve 1.247 tablo hücresi gösterilmedi.")
                               .toHtmlEscaped()),
             changedOnly);
    // The whole of it as QTextDocument takes it (as the print preview will): the letters survive.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    QVERIFY(text.contains(QStringLiteral("ÇĞİÖŞÜ çğıöşü")));
    QVERIFY(text.contains(QStringLiteral("ZN580 Yapılandırma Raporu")));
}

void TestReport::rowsAtYeniAreCountedInRanges_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QList<int>{4} << "No 4";
    QTest::newRow("a run") << QList<int>{1, 2, 3} << "No 1–3";
    QTest::newRow("runs and single rows") << QList<int>{1, 3, 4, 5, 8, 10, 11} << "No 1, 3–5, 8, 10–11";
}

void TestReport::rowsAtYeniAreCountedInRanges() {
    QFETCH(QList<int>, ids);
    QFETCH(QString, text);
    QCOMPARE(idRanges(ids), text);
}

void TestReport::pdfReadsBackWithItsTurkishLetters_data() {
    csvLines_data();
}

void TestReport::pdfReadsBackWithItsTurkishLetters() {
    QFETCH(bool, changedOnly);
    QFETCH(bool, showPasswords);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdftotext.isEmpty() || pdffonts.isEmpty()) QFAIL("poppler-utils is missing: scripts/deps.sh installs it");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
    QCOMPARE(writeReportPdf(buildReport(site(), options(changedOnly, showPasswords)), path), QString());
    const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(!text.isEmpty());
    for (const char* s : {"ZN580 Yapılandırma Raporu", "Depo Kapısı", "04.03.2026 09:05", "zn580 1.2.3",
                          "Giriş Alarmları", "ÇĞİÖŞÜ çğıöşü", "Arka Kapı", "Aktif Alarm", "Pulse Süre", "30 sn",
                          "115200", "No 1–6, 8–40"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QCOMPARE(text.contains(QStringLiteral("gizli;\"şifre\"")), showPasswords);
    QCOMPARE(text.contains(QStringLiteral("********")), !showPasswords);
    QCOMPARE(text.contains(QStringLiteral("1.247 tablo hücresi gösterilmedi")), changedOnly);
    // A setting at its "Yeni" value: shown in full, left out with changed-only.
    QCOMPARE(text.contains(QStringLiteral("Tarama Peryodu")), !changedOnly);
    // The font travels with the file.
    const QString fonts = run(pdffonts, {path});
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
    for (const QString& line : fonts.split(u'\n').mid(2, -1))
        if (!line.isEmpty()) QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
}

void TestReport::formatFollowsTheExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("pdf") << "a.pdf" << int(Format::Pdf);
    QTest::newRow("PDF in capitals") << "dir.x/A.PDF" << int(Format::Pdf);
    QTest::newRow("html") << "a.html" << int(Format::Html);
    QTest::newRow("htm") << "a.htm" << int(Format::Html);
    QTest::newRow("csv") << "a.csv" << int(Format::Csv);
    QTest::newRow("none") << "a.txt" << int(Format::None);
    QTest::newRow("no extension") << "pdf" << int(Format::None);
}

void TestReport::formatFollowsTheExtension() {
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(int(formatOf(path)), format);
    if (format != int(Format::None)) return;
    QTemporaryDir dir;
    QVERIFY(!saveReport(buildReport(site(), options(false, false)), dir.filePath(path)).isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(path)));
}

std::unique_ptr<QObject> makeReportTests() {
    return std::make_unique<TestReport>();
}

#include "tst_report.moc"
