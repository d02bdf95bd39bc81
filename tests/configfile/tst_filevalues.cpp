// Values in the configuration file: reals under either regional setting, the integer forms the reader
// accepts, and where the reading stops at a value it cannot take.
#include "configfile/configfile.h"
#include "filetestcase.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace zn;
using namespace fixture;
using S = Setting;

// Checks how configuration values survive the trip between text and memory. Most tests write a
// small ini file or save a Configuration, open it on top of Yeni's values and compare both the
// resulting Configuration and the bytes now in the file, since opening also writes defaults back
// for keys that are absent. Table-driven tests take their rows from the slot of the same name
// ending in _data, which Qt Test runs first. Regional settings are switched through a
// DefaultLocale object that has to outlive the calls it is meant to affect.
class TestFileValues : public FileTestCase {
    Q_OBJECT
  private slots:
    void readingStopsAtTheFirstBadValue_data();
    void readingStopsAtTheFirstBadValue();
    void realsFollowTheRegionalSeparatorOnWriting_data();
    void realsFollowTheRegionalSeparatorOnWriting();
    void aValueTheFileCannotCarryFailsTheSave();
    void realsReadWithEitherSeparatorUnderAnyLocale_data();
    void realsReadWithEitherSeparatorUnderAnyLocale();
    void integersInTheirAcceptedForms();
};

void TestFileValues::readingStopsAtTheFirstBadValue_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("written");    // a default written back before the failing key
    QTest::addColumn<QByteArray>("notWritten"); // a key after it, never reached
    QTest::addColumn<int>("settingsRead");      // settings before this one (in page order) were read
    QTest::addColumn<int>("table");             // the table being read when it failed (-1: none)
    QTest::addColumn<int>("rowsRead");          // its rows read whole before the failing one
    QTest::addColumn<int>("fieldsRead");        // fields of the failing row read before the failing key
    const int none = -1;
    QTest::newRow("baud not a number")
        << QByteArray("[cihaz]\r\nisim=X\r\n[modbus]\r\nbaud=abc\r\n") << "'abc' is not a valid integer value"
        << QByteArray("tumalarmdurum=0\r\n") << QByteArray("parity=") << int(S::cxmodbus_baud) << none << 0
        << 0;
    // 2147483648 is one more than the largest 32-bit signed integer, so it must be refused and not
    // wrap to a negative number.
    QTest::newRow("integer past 32 bits")
        << QByteArray("[modbus]\r\nbaud=2147483648\r\n") << "'2147483648' is not a valid integer value"
        << QByteArray("isim=Cihazim\r\n") << QByteArray("parity=") << int(S::cxmodbus_baud) << none << 0 << 0;
    QTest::newRow("integer with a point")
        << QByteArray("[hataalarm]\r\nemail=1.0\r\n") << "'1.0' is not a valid integer value"
        << QByteArray("sms=0\r\n") << QByteArray("isim1=") << int(S::cxhataalarm_email) << none << 0 << 0;
    // Key numbers count from 1 and rows from 0: carpan2 is in row 1, so one row was read whole.
    // Five fields of the failing row come before carpan: isim, adres, regno, tur and komut. All
    // settings precede the tables, hence kSettingCount.
    QTest::newRow("real with a semicolon")
        << QByteArray("[register]\r\ncarpan2=2;5\r\n") << "'2;5' is not a valid floating point value"
        << QByteArray("komut2=0\r\n") << QByteArray("offset2=") << kSettingCount << int(Table::tregister) << 1
        << 5;
    // 40000 parses as an integer but exceeds the field's 16-bit range, so the error comes from the
    // range check and not from the number parser. durum is the first field read in a row, so two
    // whole rows and no field of the third were taken.
    QTest::newRow("durum past 16 bits")
        << QByteArray("[girisalarm]\r\ndurum3=40000\r\n")
        << "40000 is not a valid value for field 'durum'. The allowed range is -32768 to 32767"
        << QByteArray("buzzer2=0\r\n") << QByteArray("giris3=") << kSettingCount << int(Table::tgalarm) << 2
        << 0;
}

