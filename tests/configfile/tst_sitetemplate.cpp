// Site templates: which keys a template may hold and which values their settings can hold, the names and
// lines of every refused key, laying a template over a configuration, cutting one out of it, and that
// reading a template never writes into its file.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/sitetemplate.h"
#include "filetestcase.h"
#include "testhelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace zn;
using namespace testhelpers;

// Most cases go through parseTemplate, which gives the accepted values and the problems side by
// side; the tests then check either list, or lay the values over yeni() with applyTemplate. As
// Q_OBJECT stands in a source file, the .moc include at the end must stay.
class TestSiteTemplate : public FileTestCase {
    Q_OBJECT
  public:
    // The base is handed the Turkish locale. Some rows depend on Turkish forms, such as
    // carpan8=0,25 for 0.25 and the byte \xfd for ı.
    TestSiteTemplate() : FileTestCase("c.ini", DefaultLocale::turkish()) {}

  private slots:
    void oneKey_data();
    void oneKey();
    void everyRefusedKeyIsNamedWithItsLine();
    void keysTheReadsDoNotSeeAreNotTaken();
    void phoneChoicesFollowTheTenPhoneOption();
    void applyChangesOnlyTheTemplatesValues();
    void cutHoldsEveryKeyOfTheChosenSectionsOnly();
    void cutRefusesUnknownSections();
    void refusalLinesAreEscapedAndCapped_data();
    void refusalLinesAreEscapedAndCapped();
    void sectionNamesMatchWithoutRegardToAsciiCaseOnly_data();
    void sectionNamesMatchWithoutRegardToAsciiCaseOnly();
    void readingATemplateNeverWritesIntoIt();
};

// Each row is one template with a single key. An empty reason means the key is taken and value is
// compared; otherwise value stays null and the reason must match word for word.
void TestSiteTemplate::oneKey_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariant>("value"); // what the setting or cell takes; null when refused
    QTest::addColumn<QString>("reason"); // empty when taken
    auto ok = [](const char* tag, const char* line, QVariant v) {
        QTest::newRow(tag) << QByteArray(line) << v << QString();
    };
    auto no = [](const char* tag, const char* line, const char* why) {
        QTest::newRow(tag) << QByteArray(line) << QVariant() << QString::fromUtf8(why);
    };
    ok("text", "[telefon]\r\ntel1=05551112233", QVariant(QStringLiteral("05551112233")));
    // A text may be empty and is then taken as an empty string, while an empty number, further
    // down, is refused.
    ok("empty text", "[telefon]\r\ntel1=", QVariant(QString()));
    ok("names in capitals", "[TELEFON]\r\nTel1=1", QVariant(QStringLiteral("1")));
    ok("whole number at its bounds", "[email]\r\nport=65535", QVariant(65535));
    // A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31.
    ok("hexadecimal", "[email]\r\nport=$1F", QVariant(31));
    ok("lookup value", "[modbus]\r\nbaud=9", QVariant(9));
    ok("device password", "[cihaz]\r\nsifre=1234567", QVariant(QStringLiteral("1234567")));
    // A \x escape in C++ takes every hex digit that follows it. Here the literal ends after \xfd,
    // but a letter from a to f or a digit right behind it would change the byte.
    ok("table text", "[giris]\r\nisim24=Kap\xfd", QVariant(QStringLiteral("Kapı")));
    ok("real with a comma", "[register]\r\ncarpan8=0,25", QVariant(0.25));
    // The number in the key picks the row, and the value names a row of another table. 24 is the
    // highest reference here and 0 stands for no row, so 25 is refused below.
    ok("reference to a row", "[girisalarm]\r\ngiris40=24", QVariant(24));
    ok("reference to no row", "[modbusalarm]\r\nregister1=0", QVariant(0));
    no("unknown key", "[telefon]\r\ntel11=1", "bilinmeyen anahtar");
    no("unknown section", "[telefonlar]\r\ntel1=1", "bilinmeyen anahtar");
    // The table has 40 rows, counted from 1 in the file. Row 41, row 0, a number written as 03 and
    // a field with no number are all unknown keys rather than range errors.
    no("row beyond the table", "[girisalarm]\r\ndurum41=0", "bilinmeyen anahtar");
    no("row zero", "[girisalarm]\r\ndurum0=0", "bilinmeyen anahtar");
    no("row with a leading zero", "[girisalarm]\r\ndurum03=0", "bilinmeyen anahtar");
    no("field name alone", "[girisalarm]\r\ndurum=0", "bilinmeyen anahtar");
    // The section header follows the key here, so the key belongs to no section even though the
    // header's name is known.
    no("before any section", "tel1=1\r\n[telefon]", "bir bölümün dışında");
    no("text too long", "[telefon]\r\ntel1=1234567890123456", "16 karakter, en çok 15 olabilir");
    no("cell text too long", "[giris]\r\nisim1=12345678901234567", "17 karakter, en çok 16 olabilir");
    no("password of six digits", "[cihaz]\r\nsifre=123456", "\"123456\" yedi rakam değil");
    no("password of eight digits", "[cihaz]\r\nsifre=12345678", "\"12345678\" yedi rakam değil");
    no("password with a letter", "[cihaz]\r\nsifre=123456a", "\"123456a\" yedi rakam değil");
    no("below the range", "[email]\r\nport=0", "0 aralık dışında (1 ile 65535 arası)");
    no("above the range", "[gsmalarm]\r\nsenaryo=129", "129 aralık dışında (0 ile 128 arası)");
    no("not a number", "[email]\r\nport=25a", "\"25a\" bir tam sayı değil");
    no("empty number", "[email]\r\nport=", "boş değer");
    no("not in the list", "[modbus]\r\nbaud=10", "10 seçeneklerden biri değil");
    no("not a real", "[register]\r\ncarpan1=1.2.3", "\"1.2.3\" bir sayı değil");
    no("reference beyond the rows", "[girisalarm]\r\ngiris1=25", "25 aralık dışında (0 ile 24 arası)");
    // The message must quote 70000 as written. Cut to 16 bits it would be 70000 - 65536 = 4464,
    // and the refusal would name a value that the file does not hold.
    no("16-bit field", "[girisalarm]\r\ndurum1=70000", "70000 seçeneklerden biri değil");
}

