// The configuration file as "Kaydet" writes it and "Aç" reads it.
#include "config/localeguard.h"
#include "configfile/configfile.h"
#include "configfile/inifile.h"
#include "fixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace zn;
using namespace fixture;
using S = Setting;

namespace {
struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}
ino_t inodeOf(const QString& path) { return statOf(path).st_ino; }
mode_t modeOf(const QString& path) { return statOf(path).st_mode & 07777; }
} // namespace

class TestConfigFile : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen_data();
    void roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen();
    void missingKeysTakeTheReaderDefaultsAndAreWritten();
    void emptyValueReadsLikeAMissingKey();
    void completeFileOpensWithoutBeingWritten();
    void readingStopsAtTheFirstBadValue_data();
    void readingStopsAtTheFirstBadValue();
    void realsFollowTheRegionalSeparatorOnWriting_data();
    void realsFollowTheRegionalSeparatorOnWriting();
    void realsReadWithEitherSeparatorUnderAnyLocale_data();
    void realsReadWithEitherSeparatorUnderAnyLocale();
    void integersInTheirAcceptedForms();
    void longTableTextIsCutButStaysInTheFile();
    void savingOverAFileKeepsItsOtherLinesAndMode();
    void newFileIsForItsOwnerOnly();

private:
    QString path(const char* name = "c.ini") const { return m_dir->filePath(QString::fromLatin1(name)); }
    Configuration open(const QString& file, QString* error = nullptr) const {
        Configuration c = yeni();
        const QString err = openConfigurationFile(file, c, kPassword);
        if (error) *error = err;
        return c;
    }
    std::optional<QTemporaryDir> m_dir;
};

void TestConfigFile::roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen_data() {
    QTest::addColumn<bool>("turkish");
    QTest::newRow("C locale") << false;
    QTest::newRow("Turkish locale") << true;
}

