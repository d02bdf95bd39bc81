// The configuration file as "Kaydet" writes it and "Aç" reads it.
#include "configfile/configfile.h"
#include "configfile/inifile.h"
#include "filetestcase.h"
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
// The word struct is needed because the function stat hides the type of the same name. The result
// starts zeroed, so a path that does not exist gives mode 0, which matches none of the modes
// expected below.
struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}
ino_t inodeOf(const QString& path) {
    return statOf(path).st_ino;
}
// The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes
// 0640.
mode_t modeOf(const QString& path) {
    return statOf(path).st_mode & 07777;
}
} // namespace

class TestConfigFile : public FileTestCase {
    Q_OBJECT
  private slots:
    void roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen_data();
    void roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen();
    void missingKeysTakeTheReaderDefaultsAndAreWritten();
    void emptyValueReadsLikeAMissingKey();
    void completeFileOpensWithoutBeingWritten();
    void longTableTextIsCutButStaysInTheFile();
    void savingOverAFileKeepsItsOtherLinesAndMode();
    void newFileIsForItsOwnerOnly();
};

void TestConfigFile::roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen_data() {
    QTest::addColumn<bool>("turkish");
    QTest::newRow("C locale") << false;
    QTest::newRow("Turkish locale") << true;
}

// Both configurations start as full() and are changed in pairs, so the pairs make up the complete
// list of what a save and an open may alter.
void TestConfigFile::roundTripLosesOnlyEmptyValuesBlanksAndDigitsPastFifteen() {
    QFETCH(bool, turkish);
    // Held to the end of the function, so saving and opening both run under it. Turkish writes a
    // decimal comma, which must not reach the reals in the file.
    DefaultLocale locale(turkish ? DefaultLocale::turkish() : DefaultLocale::c());
    Configuration saved = full();
    Configuration expected = full();
    // An empty value comes back as its key's default.
    saved.setText(S::cxcihazisim, QString());
    expected.setText(S::cxcihazisim, QStringLiteral("Cihazim"));
    saved.setText(S::cxEmailOtherSettings, QString());
    expected.setText(S::cxEmailOtherSettings, QStringLiteral("1,0,0xFFFF,1"));
    saved.setCell(Table::tinputs, 4, tinputs::isim, QString());
    // Row 4 is the fifth input, so its default name carries the number 5.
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
    // The sum is 0.30000000000000004 when written with 17 digits; 15 digits leave 0.3.
    expected.setCell(Table::tregister, 0, tregister::carpan, 0.3);
    saved.setCell(Table::tregister, 1, tregister::offset, 1.0 / 3.0);
    expected.setCell(Table::tregister, 1, tregister::offset, 0.333333333333333);
    saved.setCell(Table::tmalarm, 5, tmalarm::bdeger, -123456789.123456789);
    // Nine digits stand before the point, which leaves six after it: .123456789 is rounded to
    // .123457.
    expected.setCell(Table::tmalarm, 5, tmalarm::bdeger, -123456789.123457);

    QCOMPARE(saveConfigurationFile(path(), saved).error(), QString());
    const QByteArray written = readFile(path());
    // 48 settings and 1252 cells: 24 inputs with 1 key, 8 registers with 7, 40 tgalarm rows with
    // 10, 20 tmalarm rows with 13 and 128 tsenaryo rows with 4.
    QCOMPARE(keyLineCount(written), 1300);
    QString error;
    const Configuration back = openAfterYeni(path(), &error);
    QCOMPARE(error, QString());
    // Comes before the plain comparison because it names the value that differs.
    QCOMPARE(firstDifference(back, expected), QString());
    QVERIFY(back == expected);
    // The fixture without the losses comes back whole, and saving what was read changes nothing more.
    QCOMPARE(saveConfigurationFile(path("full.ini"), full()).error(), QString());
    QCOMPARE(firstDifference(openAfterYeni(path("full.ini")), full()), QString());
    QCOMPARE(saveConfigurationFile(path("again.ini"), back).error(), QString());
    QCOMPARE(firstDifference(openAfterYeni(path("again.ini")), back), QString());
}

void TestConfigFile::missingKeysTakeTheReaderDefaultsAndAreWritten() {
    // One key of the 1300 is present, so the open has to supply and write the other 1299.
    writeFile(path(), "[cihaz]\r\nisim=X\r\n");
    QString error;
    const Configuration c = openAfterYeni(path(), &error);
    QCOMPARE(error, QString());
    Configuration expected = readerDefaults();
    expected.setText(S::cxcihazisim, QStringLiteral("X"));
    QCOMPARE(firstDifference(c, expected), QString());
    const QByteArray after = readFile(path());
    QVERIFY(after.startsWith("[cihaz]\r\nisim=X\r\nsifre=5830926\r\nsmslimit=0\r\n"));
    QCOMPARE(keyLineCount(after), 1300);
    QVERIFY(after.contains("[modbus]\r\nbaud=6\r\n"));
    // The byte FE is ş in Windows-1254, the encoding of a file without a mark.
    QVERIFY(after.contains("[giris]\r\nisim1=Giri\xFE 1\r\n"));
    QVERIFY(after.contains("metin7=Giri\xFE Alarm7\r\n"));
    QVERIFY(after.endsWith("pulsesure128=1\r\n"));
}

