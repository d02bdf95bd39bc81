// Saves that fail. Tests run as root, where permissions stop nothing, so failures come from a file-size
// limit (the write fails after the file was opened) or from paths that cannot hold a file at all.
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "filetestcase.h"
#include "fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace zn;
using namespace fixture;

namespace {
// The rows carry these values as int, and the test casts them back to choose which call runs under
// the limit.
enum Operation { SaveConfiguration, WriteOneKey, ReadMissingKey };
}

// QTest runs the private slots in order and feeds each test from the slot of the same name ending
// in _data. Q_OBJECT in a source file needs the .moc include at the file's end; a renamed file
// needs a renamed include.
class TestSaveFailures : public FileTestCase {
    Q_OBJECT
  private slots:
    void failedSaveLeavesTheOldFileByteForByte_data();
    void failedSaveLeavesTheOldFileByteForByte();
    void pathThatCannotHoldAFile_data();
    void pathThatCannotHoldAFile();
    void openStopsAtTheFirstDefaultItCannotWrite_data();
    void openStopsAtTheFirstDefaultItCannotWrite();
    void completeFileOpensThoughItCannotBeWritten_data();
    void completeFileOpensThoughItCannotBeWritten();
};

// Each limit must leave the old bytes possible but be too small for the new ones. The limit is in
// bytes, so a change to old or to a value written means counting again.
void TestSaveFailures::failedSaveLeavesTheOldFileByteForByte_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("limit");
    // A full configuration has 1300 key lines. Even at four bytes a line that is 5200 bytes, more
    // than 4096.
    QTest::newRow("configuration over a small file")
        << int(SaveConfiguration) << QByteArray("[cihaz]\r\nisim=old\r\n") << 4096;
    QTest::newRow("configuration with nothing to spare")
        << int(SaveConfiguration) << QByteArray("[x]\r\n") << 0;
    // Files smaller than the write buffer are written only when the save completes.
    QTest::newRow("one key into a small file")
        << int(WriteOneKey) << QByteArray("[AYAR]\r\nport=COM1\r\n") << 20;
    // The old file has 8 + 11 = 19 bytes. Adding chv20=True and its line end takes 12 more, 31 in
    // all, which 24 does not allow. The row above replaces COM1 by /dev/ttyUSB0 and needs 27 bytes
    // against a limit of 20.
    QTest::newRow("default written back")
        << int(ReadMissingKey) << QByteArray("[AYAR]\r\nport=COM1\r\n") << 24;
}

// The old file is written before the limit applies, since a limit of 0 would stop the setup too.
// Inside the block nothing is compared; the error is kept and checked once the limit is gone.
void TestSaveFailures::failedSaveLeavesTheOldFileByteForByte() {
    QFETCH(int, operation);
    QFETCH(QByteArray, old);
    QFETCH(int, limit);
    writeFile(path(), old);
    QString error;
    {
        // The limit lasts as long as this object, so the inner braces matter: the second save of
        // the configuration has to run after them.
        FileSizeLimit tooSmall{rlim_t(limit)};
        switch (Operation(operation)) {
        case SaveConfiguration:
            error = saveConfigurationFile(path(), full()).error();
            break;
        case WriteOneKey:
            error = WriteINI(QStringLiteral("AYAR"), QStringLiteral("port"), QStringLiteral("/dev/ttyUSB0"),
                             path())
                        .error();
            break;
        case ReadMissingKey:
            // chv20 is not in the old file, so the read tries to write the default True back. That
            // makes a read able to fail on writing, and its error arrives through the last
            // argument.
            ReadINI(QStringLiteral("AYAR"), QStringLiteral("chv20"), QStringLiteral("True"), path(), &error);
            break;
        }
    }
    // The system's reason comes with the failure.
    QCOMPARE(error, QStringLiteral("Unable to write to %1: File too large").arg(path()));
    QCOMPARE(readFile(path()), old);
    // Hidden files are listed as well, so a temporary file with a leading dot, left by a failed
    // save, would show up here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("c.ini")}); // no leftovers
    // Without the limit the same save goes through.
    if (operation == SaveConfiguration) {
        QCOMPARE(saveConfigurationFile(path(), full()).error(), QString());
        QCOMPARE(keyLineCount(readFile(path())), 1300);
    }
}

// The error and the system's reason are separate columns because the check made ahead of a save
// gives the first part alone. The folder row has an empty reason: both calls give the same text
// there.
void TestSaveFailures::pathThatCannotHoldAFile_data() {
    QTest::addColumn<QString>("where"); // relative to the temporary folder, or absolute
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("reason"); // the system's, after the save's error
    QTest::newRow("under a plain file") << QStringLiteral("plain/c.ini") << "Unable to write to %1"
                                        << ": Not a directory";
    QTest::newRow("parent missing") << QStringLiteral("missing/c.ini") << "Unable to write to %1"
                                    << ": No such file or directory";
    QTest::newRow("a folder") << QStringLiteral("folder") << "Unable to write to %1: not a regular file"
                              << "";
    QTest::newRow("inside proc") << QStringLiteral("/proc/self/zn580-test.ini") << "Unable to write to %1"
                                 << ": Operation not permitted";
}

