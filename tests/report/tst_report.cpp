// The configuration report's content as text: the CSV and the HTML against expectations built from the
// schema (pages in the window's order, labels, units, lookup descriptions), the rows at "Yeni" counted,
// changed-only and its counts, passwords hidden and shown; the PDF read back with pdftotext and its font
// checked with pdffonts.
#include "config/defaults.h"
#include "config/localeguard.h"
#include "report/report.h"
#include "testhelpers.h"
#include "transfer/compare.h"
#include "transfer/sequences.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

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
    if (s.id == Setting::cxcihazsifre || s.id == Setting::cxcihazapnsifre ||
        s.id == Setting::cxemail_password)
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
        out << csv({pageCaption(t.page), place, t.fields[f].caption.toString(), v});
    };
    // Register 1: only its multiplier differs.
    const QStringList regValues{"Register 1",           "0",    "1", "Unsigned Integer",
                                "0x03 Read H.Register", "0,25", "0"};
    for (int f = 1; f < int(reg.fields.size()); ++f)
        if (!changedOnly || f == tregister::carpan) cell(reg, QStringLiteral("No 1"), f, regValues[f - 1]);
    cell(in, QStringLiteral("Giriş No 3"), tinputs::isim, QStringLiteral("Arka Kapı"));
    // Input alarm 7: state, input (shown by its name) and text differ.
    const QStringList gaValues{"Aktif Alarm", "Arka Kapı",     "5",    "60", "0", "Hiçbiri", "Hiçbiri",
                               "Hiçbiri",     "ÇĞİÖŞÜ çğıöşü", "Hayır"};
    for (int f = 1; f < int(ga.fields.size()); ++f)
        if (!changedOnly || f == tgalarm::durum || f == tgalarm::giris || f == tgalarm::metin)
            cell(ga, QStringLiteral("No 7"), f, gaValues[f - 1]);
    return out;
}

// The settings still at their "Yeni" value that changed-only lists all the same: the passwords.
int secretsAtYeni(const Configuration& c) {
    const Configuration y = yeni();
    int n = 0;
    for (const SettingDef& s : settings())
        if (s.secret && c.value(s.id) == y.value(s.id)) ++n;
    return n;
}

// The parameter a read asks for the setting, or for a table's cell.
int parameterOf(const Configuration& c, Setting s) {
    for (const TransferItem& item : readItems(c, true))
        if (item.setting == s) return item.parameter;
    return -1;
}
int parameterOf(const Configuration& c, Table t, int row, int field) {
    for (const TransferItem& item : readItems(c, true))
        if (item.table == t && item.row == row && item.field == field) return item.parameter;
    return -1;
}