// An accepted key is followed all the way into a configuration, so a value that parses well but
// lands in the wrong setting or row is caught too.
void TestSiteTemplate::oneKey() {
    QFETCH(QByteArray, line);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    const SiteTemplate t = parseTemplate(line + "\r\n");
    if (reason.isEmpty()) {
        // The first problem is printed when the row fails; the empty check keeps front() from
        // being called on an empty list.
        QVERIFY2(t.isValid(), t.problems.isEmpty() ? "" : qPrintable(problemLine(t.problems.front())));
        QCOMPARE(t.values.size(), 1);
        QCOMPARE(t.values[0].value, value);
        // Laid over a configuration, the setting or cell holds it.
        Configuration c = yeni();
        applyTemplate(t, c);
        const TemplateValue& v = t.values[0];
        // Setting::None marks a value that belongs to a table cell; its table, row and field then
        // say where to look.
        QCOMPARE(v.setting != Setting::None ? c.value(v.setting) : c.cell(v.table, v.row, v.field), value);
        return;
    }
    QVERIFY(t.values.isEmpty());
    QCOMPARE(t.problems.size(), 1);
    QCOMPARE(t.problems[0].reason, reason);
}

void TestSiteTemplate::everyRefusedKeyIsNamedWithItsLine() {
    const SiteTemplate t = parseTemplate("; a site's phones\r\n[telefon]\r\ntel1=0555\r\ntel12=1\r\n\r\n"
                                         "[email]\r\nport=0\r\nserver=smtp.example.com\r\n[x]\r\ny=1\r\n");
    QCOMPARE(t.values.size(), 2);
    QStringList lines;
    for (const TemplateProblem& p : t.problems)
        lines << problemLine(p);
    QCOMPARE(lines, (QStringList{"[telefon] tel12, satır 4: bilinmeyen anahtar",
                                 "[email] port, satır 7: 0 aralık dışında (1 ile 65535 arası)",
                                 "[x] y, satır 10: bilinmeyen anahtar"}));
}

// A commented or repeated key is passed over without a problem, but a repeated section is one,
// since its keys would be lost unnoticed.
void TestSiteTemplate::keysTheReadsDoNotSeeAreNotTaken() {
    // The first of a repeated key counts, as for the file's reader; comment lines are no keys.
    const SiteTemplate t = parseTemplate("[telefon]\r\n;tel1=9\r\ntel1=1\r\nTEL1=2\r\n");
    QVERIFY(t.isValid());
    QCOMPARE(t.values.size(), 1);
    QCOMPARE(t.values[0].value, QVariant(QStringLiteral("1")));
    QCOMPARE(t.values[0].line, 3);
    // Phones 7-10 under six phones: a number is refused by name, an empty key (a cut template's) is not.
    const SiteTemplate six = parseTemplate("[telefon]\r\ntel6=1\r\ntel7=\r\ntel8=0555\r\n", {false});
    QCOMPARE(six.problems.size(), 1);
    QCOMPARE(
        problemLine(six.problems[0]),
        QStringLiteral("[telefon] tel8, satır 4: telefon 7-10 yalnız on telefon seçeneği açıkken taşınır"));
    QCOMPARE(six.values.size(), 2);
    // A repeated section, whose keys the reader never sees, refuses the template by its line.
    const SiteTemplate twice =
        parseTemplate("[telefon]\r\ntel1=1\r\n[email]\r\nport=25\r\n[TELEFON]\r\ntel2=3\r\n");
    QVERIFY(!twice.isValid());
    QCOMPARE(twice.problems.size(), 1);
    QCOMPARE(problemLine(twice.problems[0]),
             QStringLiteral("[TELEFON], satır 5: bölüm ikinci kez: anahtarları okunmaz"));
}