void TestFileValues::readingStopsAtTheFirstBadValue() {
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, notWritten);
    QFETCH(int, settingsRead);
    QFETCH(int, table);
    QFETCH(int, rowsRead);
    QFETCH(int, fieldsRead);
    writeFile(path(), file);
    QString actualError;
    const Configuration c = openAfterYeni(path(), &actualError);
    QCOMPARE(actualError, error);
    const QByteArray after = readFile(path());
    QVERIFY(after.contains(written));
    QVERIFY(!after.contains(notWritten));
    // Searching from size - 2 skips the newline that ends the file and finds the one before it,
    // which leaves the last line: "[modbus]\r\nbaud=abc\r\n" gives "baud=abc\r\n". Each row
    // therefore has to put its bad value last.
    const QByteArray badLine = file.mid(file.lastIndexOf('\n', file.size() - 2) + 1);
    QVERIFY(after.contains(badLine));

    // What was read holds the file's values or the reader defaults; all the rest holds Yeni's values.
    Configuration expected = yeni();
    const Configuration defaults = readerDefaults();
    // The bound is exclusive: the failing setting itself keeps Yeni's value, as do those after it.
    // This relies on Setting values being numbered in the order the reader takes them.
    for (int s = 0; s < settingsRead; ++s) {
        const QVariant& v = defaults.value(Setting(s));
        if (v.typeId() == QMetaType::QString)
            expected.setText(Setting(s), v.toString());
        else
            expected.setInteger(Setting(s), v.toInt());
    }
    // The one row whose file holds a good value ahead of the bad one; its X replaces the default
    // copied by the loop above.
    if (file.startsWith("[cihaz]\r\nisim=X")) expected.setText(S::cxcihazisim, QStringLiteral("X"));
    // Field indices run from 1 to lastField inclusive, so a lastField of 0 copies nothing.
    auto copyCells = [&](Table t, int rows, int lastField) {
        for (int r = 0; r < rows; ++r)
            for (int f = 1; f <= lastField; ++f)
                expected.setCell(t, r, f, defaults.cell(t, r, f));
    };
    // Table sections are read in file order.
    for (Table t : {Table::tinputs, Table::tgalarm, Table::tmalarm, Table::tregister, Table::tsenaryo}) {
        // The failure came among the settings, before any table, so all cells stay as Yeni's.
        if (table < 0) break;
        const int fields = int(zn::table(t).fields.size()) - 1;
        // A table ahead of the failing one was read whole. For a failure in tregister that covers
        // tinputs, tgalarm and tmalarm.
        if (int(t) != table) {
            copyCells(t, expected.rowCount(t), fields);
            continue;
        }
        copyCells(t, rowsRead, fields);
        for (int f = 1; f <= fieldsRead; ++f)
            expected.setCell(t, rowsRead, f, defaults.cell(t, rowsRead, f));
        // Tables after the failing one were not reached and keep Yeni's cells.
        break;
    }
    // An empty string means no difference; otherwise the failure message shows what differs.
    QCOMPARE(firstDifference(c, expected), QString());
}

void TestFileValues::realsFollowTheRegionalSeparatorOnWriting_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("line");
    const QLocale turkish = DefaultLocale::turkish(), c = DefaultLocale::c();
    const QLocale persian(QLocale::Persian, QLocale::Iran), arabic(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("2.5 Turkish") << turkish << 2.5 << QByteArray("carpan1=2,5\r\n");
    QTest::newRow("2.5 C") << c << 2.5 << QByteArray("carpan1=2.5\r\n");
    // A whole number is written without a separator, so the locale makes no difference to it.
    QTest::newRow("1 Turkish") << turkish << 1.0 << QByteArray("carpan1=1\r\n");
    QTest::newRow("1 C") << c << 1.0 << QByteArray("carpan1=1\r\n");
    QTest::newRow("1.5E-6 C") << c << 1.5e-6 << QByteArray("carpan1=1.5E-6\r\n");
    QTest::newRow("1E15 Turkish") << turkish << 1e15 << QByteArray("carpan1=1E15\r\n");
    // The sum is 0.30000000000000004 as a double, yet 0.3 is expected in the file: the text is
    // rounded and does not carry every last digit.
    QTest::newRow("0.1+0.2 C") << c << 0.1 + 0.2 << QByteArray("carpan1=0.3\r\n");
    // Their decimal sign is not in the file's code page: the point stands for it.
    QTest::newRow("2.5 Persian") << persian << 2.5 << QByteArray("carpan1=2.5\r\n");
    QTest::newRow("-0.125 Arabic") << arabic << -0.125 << QByteArray("carpan1=-0.125\r\n");
    QTest::newRow("1.5E-6 Persian") << persian << 1.5e-6 << QByteArray("carpan1=1.5E-6\r\n");
    QTest::newRow("1 Persian") << persian << 1.0 << QByteArray("carpan1=1\r\n");
}