void TestSaveFailures::pathThatCannotHoldAFile() {
    QFETCH(QString, where);
    QFETCH(QString, error);
    QFETCH(QString, reason);
    writeFile(path("plain"), "x");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    // Relative names go into the temporary folder; the /proc row is used as it stands.
    const QString target = where.startsWith(u'/') ? where : m_dir->filePath(where);
    QCOMPARE(saveConfigurationFile(target, yeni()).error(), error.arg(target) + reason);
    QCOMPARE(checkSaveTarget(target).error(), error.arg(target)); // known before anything is written
    QCOMPARE(readFile(path("plain")), QByteArray("x"));
}

// Every row lists what was read before the failure, with the values of yeni() for the rest. Keys
// are read as isim, sifre, then smslimit, so the place of the first gap decides the expected
// values.
void TestSaveFailures::openStopsAtTheFirstDefaultItCannotWrite_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("isim"); // what the configuration holds afterwards
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<int>("smslimit");
    QTest::newRow("first key missing") << QByteArray("[modbus]\r\nbaud=3\r\n") << "ZN580"
                                       << "5830926" << 0;
    QTest::newRow("third key missing")
        << QByteArray("[cihaz]\r\nisim=X\r\nsifre=1111111\r\nsmscevap=0\r\n[modbus]\r\nbaud=3\r\n") << "X"
        << "1111111" << 0;
    // A number that is present but empty counts as missing: the default would be written after the
    // equals sign, and the file would grow.
    QTest::newRow("empty key") << QByteArray("[cihaz]\r\nisim=X\r\nsifre=1111111\r\nsmslimit=\r\n") << "X"
                               << "1111111" << 0;
    // sifre is missing, so reading ends before smslimit=9, which stays 0, and before baud=abc. The
    // error is therefore about writing, not about the bad value.
    QTest::newRow("before a bad value")
        << QByteArray("[cihaz]\r\nisim=X\r\nsmslimit=9\r\n[modbus]\r\nbaud=abc\r\n") << "X"
        << "5830926" << 0;
}

void TestSaveFailures::openStopsAtTheFirstDefaultItCannotWrite() {
    QFETCH(QByteArray, file);
    QFETCH(QString, isim);
    QFETCH(QString, sifre);
    QFETCH(int, smslimit);
    writeFile(path(), file);
    Configuration c = yeni();
    QString error;
    {
        // With the limit at the file's present size, the old content would still fit, but one
        // added default does not.
        FileSizeLimit noGrowth{rlim_t(file.size())};
        error = openConfigurationFile(path(), c, kPassword).error();
    }
    QCOMPARE(error, QStringLiteral("Unable to write to %1: File too large").arg(path()));
    QCOMPARE(readFile(path()), file);
    Configuration expected = yeni();
    expected.setText(Setting::cxcihazisim, isim);
    expected.setText(Setting::cxcihazsifre, sifre);
    expected.setInteger(Setting::cxcihazsmslimit, smslimit);
    QCOMPARE(firstDifference(c, expected),
             QString()); // nothing read after the first missing key (baud stays 2)
}

void TestSaveFailures::completeFileOpensThoughItCannotBeWritten_data() {
    QTest::addColumn<bool>("withEmptyValues");
    QTest::newRow("every value filled") << false;
    // Yeni leaves texts empty whose default is empty too: writing the default back changes no byte.
    QTest::newRow("empty values with empty defaults") << true;
}

// Opening normally writes missing defaults back, so a complete file must open even when no byte
// can be written.
void TestSaveFailures::completeFileOpensThoughItCannotBeWritten() {
    QFETCH(bool, withEmptyValues);
    const Configuration saved = withEmptyValues ? yeni() : full();
    QCOMPARE(saveConfigurationFile(path(), saved).error(), QString());
    const QByteArray bytes = readFile(path());
    // Checks that the row is what it claims: an empty apnuser line is there for yeni() and absent
    // for full().
    QCOMPARE(bytes.contains("apnuser=\r\n"), withEmptyValues);
    // The target starts as the opposite configuration, so an open that read nothing would fail the
    // comparison below.
    Configuration c = withEmptyValues ? full() : yeni();
    {
        FileSizeLimit nothing(0);
        QCOMPARE(openConfigurationFile(path(), c, kPassword).error(), QString());
    }
    QCOMPARE(firstDifference(c, saved), QString());
    QCOMPARE(readFile(path()), bytes);
}

// The class is visible in this source file alone; callers get it as a QObject, which is what QTest
// needs to run it.
std::unique_ptr<QObject> makeSaveFailureTests() {
    return std::make_unique<TestSaveFailures>();
}
#include "tst_savefailures.moc"