void TestConfigFile::emptyValueReadsLikeAMissingKey() {
    writeFile(path("empty.ini"), "[giris]\r\nisim5=\r\n");
    writeFile(path("absent.ini"), "[giris]\r\n");
    const Configuration a = openAfterYeni(path("empty.ini")), b = openAfterYeni(path("absent.ini"));
    QCOMPARE(a.cellText(Table::tinputs, 4, tinputs::isim), QStringLiteral("Giriş 5"));
    QVERIFY(a == b);
    // The empty isim5 is filled in where it stands, while the absent isim1 is added behind it, so
    // the order of the lines shows which of the two happened.
    QVERIFY(readFile(path("empty.ini")).startsWith("[giris]\r\nisim5=Giri\xFE 5\r\nisim1="));
}

void TestConfigFile::completeFileOpensWithoutBeingWritten() {
    QCOMPARE(saveConfigurationFile(path(), full()).error(), QString());
    const QDateTime before = QFileInfo(path()).lastModified();
    const QByteArray bytes = readFile(path());
    const ino_t inode = inodeOf(path()); // a rewrite through a new file would change it
    QCOMPARE(firstDifference(openAfterYeni(path()), full()), QString());
    // Equal bytes alone would not reveal a rewrite with the same content; the inode and the
    // modification time do.
    QCOMPARE(readFile(path()), bytes);
    QCOMPARE(inodeOf(path()), inode);
    QCOMPARE(QFileInfo(path()).lastModified(), before);
}

void TestConfigFile::longTableTextIsCutButStaysInTheFile() {
    writeFile(path(), "[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
    const Configuration c = openAfterYeni(path());
    // The 26 letters are cut to 16 in memory. The open adds missing keys but leaves the long line
    // alone; the later save writes the short text over it. Section and key are found regardless of
    // case and keep their spelling.
    QCOMPARE(c.cellText(Table::tinputs, 0, tinputs::isim), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QVERIFY(
        readFile(path()).startsWith("[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nisim2=Giri\xFE 2\r\n"));
    QCOMPARE(saveConfigurationFile(path(), c).error(), QString());
    QVERIFY(readFile(path()).startsWith("[GIRIS]\r\nISIM1=ABCDEFGHIJKLMNOP\r\nisim2=Giri\xFE 2\r\n"));
}

void TestConfigFile::savingOverAFileKeepsItsOtherLinesAndMode() {
    const QByteArray foreign = "; kept\r\n[girisalarm]\r\ndurum41=7\r\nDURUM1=9\r\n\r\n[foreign]\r\nx=y\r\n";
    writeFile(path(), foreign);
    // 0640 differs from the 0600 a new file gets, so a mode lost by replacing the file would be
    // seen.
    QCOMPARE(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    QCOMPARE(saveConfigurationFile(path(), full()).error(), QString());
    const QByteArray after = readFile(path());
    // The table has 40 rows, so durum41 belongs to no row and stays as it is. DURUM1 is row 0 and
    // gets its new value, 100, in place.
    QVERIFY(after.startsWith("; kept\r\n[girisalarm]\r\ndurum41=7\r\nDURUM1=100\r\ngiris1=2\r\n"));
    // Missing keys of a section go in before the blank line at its end, and missing sections go
    // behind the last line of the file.
    QVERIFY(after.contains("buzzer40=1\r\n\r\n[foreign]\r\nx=y\r\n[cihaz]\r\nisim="));
    // The usual 1300 plus durum41 and x; DURUM1 is already one of the 1300.
    QCOMPARE(keyLineCount(after), 1302);
    QCOMPARE(modeOf(path()), mode_t(0640));
    QCOMPARE(firstDifference(openAfterYeni(path()), full()), QString());
}

void TestConfigFile::newFileIsForItsOwnerOnly() {
    QCOMPARE(saveConfigurationFile(path(), yeni()).error(), QString());
    // The file carries the device password, so other users get no access to a newly made one.
    QCOMPARE(modeOf(path()), mode_t(0600));
    QCOMPARE(saveConfigurationFile(path("again.ini"), full()).error(), QString());
    QCOMPARE(modeOf(path("again.ini")), mode_t(0600));
}

// The class is visible in this source file alone, so the test program's main gets at it through
// this function.
std::unique_ptr<QObject> makeConfigFileTests() {
    return std::make_unique<TestConfigFile>();
}
#include "tst_configfile.moc"