void TestFileValues::realsFollowTheRegionalSeparatorOnWriting() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QByteArray, line);
    // Must stay in scope to the end of the test, so that saving and reopening both happen under
    // this locale.
    DefaultLocale guard(locale);
    Configuration c = yeni();
    c.setCell(Table::tregister, 0, tregister::carpan, value);
    QCOMPARE(saveConfigurationFile(path(), c).error(), QString());
    // Spelling out the section from its header pins the line to the first row and fixes the order
    // of the keys before it.
    QVERIFY2(readFile(path()).contains(
                 "[register]\r\nisim1=Register 1\r\nadres1=0\r\nregno1=1\r\ntur1=0\r\nkomut1=0\r\n" + line),
             line.constData());
    QVERIFY(readFile(path()).contains("carpan2=1\r\noffset2=0\r\n"));
    // QCOMPARE compares doubles with a small relative tolerance, which lets the 0.3 read back
    // match 0.1 + 0.2.
    QCOMPARE(openAfterYeni(path()).cellReal(Table::tregister, 0, tregister::carpan), value);
}

// Calls writeConfiguration directly with a chosen separator, because saveConfigurationFile falls
// back to the point in such a locale and would not reach the failure.
void TestFileValues::aValueTheFileCannotCarryFailsTheSave() {
    // A separator outside the code page stands for any value that cannot be encoded.
    Configuration c = yeni();
    c.setCell(Table::tregister, 0, tregister::carpan, 2.5);
    IniFile ini;
    // U+066B is the Arabic decimal separator. The same IniFile is then written again with a point
    // and must come out right despite the failed attempt.
    QVERIFY(!writeConfiguration(c, ini, QChar(0x066B)));
    QVERIFY(writeConfiguration(c, ini, u'.'));
    QVERIFY(ini.toBytes().contains("carpan1=2.5\r\n"));
}

void TestFileValues::realsReadWithEitherSeparatorUnderAnyLocale_data() {
    QTest::addColumn<bool>("turkish");
    QTest::addColumn<QByteArray>("text");
    for (bool turkish : {false, true})
        for (const char* text : {"2,5", "2.5", "25E-1", "2,5e0"})
            QTest::addRow("%s %s", text, turkish ? "Turkish" : "C") << turkish << QByteArray(text);
}

void TestFileValues::realsReadWithEitherSeparatorUnderAnyLocale() {
    QFETCH(bool, turkish);
    QFETCH(QByteArray, text);
    DefaultLocale locale(turkish ? DefaultLocale::turkish() : DefaultLocale::c());
    writeFile(path(), "[modbusalarm]\r\nkdeger7=" + text + "\r\n");
    QString error;
    const Configuration c = openAfterYeni(path(), &error);
    QCOMPARE(error, QString());
    // kdeger7 is the seventh row, index 6.
    QCOMPARE(c.cellReal(Table::tmalarm, 6, tmalarm::kdeger), 2.5);
}

void TestFileValues::integersInTheirAcceptedForms() {
    // $1F and 0x1F are both hexadecimal for 1 * 16 + 15 = 31. The last value is the smallest
    // 32-bit integer, whose magnitude alone would not fit, so a reader that parsed the digits
    // first and negated afterwards would overflow.
    writeFile(path(),
              "[cihaz]\r\nsmslimit=$1F\r\npulsesure=0x1F\r\n[modbus]\r\nperiod=-5\r\ninputadres=+5\r\n"
              "[girisalarm]\r\ntekrar1=-2147483648\r\n");
    QString error;
    const Configuration c = openAfterYeni(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(c.integer(S::cxcihazsmslimit), 31);
    QCOMPARE(c.integer(S::cxcihazpulsesure), 31);
    QCOMPARE(c.integer(S::cxmodbus_period), -5);
    QCOMPARE(c.integer(S::cxmodbus_inputadres), 5);
    QCOMPARE(c.cellInt(Table::tgalarm, 0, tgalarm::tekrar), std::numeric_limits<int>::min());
    QVERIFY(readFile(path()).contains("smslimit=$1F\r\n")); // a readable value is never rewritten
}

// The class is defined in this source file alone, so callers receive it as a QObject, which they
// own.
std::unique_ptr<QObject> makeFileValuesTests() {
    return std::make_unique<TestFileValues>();
}
#include "tst_filevalues.moc"