void TestConfigFile::roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen() {
    QFETCH(bool, turkish);
    DefaultLocale locale(turkish ? DefaultLocale::turkish() : DefaultLocale::c());
    Configuration saved = full();
    Configuration expected = full();
    // An empty value comes back as its key's default.
    saved.setText(S::cxcihazisim, QString());
    expected.setText(S::cxcihazisim, QStringLiteral("Cihazim"));
    saved.setText(S::cxEmailOtherSettings, QString());
    expected.setText(S::cxEmailOtherSettings, QStringLiteral("1,0,0xFFFF,1"));
    saved.setCell(Table::tinputs, 4, tinputs::isim, QString());
    expected.setCell(Table::tinputs, 4, tinputs::isim, QStringLiteral("Giriş 5"));
    saved.setCell(Table::tmalarm, 0, tmalarm::metin, QString());
    expected.setCell(Table::tmalarm, 0, tmalarm::metin, QStringLiteral("Alarm 1"));
    saved.setCell(Table::tsenaryo, 2, tsenaryo::pulsesure, QVariant()); // a number that holds no value
    expected.setCell(Table::tsenaryo, 2, tsenaryo::pulsesure, 1);
    // Blanks at the ends of a text are lost.
    saved.setText(S::cxcihazapnuser, QStringLiteral("  user \t"));
    expected.setText(S::cxcihazapnuser, QStringLiteral("user"));
    saved.setCell(Table::tgalarm, 3, tgalarm::metin, QStringLiteral(" m e "));
    expected.setCell(Table::tgalarm, 3, tgalarm::metin, QStringLiteral("m e"));
    // A real keeps 15 significant digits.
    saved.setCell(Table::tregister, 0, tregister::carpan, 0.1 + 0.2);
    expected.setCell(Table::tregister, 0, tregister::carpan, 0.3);
    saved.setCell(Table::tregister, 1, tregister::offset, 1.0 / 3.0);
    expected.setCell(Table::tregister, 1, tregister::offset, 0.333333333333333);
    saved.setCell(Table::tmalarm, 5, tmalarm::bdeger, -123456789.123456789);
    expected.setCell(Table::tmalarm, 5, tmalarm::bdeger, -123456789.123457);

    QCOMPARE(saveConfigurationFile(path(), saved), QString());
    const QByteArray written = readFile(path());
    QCOMPARE(keyLineCount(written), 1300);
    QString error;
    const Configuration back = open(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(firstDifference(back, expected), QString());
    QVERIFY(back == expected);
    // The fixture without the losses comes back whole, and saving what was read changes nothing more.
    QCOMPARE(saveConfigurationFile(path("full.ini"), full()), QString());
    QCOMPARE(firstDifference(open(path("full.ini")), full()), QString());
    QCOMPARE(saveConfigurationFile(path("again.ini"), back), QString());
    QCOMPARE(firstDifference(open(path("again.ini")), back), QString());
}

void TestConfigFile::missingKeysTakeTheReaderDefaultsAndAreWritten() {
    writeFile(path(), "[cihaz]\r\nisim=X\r\n");
    QString error;
    const Configuration c = open(path(), &error);
    QCOMPARE(error, QString());
    Configuration expected = readerDefaults();
    expected.setText(S::cxcihazisim, QStringLiteral("X"));
    QCOMPARE(firstDifference(c, expected), QString());
    const QByteArray after = readFile(path());
    QVERIFY(after.startsWith("[cihaz]\r\nisim=X\r\nsifre=5830926\r\nsmslimit=0\r\n"));
    QCOMPARE(keyLineCount(after), 1300);
    QVERIFY(after.contains("[modbus]\r\nbaud=6\r\n"));
    QVERIFY(after.contains("[giris]\r\nisim1=Giri\xFE 1\r\n"));
    QVERIFY(after.contains("metin7=Giri\xFE Alarm7\r\n"));
    QVERIFY(after.endsWith("pulsesure128=1\r\n"));
}

void TestConfigFile::emptyValueReadsLikeAMissingKey() {
    writeFile(path("empty.ini"), "[giris]\r\nisim5=\r\n");
    writeFile(path("absent.ini"), "[giris]\r\n");
    const Configuration a = open(path("empty.ini")), b = open(path("absent.ini"));
    QCOMPARE(a.cellText(Table::tinputs, 4, tinputs::isim), QStringLiteral("Giriş 5"));
    QVERIFY(a == b);
    QVERIFY(readFile(path("empty.ini")).startsWith("[giris]\r\nisim5=Giri\xFE 5\r\nisim1="));
}

void TestConfigFile::completeFileOpensWithoutBeingWritten() {
    QCOMPARE(saveConfigurationFile(path(), full()), QString());
    const QDateTime before = QFileInfo(path()).lastModified();
    const QByteArray bytes = readFile(path());
    const ino_t inode = inodeOf(path()); // a rewrite through a new file would change it
    QCOMPARE(firstDifference(open(path()), full()), QString());
    QCOMPARE(readFile(path()), bytes);
    QCOMPARE(inodeOf(path()), inode);
    QCOMPARE(QFileInfo(path()).lastModified(), before);
}

void TestConfigFile::readingStopsAtTheFirstBadValue_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("written");    // a default written back before the failing key
    QTest::addColumn<QByteArray>("notWritten"); // a key after it, never reached
    QTest::addColumn<int>("settingsRead");      // settings before this one (in page order) were read
    QTest::addColumn<int>("table");             // the table being read when it failed (-1: none)
    QTest::addColumn<int>("rowsRead");          // its rows read whole before the failing one
    QTest::addColumn<int>("fieldsRead");        // fields of the failing row read before the failing key
    const int none = -1;
    QTest::newRow("baud not a number") << QByteArray("[cihaz]\r\nisim=X\r\n[modbus]\r\nbaud=abc\r\n")
                                       << "'abc' is not a valid integer value" << QByteArray("tumalarmdurum=0\r\n")
                                       << QByteArray("parity=") << int(S::cxmodbus_baud) << none << 0 << 0;
    QTest::newRow("integer past 32 bits") << QByteArray("[modbus]\r\nbaud=2147483648\r\n")
                                          << "'2147483648' is not a valid integer value" << QByteArray("isim=Cihazim\r\n")
                                          << QByteArray("parity=") << int(S::cxmodbus_baud) << none << 0 << 0;
    QTest::newRow("integer with a point") << QByteArray("[hataalarm]\r\nemail=1.0\r\n")
                                          << "'1.0' is not a valid integer value" << QByteArray("sms=0\r\n")
                                          << QByteArray("isim1=") << int(S::cxhataalarm_email) << none << 0 << 0;
    QTest::newRow("real with a semicolon") << QByteArray("[register]\r\ncarpan2=2;5\r\n")
                                           << "'2;5' is not a valid floating point value" << QByteArray("komut2=0\r\n")
                                           << QByteArray("offset2=") << kSettingCount << int(Table::tregister) << 1 << 5;
    QTest::newRow("durum past 16 bits") << QByteArray("[girisalarm]\r\ndurum3=40000\r\n")
                                        << "40000 is not a valid value for field 'durum'. The allowed range is -32768 to 32767"
                                        << QByteArray("buzzer2=0\r\n") << QByteArray("giris3=") << kSettingCount
                                        << int(Table::tgalarm) << 2 << 0;
}