// While it lives no file this process writes grows past bytes. SIGXFSZ is left as it is: a save that did
// not hold it back would end the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) qFatal("cannot limit the file size");
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_previous{};
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text a saved report holds: the file itself, or what pdftotext reads from a PDF (nothing without it).
QString savedText(const QString& path) {
    if (formatOf(path) != Format::Pdf) return QString::fromUtf8(readFile(path));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    return pdftotext.isEmpty() ? QString() : run(pdftotext, {path, QStringLiteral("-")});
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
    void incompleteConfigurationSaysSoAtTheTop_data();
    void incompleteConfigurationSaysSoAtTheTop();
    void changedOnlyListsThePasswords();
    void changedOnlyLeavesTheSameCellsOutInEveryFormat_data();
    void changedOnlyLeavesTheSameCellsOutInEveryFormat();
    void formulaLikeCsvFieldsAreData_data();
    void formulaLikeCsvFieldsAreData();
    void failedSaveLeavesTheOldReport_data();
    void failedSaveLeavesTheOldReport();
    void reportWithPasswordsIsForItsOwnerOnly_data();
    void reportWithPasswordsIsForItsOwnerOnly();
    void everyPageNamesTheUnitAndTheLastHasSignatures_data();
    void everyPageNamesTheUnitAndTheLastHasSignatures();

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
    const QStringList lines =
        QString::fromUtf8(bytes.sliced(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

    // Built from the schema: the settings page by page in the window's order, each table's changed rows
    // where its page stands, then its rows at "Yeni".
    QStringList expected{"Sayfa;Yer;Ayar;Değer"};
    const QStringList rows = changedRowLines(changedOnly);
    int settingsLeftOut = 0;
    for (const QString& page : pageOrder()) {
        for (const SettingDef& s : settings()) {
            if (pageCaption(s.page) != page) continue;
            if (changedOnly && c.value(s.id) == y.value(s.id) && !s.secret) {
                ++settingsLeftOut;
                continue;
            }
            expected << csv({page, QString(), s.label.toString(), expectedValue(c, s, showPasswords)});
        }
        for (const QString& r : rows)
            if (r.startsWith(page + u';')) expected << r;
        const QString atYeni = QStringLiteral("\"\"\"Yeni\"\" değerlerindeki satırlar\"");
        if (page == u"Modbus Register")
            expected << page + QStringLiteral(";No 2–8;") + atYeni + QStringLiteral(";7");
        if (page == u"Giriş İsimleri")
            expected << page + QStringLiteral(";No 1–2, 4–24;") + atYeni + QStringLiteral(";23");
        if (page == u"Giriş Alarmları")
            expected << page + QStringLiteral(";No 1–6, 8–40;") + atYeni + QStringLiteral(";39");
        if (page == u"Modbus Alarm")
            expected << page + QStringLiteral(";No 1–20;") + atYeni + QStringLiteral(";20");
        if (page == u"Senaryolar")
            expected << page + QStringLiteral(";No 1–128;") + atYeni + QStringLiteral(";128");
    }
    if (changedOnly) {
        int cells = 0;
        for (const TableDef& t : tables())
            cells += t.rows * (int(t.fields.size()) - 1);
        const QString what = QStringLiteral("\"\"\"Yeni\"\" değerinde olduğu için gösterilmeyen\"");
        QCOMPARE(settingsLeftOut, kSettingCount - 6 - secretsAtYeni(c));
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
        const QString row =
            QStringLiteral("<td class=\"label\">%1</td><td>%2</td>")
                .arg(s.label.toString().toHtmlEscaped(), expectedValue(c, s, showPasswords).toHtmlEscaped());
        const bool shown = !changedOnly || c.value(s.id) != y.value(s.id) || s.secret;
        QVERIFY2(html.contains(row) == shown, qPrintable(row));
    }
    QCOMPARE(html.contains(QStringLiteral("gizli;&quot;şifre&quot;")), showPasswords);
    // A table's captions repeat on every page it runs over.
    QVERIFY(html.contains(QStringLiteral("<thead>")));
    QCOMPARE(html.contains(
                 QStringLiteral("\"Yeni\" değerinde olduğu için %1 ayar ve 1.247 tablo hücresi gösterilmedi.")
                     .arg(kSettingCount - 6 - secretsAtYeni(c))
                     .toHtmlEscaped()),
             changedOnly);
    // The place to sign.
    QVERIFY(html.contains(QStringLiteral("<h2>İmza</h2>")));
    // The whole of it as a browser's HTML: the letters survive.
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
    if (pdftotext.isEmpty() || pdffonts.isEmpty())
        QFAIL("poppler-utils is missing: scripts/deps.sh installs it");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
    QCOMPARE(writeReportPdf(buildReport(site(), options(changedOnly, showPasswords)), path), QString());
    const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(!text.isEmpty());
    for (const char* s :
         {"ZN580 Yapılandırma Raporu", "Depo Kapısı", "04.03.2026 09:05", "zn580 1.2.3", "Giriş Alarmları",
          "ÇĞİÖŞÜ çğıöşü", "Arka Kapı", "Aktif Alarm", "Pulse Süre", "30 sn", "115200", "No 1–6, 8–40"})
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

void TestReport::incompleteConfigurationSaysSoAtTheTop_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>(
        "failedOnPage"); // how the failed settings of a page are named: %1 page, %2 what
    QTest::newRow("csv") << "r.csv"
                         << "%1;;Okunamayan;%2";
    QTest::newRow("html") << "r.html"
                          << "<li><b>%1</b>: %2</li>";
    QTest::newRow("pdf") << "r.pdf"
                         << "%1: %2";
}

// The report of a configuration from a read with failures opens with what was read of what and the failed
// settings by page; a failed password is not asterisks, a failed table row not one of the rows at "Yeni".
void TestReport::incompleteConfigurationSaysSoAtTheTop() {
    QFETCH(QString, file);
    QFETCH(QString, failedOnPage);
    Configuration c = site();
    IncompleteMark mark;
    mark.read = 1234;
    mark.total = 1301;
    // The e-mail password and every cell of input 11 (a row at "Yeni") were not read.
    mark.unread << parameterOf(c, Setting::cxemail_password);
    for (int f = 1; f < int(table(Table::tinputs).fields.size()); ++f)
        mark.unread << parameterOf(c, Table::tinputs, 10, f);
    QVERIFY(!mark.unread.contains(-1));
    std::sort(mark.unread.begin(), mark.unread.end());
    ReportOptions o = options(true, false);
    o.incomplete = mark;
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QCOMPARE(saveReport(buildReport(c, o), path), QString());
    const QString text = savedText(path);
    QVERIFY2(!text.isEmpty(),
             "the report reads empty (a PDF needs poppler-utils: scripts/deps.sh installs it)");
    const QString headline = QStringLiteral("EKSİK OKUMA: 1.234 / 1.301 parametre okundu");
    QVERIFY2(text.contains(headline), qPrintable(text.left(400)));
    // Before any page of the configuration.
    QVERIFY(text.indexOf(headline) < text.indexOf(QStringLiteral("Cihaz Ayarları")));
    QVERIFY(text.indexOf(headline) < text.indexOf(QStringLiteral("Email Ayarları")));
    const QString label = setting(Setting::cxemail_password).label.toString();
    QVERIFY2(text.contains(failedOnPage.arg(QStringLiteral("Email Ayarları"), label)),
             qPrintable(text.left(800)));
    QVERIFY(text.contains(failedOnPage.arg(QStringLiteral("Giriş İsimleri"), QStringLiteral("satır No 11"))));
    QVERIFY(text.contains(QStringLiteral("OKUNAMADI")));
    // Input 11 is not counted with the rows at "Yeni".
    QVERIFY(!text.contains(QStringLiteral("No 1–2, 4–24")));
    QVERIFY(text.contains(QStringLiteral("No 1–2, 4–10, 12–24")));
    if (formatOf(path) == Format::Csv) {
        QVERIFY(readFile(path).startsWith("\xEF\xBB\xBF" + headline.toUtf8() + "\r\n"));
        QVERIFY(text.contains(QStringLiteral("Email Ayarları;;%1;OKUNAMADI\r\n").arg(label)));
    }
}

// "Yalnız değişenler" lists every password, masked: leaving out the one at its "Yeni" value would say that
// the factory password is still set.
void TestReport::changedOnlyListsThePasswords() {
    const Configuration c = site();
    const QString text = QString::fromUtf8(reportCsv(buildReport(c, options(true, false))));
    QVERIFY(secretsAtYeni(c) > 0);
    for (const SettingDef& s : settings())
        if (s.secret)
            QVERIFY2(text.contains(QStringLiteral(";;%1;********\r\n").arg(s.label.toString())),
                     qPrintable(s.label.toString()));
}

void TestReport::changedOnlyLeavesTheSameCellsOutInEveryFormat_data() {
    failedSaveLeavesTheOldReport_data();
}

// Register 1 differs from "Yeni" in its multiplier only, register 2 in its name only: both columns stand,
// and each row's other cell is left empty in every format (the CSV has no line for it).
void TestReport::changedOnlyLeavesTheSameCellsOutInEveryFormat() {
    QFETCH(QString, file);
    Configuration c = site();
    QVERIFY(c.setCell(Table::tregister, 1, tregister::isim, QStringLiteral("Pompa")).isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QCOMPARE(saveReport(buildReport(c, options(true, false)), path), QString());
    const QString text = savedText(path);
    QVERIFY2(!text.isEmpty(),
             "the report reads empty (a PDF needs poppler-utils: scripts/deps.sh installs it)");
    QVERIFY2(text.contains(QStringLiteral("Pompa")), qPrintable(text.left(400)));
    // Register 1's name is its "Yeni" value.
    QVERIFY2(!text.contains(QStringLiteral("Register 1")), qPrintable(text));
}

void TestReport::formulaLikeCsvFieldsAreData_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                            << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    QTest::newRow("plus") << "+90532"
                          << "'+90532";
    QTest::newRow("minus, a formula") << "-1+1"
                                      << "'-1+1";
    QTest::newRow("minus and a unit") << "-5 sn"
                                      << "'-5 sn";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\t=1"
                         << "'\t=1";
    QTest::newRow("carriage return") << "\r=1"
                                     << "\"'\r=1\"";
    QTest::newRow("a negative whole number") << "-12"
                                             << "-12";
    QTest::newRow("a negative real with a comma") << "-0,25"
                                                  << "-0,25";
    QTest::newRow("a negative real with a point") << "-12.5"
                                                  << "-12.5";
    QTest::newRow("a semicolon") << "Depo;2"
                                 << "\"Depo;2\"";
    QTest::newRow("later in the text") << "a=1"
                                       << "a=1";
    QTest::newRow("empty") << ""
                           << "";
}

void TestReport::formulaLikeCsvFieldsAreData() {
    QFETCH(QString, value);
    QFETCH(QString, field);
    QCOMPARE(csvField(value), field);
    // And so in a report: a device name that is a formula.
    Configuration c = site();
    if (!c.setText(Setting::cxcihazisim, value)) return; // a text the setting cannot hold
    const QString text = QString::fromUtf8(reportCsv(buildReport(c, options(false, false))));
    const QString label = setting(Setting::cxcihazisim).label.toString();
    QVERIFY2(text.contains(QStringLiteral(";;%1;%2\r\n").arg(label, csvField(c.text(Setting::cxcihazisim)))),
             qPrintable(text.left(300)));
}

void TestReport::failedSaveLeavesTheOldReport_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("csv") << "r.csv";
    QTest::newRow("html") << "r.html";
    QTest::newRow("pdf") << "r.pdf";
}

// A disk that fills up under the save (here the file-size limit, which fails a write the same way): the
// old report stays whole and the error gives the system's reason.
void TestReport::failedSaveLeavesTheOldReport() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QByteArray old("an earlier report\n");
    writeFile(path, old);
    const ReportContent content = buildReport(site(), options(false, false));
    QString error;
    {
        const FileSizeLimit limit(2048);
        error = saveReport(content, path);
    }
    QCOMPARE(error, QStringLiteral("Unable to write to %1: File too large").arg(path));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
}