void TestSiteTemplate::phoneChoicesFollowTheTenPhoneOption() {
    // "Telefon 7" is 8 in the ten-phone list and no item of the six-phone one.
    const QByteArray file("[hataalarm]\r\narama=8\r\n");
    QVERIFY(parseTemplate(file, {true}).isValid());
    const SiteTemplate six = parseTemplate(file, {false});
    QCOMPARE(six.problems.size(), 1);
    QCOMPARE(six.problems[0].reason, QStringLiteral("8 seçeneklerden biri değil"));
}

// The expected configuration is built by hand and compared as a whole, so a change to an unrelated
// setting fails the test too.
void TestSiteTemplate::applyChangesOnlyTheTemplatesValues() {
    const SiteTemplate t =
        parseTemplate("[telefon]\r\ntel2=0555\r\n[girisalarm]\r\nmetin3=Kap\xfd a\xe7\xfdk\r\n");
    QVERIFY(t.isValid());
    const Configuration before = yeni();
    Configuration after = before;
    applyTemplate(t, after);
    Configuration expected = before;
    expected.setText(Setting::cxtel2, QStringLiteral("0555"));
    // Rows count from 0 in the code and from 1 in the file, so metin3 is row 2. setCell returns an
    // error text, empty when the cell was set.
    QVERIFY(expected.setCell(Table::tgalarm, 2, tgalarm::metin, QStringLiteral("Kapı açık")).isEmpty());
    QVERIFY(after == expected);
}

// Values are set both inside the chosen sections and outside them. The template is then parsed and
// laid over a fresh configuration, where the outside values must not appear.
void TestSiteTemplate::cutHoldsEveryKeyOfTheChosenSectionsOnly() {
    Configuration c = yeni();
    c.setText(Setting::cxtel1, QStringLiteral("0555"));
    c.setText(Setting::cxemail_server, QStringLiteral("smtp.example.com"));
    c.setText(Setting::cxcihazisim, QStringLiteral("Depo"));
    QVERIFY(c.setCell(Table::tgalarm, 39, tgalarm::tekrar, 7).isEmpty());
    // The mixed capitals of GirisAlarm check that a section is found whatever its ASCII case.
    const auto bytes = cutTemplate(c, {QStringLiteral("telefon"), QStringLiteral("GirisAlarm")});
    QVERIFY(bytes);
    const SiteTemplate t = parseTemplate(*bytes);
    QVERIFY(t.isValid());
    // Every key of the two sections: 10 phones, 40 rows of 10 fields.
    QCOMPARE(t.values.size(), 10 + 40 * 10);
    QVERIFY(!bytes->contains("[cihaz]"));
    QVERIFY(!bytes->contains("[email]"));
    // Laid over "Yeni", the template gives the values of those sections and nothing else.
    Configuration laid = yeni();
    applyTemplate(t, laid);
    QCOMPARE(laid.text(Setting::cxtel1), QStringLiteral("0555"));
    QCOMPARE(laid.cellInt(Table::tgalarm, 39, tgalarm::tekrar), 7);
    QCOMPARE(laid.text(Setting::cxemail_server), QString());
    QCOMPARE(laid.text(Setting::cxcihazisim), QStringLiteral("ZN580"));
}

// One unknown name is enough to refuse the whole cut. The unknown names come back in the order
// given, without the known telefon.
void TestSiteTemplate::cutRefusesUnknownSections() {
    QStringList unknown;
    QVERIFY(!cutTemplate(
        yeni(), {QStringLiteral("telefon"), QStringLiteral("telefonlar"), QStringLiteral("x")}, &unknown));
    QCOMPARE(unknown, (QStringList{"telefonlar", "x"}));
}