void TestConfigFile::readingStopsAtTheFirstBadValue() {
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
    const Configuration c = open(path(), &actualError);
    QCOMPARE(actualError, error);
    const QByteArray after = readFile(path());
    QVERIFY(after.contains(written));
    QVERIFY(!after.contains(notWritten));
    const QByteArray badLine = file.mid(file.lastIndexOf('\n', file.size() - 2) + 1);
    QVERIFY(after.contains(badLine));

    // What was read holds the file's values or the reader defaults; all the rest holds Yeni's values.
    Configuration expected = yeni();
    const Configuration defaults = readerDefaults();
    for (int s = 0; s < settingsRead; ++s) {
        const QVariant& v = defaults.value(Setting(s));
        if (v.typeId() == QMetaType::QString) expected.setText(Setting(s), v.toString());
        else expected.setInteger(Setting(s), v.toInt());
    }
    if (file.startsWith("[cihaz]\r\nisim=X")) expected.setText(S::cxcihazisim, QStringLiteral("X"));
    auto copyCells = [&](Table t, int rows, int lastField) {
        for (int r = 0; r < rows; ++r)
            for (int f = 1; f <= lastField; ++f) expected.setCell(t, r, f, defaults.cell(t, r, f));
    };
    // Table sections are read in file order.
    for (Table t : {Table::tinputs, Table::tgalarm, Table::tmalarm, Table::tregister, Table::tsenaryo}) {
        if (table < 0) break;
        const int fields = int(zn::table(t).fields.size()) - 1;
        if (int(t) != table) {
            copyCells(t, expected.rowCount(t), fields);
            continue;
        }
        copyCells(t, rowsRead, fields);
        for (int f = 1; f <= fieldsRead; ++f) expected.setCell(t, rowsRead, f, defaults.cell(t, rowsRead, f));
        break;
    }
    QCOMPARE(firstDifference(c, expected), QString());
}

void TestConfigFile::realsFollowTheRegionalSeparatorOnWriting_data() {
    QTest::addColumn<bool>("turkish");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("2.5 Turkish") << true << 2.5 << QByteArray("carpan1=2,5\r\n");
    QTest::newRow("2.5 C") << false << 2.5 << QByteArray("carpan1=2.5\r\n");
    QTest::newRow("1 Turkish") << true << 1.0 << QByteArray("carpan1=1\r\n");
    QTest::newRow("1 C") << false << 1.0 << QByteArray("carpan1=1\r\n");
    QTest::newRow("1.5E-6 C") << false << 1.5e-6 << QByteArray("carpan1=1.5E-6\r\n");
    QTest::newRow("1E15 Turkish") << true << 1e15 << QByteArray("carpan1=1E15\r\n");
    QTest::newRow("0.1+0.2 C") << false << 0.1 + 0.2 << QByteArray("carpan1=0.3\r\n");
}

void TestConfigFile::realsFollowTheRegionalSeparatorOnWriting() {
    QFETCH(bool, turkish);
    QFETCH(double, value);
    QFETCH(QByteArray, line);
    DefaultLocale locale(turkish ? DefaultLocale::turkish() : DefaultLocale::c());
    Configuration c = yeni();
    c.setCell(Table::tregister, 0, tregister::carpan, value);
    QCOMPARE(saveConfigurationFile(path(), c), QString());
    QVERIFY2(readFile(path()).contains("[register]\r\nisim1=Register 1\r\nadres1=0\r\nregno1=1\r\ntur1=0\r\nkomut1=0\r\n" + line),
             line.constData());
    QVERIFY(readFile(path()).contains("carpan2=1\r\noffset2=0\r\n"));
}