void TestReport::reportWithPasswordsIsForItsOwnerOnly_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("showPasswords");
    QTest::addColumn<bool>("existing"); // replaces a file of mode 0644
    QTest::addColumn<int>("mode");
    for (const char* f : {"r.csv", "r.html", "r.pdf"}) {
        QTest::addRow("%s, passwords shown", f) << f << true << false << 0600;
        QTest::addRow("%s, passwords shown over a file all may read", f) << f << true << true << 0600;
        QTest::addRow("%s, passwords hidden", f) << f << false << false << 0644;
        QTest::addRow("%s, passwords hidden over a file all may read", f) << f << false << true << 0644;
    }
}

void TestReport::reportWithPasswordsIsForItsOwnerOnly() {
    QFETCH(QString, file);
    QFETCH(bool, showPasswords);
    QFETCH(bool, existing);
    QFETCH(int, mode);
    const mode_t oldMask = umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (existing) {
        writeFile(path, "old");
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0644) == 0);
    }
    const QString error = saveReport(buildReport(site(), options(false, showPasswords)), path);
    umask(oldMask);
    QCOMPARE(error, QString());
    QCOMPARE(int(modeOf(path)), mode);
}

void TestReport::everyPageNamesTheUnitAndTheLastHasSignatures_data() {
    QTest::addColumn<bool>("changedOnly");
    QTest::newRow("whole") << false;
    QTest::newRow("changed only") << true;
}