// File names, keys and values end up on a terminal, so the rows hold escape sequences, DEL and
// overlong text. Control characters must appear as visible text such as \x1b.
void TestSiteTemplate::refusalLinesAreEscapedAndCapped_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a key that sets the terminal's title")
        << QByteArray("[telefon]\r\n\x1b]0;PWNED\x07=1\r\n")
        << QStringList{"[telefon] \\x1b]0;PWNED\\x07, satır 2: bilinmeyen anahtar"};
    QTest::newRow("a value that clears the screen")
        << QByteArray("[email]\r\nport=\x1b[2J\r\n")
        << QStringList{"[email] port, satır 2: \"\\x1b[2J\" bir tam sayı değil"};
    QTest::newRow("a section name with a control")
        << QByteArray("[tele\x1b[5mfon]\r\ntel1=1\r\n")
        << QStringList{"[tele\\x1b[5mfon] tel1, satır 2: bilinmeyen anahtar"};
    QTest::newRow("a key with DEL") << QByteArray("[x]\r\nk\x7f=1\r\n")
                                    << QStringList{"[x] k\\x7f, satır 2: bilinmeyen anahtar"};
    // Of the 100 characters, 60 are shown, followed by an ellipsis inside the quotes.
    QTest::newRow("a long value is cut")
        << QByteArray("[email]\r\nport=") + QByteArray(100, 'x') + "\r\n"
        << QStringList{"[email] port, satır 2: \"" + QString(60, u'x') + "…\" bir tam sayı değil"};
    QByteArray twenty("[x]\r\n");
    QStringList named;
    for (int i = 1; i <= 20; ++i) {
        twenty += "k" + QByteArray::number(i) + "=1\r\n";
        named << QStringLiteral("[x] k%1, satır %2: bilinmeyen anahtar").arg(i).arg(i + 1);
    }
    // With 25 refused keys, the first 20 keep their own lines and one last line counts the other
    // 25 - 20 = 5.
    const QByteArray many = twenty + "k21=1\r\nk22=1\r\nk23=1\r\nk24=1\r\nk25=1\r\n";
    QTest::newRow("twenty keys are all named") << twenty << named;
    QTest::newRow("beyond twenty the rest are counted")
        << many << (QStringList(named) << "… ve 5 anahtar daha");
}

void TestSiteTemplate::refusalLinesAreEscapedAndCapped() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    const QStringList shown = problemLines(parseTemplate(file));
    QCOMPARE(shown, lines);
    // This check does not rely on the expected texts: it rejects the controls below 0x20 and those
    // from 0x7F to 0x9F, so a row whose expected line held one would fail as well.
    for (const QString& line : shown)
        for (QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(line));
}

// Unicode case folding turns the long s into s and the Kelvin sign into k, so a case-insensitive
// QString comparison would accept names that the file's sections do not have. Matching has to fold
// A to Z alone.
void TestSiteTemplate::sectionNamesMatchWithoutRegardToAsciiCaseOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::newRow("as the file writes it") << "senaryo" << true;
    QTest::newRow("in capitals") << "SENARYO" << true;
    QTest::newRow("long s") << QStringLiteral("\u017Fenaryo") << false;
    QTest::newRow("capital dotted I") << QStringLiteral("g\u0130ris") << false;
    QTest::newRow("Kelvin sign") << QStringLiteral("\u212Aonum") << false;
    QTest::newRow("a Latin-1 letter") << QStringLiteral("t\u00E9lefon") << false;
}

// Callers may check names first and cut later, so both functions must give the same answer, and a
// refused name must come back unchanged.
void TestSiteTemplate::sectionNamesMatchWithoutRegardToAsciiCaseOnly() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    // The check before a cut and the cut itself agree on every name.
    QCOMPARE(unknownTemplateSections({name}).isEmpty(), known);
    QStringList unknown;
    QCOMPARE(cutTemplate(yeni(), {name}, &unknown).has_value(), known);
    QCOMPARE(unknown, known ? QStringList() : QStringList{name});
}

// Reading a configuration file writes missing defaults back; a template must not be filled up that
// way. This one lacks most keys and has no line end after its last line, so a rewrite would show
// in the bytes.
void TestSiteTemplate::readingATemplateNeverWritesIntoIt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    const QByteArray bytes("[telefon]\r\ntel1=0555\r\n[email]\r\nserver=smtp.example.com");
    writeFile(path, bytes);
    SiteTemplate t;
    QCOMPARE(readTemplateFile(path, t), QString());
    QCOMPARE(t.values.size(), 2);
    QCOMPARE(readFile(path), bytes);
    // A missing file gives an error text with the path, while the successful read above returns an
    // empty string.
    QCOMPARE(readTemplateFile(dir.filePath(QStringLiteral("none.ini")), t),
             QStringLiteral("Dosya yok: %1").arg(dir.filePath(QStringLiteral("none.ini"))));
}

// The caller receives ownership of the test object and sees it as a plain QObject, so the class
// can stay in this source file.
std::unique_ptr<QObject> makeSiteTemplateTests() {
    return std::make_unique<TestSiteTemplate>();
}

#include "tst_sitetemplate.moc"