void TestConfigFile::realsReadWithEitherSeparatorUnderAnyLocale_data() {
    QTest::addColumn<bool>("turkish");
    QTest::addColumn<QByteArray>("text");
    for (bool turkish : {false, true})
        for (const char* text : {"2,5", "2.5", "25E-1", "2,5e0"})
            QTest::addRow("%s %s", text, turkish ? "Turkish" : "C") << turkish << QByteArray(text);
}

void TestConfigFile::realsReadWithEitherSeparatorUnderAnyLocale() {
    QFETCH(bool, turkish);
    QFETCH(QByteArray, text);
    DefaultLocale locale(turkish ? DefaultLocale::turkish() : DefaultLocale::c());
    writeFile(path(), "[modbusalarm]\r\nkdeger7=" + text + "\r\n");
    QString error;
    const Configuration c = open(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(c.cellReal(Table::tmalarm, 6, tmalarm::kdeger), 2.5);
}

void TestConfigFile::integersInTheirAcceptedForms() {
    writeFile(path(), "[cihaz]\r\nsmslimit=$1F\r\npulsesure=0x1F\r\n[modbus]\r\nperiod=-5\r\ninputadres=+5\r\n"
                      "[girisalarm]\r\ntekrar1=-2147483648\r\n");
    QString error;
    const Configuration c = open(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(c.integer(S::cxcihazsmslimit), 31);
    QCOMPARE(c.integer(S::cxcihazpulsesure), 31);
    QCOMPARE(c.integer(S::cxmodbus_period), -5);
    QCOMPARE(c.integer(S::cxmodbus_inputadres), 5);
    QCOMPARE(c.cellInt(Table::tgalarm, 0, tgalarm::tekrar), std::numeric_limits<int>::min());
    QVERIFY(readFile(path()).contains("smslimit=$1F\r\n")); // a readable value is never rewritten
}

void TestConfigFile::longTableTextIsCutButStaysInTheFile() {
    writeFile(path(), "[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
    const Configuration c = open(path());
    QCOMPARE(c.cellText(Table::tinputs, 0, tinputs::isim), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QVERIFY(readFile(path()).startsWith("[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nisim2=Giri\xFE 2\r\n"));
    QCOMPARE(saveConfigurationFile(path(), c), QString());
    QVERIFY(readFile(path()).startsWith("[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOP\r\nisim2=Giri\xFE 2\r\n"));
}

void TestConfigFile::savingOverAFileKeepsItsOtherLinesAndMode() {
    const QByteArray foreign = "; kept\r\n[girisalarm]\r\ndurum41=7\r\nDURUM1=9\r\n\r\n[foreign]\r\nx=y\r\n";
    writeFile(path(), foreign);
    QCOMPARE(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    QCOMPARE(saveConfigurationFile(path(), full()), QString());
    const QByteArray after = readFile(path());
    QVERIFY(after.startsWith("; kept\r\n[girisalarm]\r\ndurum41=7\r\nDURUM1=100\r\ngiris1=2\r\n"));
    QVERIFY(after.contains("buzzer40=1\r\n\r\n[foreign]\r\nx=y\r\n[cihaz]\r\nisim="));
    QCOMPARE(keyLineCount(after), 1302);
    QCOMPARE(modeOf(path()), mode_t(0640));
    QCOMPARE(firstDifference(open(path()), full()), QString());
}

void TestConfigFile::newFileIsForItsOwnerOnly() {
    QCOMPARE(saveConfigurationFile(path(), yeni()), QString());
    QCOMPARE(modeOf(path()), mode_t(0600));
    QCOMPARE(saveConfigurationFile(path("again.ini"), full()), QString());
    QCOMPARE(modeOf(path("again.ini")), mode_t(0600));
}

std::unique_ptr<QObject> makeConfigFileTests() { return std::make_unique<TestConfigFile>(); }
#include "tst_configfile.moc"