// A document to hand over: the header block, the unit's name and "n / N" on every page, the signatures
// on the last one; a table that goes on to another page repeats its header row there.
void TestReport::everyPageNamesTheUnitAndTheLastHasSignatures() {
    QFETCH(bool, changedOnly);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QFAIL("poppler-utils is missing: scripts/deps.sh installs it");
    Configuration c = site();
    // Every scenario step in use: the longest table goes over several pages.
    for (int row = 0; row < c.rowCount(Table::tsenaryo); ++row)
        c.setCell(Table::tsenaryo, row, 1, 1);
    ReportOptions o = options(changedOnly, false);
    o.company = QStringLiteral("Işık Güvenlik");
    o.technician = QStringLiteral("Ayşe Çelik");
    o.customer = QStringLiteral("Öz Depo A.Ş.");
    o.site = QStringLiteral("Gebze depo");
    const ReportContent content = buildReport(c, o);
    const LaidOutReport laidOut(content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QCOMPARE(saveReport(content, path), QString());
    const QStringList pages = run(pdftotext, {path, QStringLiteral("-")}).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(int(pages.size()), laidOut.pageCount());
    QVERIFY(pages.size() >= 3);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages[i].count(QStringLiteral("Depo Kapısı")) >= 2, qPrintable(pages[i].left(300)));
        // "n / N" (pdftotext may drop the narrow blanks around the slash).
        const QRegularExpression place(QStringLiteral("\\b%1 ?/ ?%2\\b").arg(i + 1).arg(pages.size()));
        QVERIFY2(pages[i].contains(place), qPrintable(pages[i].right(300)));
    }
    for (const char* s : {"Firma", "Işık Güvenlik", "Teknisyen", "Ayşe Çelik", "Müşteri", "Öz Depo A.Ş.",
                          "Yer", "Gebze depo"})
        QVERIFY2(pages.first().contains(QString::fromUtf8(s)), s);
    for (const char* s : {"İmza", "Tarih", "Teknisyen", "Müşteri", "Ayşe Çelik", "Öz Depo A.Ş."})
        QVERIFY2(pages.last().contains(QString::fromUtf8(s)), s);
    QVERIFY(!pages[pages.size() - 2].contains(QStringLiteral("İmza")));
    // The scenarios' table goes on over pages: each page it goes on to starts it again with its header.
    const QString caption = pageCaption(table(Table::tsenaryo).page);
    const QString firstColumn = table(Table::tsenaryo).fields[1].caption.toString();
    int continued = 0;
    for (const QString& page : pages)
        if (page.contains(caption + QStringLiteral(" (devam)"))) {
            ++continued;
            QVERIFY(page.indexOf(firstColumn) > page.indexOf(caption + QStringLiteral(" (devam)")));
        }
    QVERIFY(continued >= 1);
}
