// ReadINI and WriteINI on real files, the program-settings file and the version text of the caption.
#include "app/programsettings.h"
#include "app/version.h"
#include "configfile/profile.h"
#include "filetestcase.h"
#include "fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zn;
using fixture::readFile;
using fixture::writeFile;

// Exercises ReadINI, WriteINI, the program-settings functions and FileVersionStr, mostly on real
// files in the test's folder. The usual path is to write bytes to path(), call the function, then
// compare the returned value, the error text and the bytes now on disk, because a read stores
// missing defaults and so changes the file. Rows that expect no file need path() to be absent at
// the start, so nothing may be left over from an earlier row. Where a slot changes permissions or
// the environment, a scope guard puts them back, also when a check fails and the slot returns
// early.
class TestProfile : public FileTestCase {
    Q_OBJECT
  public:
    TestProfile() : FileTestCase("p.ini") {}

  private slots:
    void readIniTakesAndWritesTheDefault_data();
    void readIniTakesAndWritesTheDefault();
    void writeIniCreatesFileSectionAndKey();
    void writeIniReportsAFileThatCannotBeWritten();
    void settingsFileLiesBesideTheExecutable_data();
    void settingsFileLiesBesideTheExecutable();
    void settingsFileMovesWhereItCanBeWritten_data();
    void settingsFileMovesWhereItCanBeWritten();
    void bothProgramsShareTheSettingsFile();
    void firstStartCreatesTheSettingsFile();
    void emptyPortReadsCom1AndIsWritten();
    void tenPhoneOption_data();
    void tenPhoneOption();
    void verifyOption_data();
    void verifyOption();
    void identifyOption_data();
    void identifyOption();
    void programSettingsSurviveAFileThatCannotBeWritten();
    void settingsThatCannotBeUsedAreNamed_data();
    void settingsThatCannotBeUsedAreNamed();
    void fileVersionStr_data();
    void fileVersionStr();
};

// The after column holds the whole file once ReadINI has returned: a default that was used is also
// written, under the section and key asked for.
void TestProfile::readIniTakesAndWritesTheDefault_data() {
    QTest::addColumn<QByteArray>("file"); // "-" for no file at all
    QTest::addColumn<QString>("def");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file") << QByteArray("-") << "d"
                             << "d" << QByteArray("[s]\r\nk=d\r\n");
    QTest::newRow("missing key") << QByteArray("[s]\r\nx=1\r\n") << "d"
                                 << "d" << QByteArray("[s]\r\nx=1\r\nk=d\r\n");
    // A key without a value, one with blanks and one with empty quotes all read as empty, so each
    // takes the default and has its line replaced.
    QTest::newRow("empty key") << QByteArray("[s]\r\nk=\r\n") << "d"
                               << "d" << QByteArray("[s]\r\nk=d\r\n");
    QTest::newRow("blank key") << QByteArray("[s]\r\nk=  \r\n") << "d"
                               << "d" << QByteArray("[s]\r\nk=d\r\n");
    QTest::newRow("empty quotes") << QByteArray("[s]\r\nk=''\r\n") << "d"
                                  << "d" << QByteArray("[s]\r\nk=d\r\n");
    QTest::newRow("empty default written too") << QByteArray("-") << ""
                                               << "" << QByteArray("[s]\r\nk=\r\n");
    QTest::newRow("empty default over empty key") << QByteArray("[s]\r\nk=\r\n") << ""
                                                  << "" << QByteArray("[s]\r\nk=\r\n");
    // The result is trimmed, but the line on disk keeps its blanks and capitals since no default
    // was needed.
    QTest::newRow("value present") << QByteArray("[S]\r\nK= v \r\n") << "d"
                                   << "v" << QByteArray("[S]\r\nK= v \r\n");
    // The default is stored in Windows-1254, where ş is the byte 0xFE.
    QTest::newRow("turkish default") << QByteArray("-") << QStringLiteral("Giriş 1")
                                     << QStringLiteral("Giriş 1") << QByteArray("[s]\r\nk=Giri\xFE 1\r\n");
}

void TestProfile::readIniTakesAndWritesTheDefault() {
    QFETCH(QByteArray, file);
    QFETCH(QString, def);
    QFETCH(QString, result);
    QFETCH(QByteArray, after);
    if (file != "-") writeFile(path(), file);
    // A text that is already there shows that success clears the error and does not merely leave
    // it alone.
    QString error = QStringLiteral("untouched");
    QCOMPARE(ReadINI(QStringLiteral("s"), QStringLiteral("k"), def, path(), &error), result);
    QCOMPARE(error, QString());
    QCOMPARE(readFile(path()), after);
}

void TestProfile::writeIniCreatesFileSectionAndKey() {
    QVERIFY(WriteINI(QStringLiteral("AYAR"), QStringLiteral("port"), QStringLiteral("COM3"), path()));
    QVERIFY(WriteINI(QStringLiteral("AYAR"), QStringLiteral("chv20"), QStringLiteral("0"), path()));
    // ayar and PORT match the existing names without regard to case, so COM3 is replaced in place
    // and the port line stays ahead of chv20.
    QVERIFY(WriteINI(QStringLiteral("ayar"), QStringLiteral("PORT"), QStringLiteral("/dev/ttyUSB0"), path()));
    QVERIFY(WriteINI(QStringLiteral("other"), QStringLiteral("x"), QStringLiteral(""), path()));
    QCOMPARE(readFile(path()), QByteArray("[AYAR]\r\nport=/dev/ttyUSB0\r\nchv20=0\r\n[other]\r\nx=\r\n"));
    QCOMPARE(ReadINI(QStringLiteral("AYAR"), QStringLiteral("port"), QStringLiteral("COM1"), path()),
             QStringLiteral("/dev/ttyUSB0"));
}

void TestProfile::writeIniReportsAFileThatCannotBeWritten() {
    writeFile(path("plain"), "not a folder");
    // Two ways to fail: the parent is a plain file, or it does not exist. The expected reasons are
    // the system's English texts, so the test needs them untranslated.
    for (const QString& bad : {path("plain") + QStringLiteral("/p.ini"), path("missing/p.ini")}) {
        QString error;
        const QString expected =
            QStringLiteral("Unable to write to %1: %2")
                .arg(bad, bad.contains(u"plain") ? QStringLiteral("Not a directory")
                                                 : QStringLiteral("No such file or directory"));
        const Result<> written = WriteINI(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"), bad);
        QVERIFY(!written);
        QCOMPARE(written.error(), expected);
        error.clear();
        // ReadINI has the same trouble storing the default, yet still returns it; the caller
        // learns of the failure through the error text alone.
        QCOMPARE(ReadINI(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("d"), bad, &error),
                 QStringLiteral("d"));
        QCOMPARE(error, expected);
    }
    // path() can be written, but Ā cannot be put in Windows-1254, so this failure comes from the
    // value and not from the file.
    const Result<> written = WriteINI(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("Ā"), path());
    QVERIFY(!written);
    QVERIFY(!written.error().isEmpty());
}

void TestProfile::settingsFileLiesBesideTheExecutable_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("settings");
    QTest::newRow("no extension") << "/usr/bin/zn580"
                                  << "/usr/bin/zn580.ini";
    // The dot belongs to a folder, so it must not be taken for the start of an extension; the
    // result adds .ini to the full name.
    QTest::newRow("dot in a folder name") << "/a/b.c/tool"
                                          << "/a/b.c/tool.ini";
    QTest::newRow("exe") << "/x/tool.exe"
                         << "/x/tool.ini";
    QTest::newRow("two dots") << "/x/tool.v2.exe"
                              << "/x/tool.v2.ini";
    QTest::newRow("relative") << "tool"
                              << "tool.ini";
}

void TestProfile::settingsFileLiesBesideTheExecutable() {
    QFETCH(QString, executable);
    QFETCH(QString, settings);
    QCOMPARE(settingsFileFor(executable), settings);
}

void TestProfile::settingsFileMovesWhereItCanBeWritten_data() {
    QTest::addColumn<QString>("folder"); // the executable's folder; "@" stands for the test's folder
    QTest::addColumn<QString>("marker"); // the file put beside the executable, if any
    // True when the settings stay in the executable's folder, which takes both a marker file there
    // and permission to write.
    QTest::addColumn<bool>("beside");
    const QString none, build = QLatin1StringView(kBuildTreeMarker),
                        portable = QLatin1StringView(kPortableMarker);
    // An installed program: a writable folder is not enough (root may write in /usr/bin).
    QTest::newRow("installed, writable folder") << "@/bin" << none << false;
    QTest::newRow("build tree") << "@/bin" << build << true;
    QTest::newRow("portable set-up") << "@/bin" << portable << true;
    QTest::newRow("build tree without write permission") << "@/locked" << build << false;
    QTest::newRow("portable set-up without write permission") << "@/locked" << portable << false;
    // Not even root may create a file here.
    QTest::newRow("folder no one can write in") << "/proc/self" << none << false;
    // The test creates bin and locked but not gone, so this folder is missing when settingsFileIn
    // looks at it.
    QTest::newRow("folder that is gone") << "@/gone" << none << false;
}

// Beside the executable in a build tree or a portable set-up while that folder is writable; otherwise in
// the user's configuration folder, created on the way, where the settings are then kept.
void TestProfile::settingsFileMovesWhereItCanBeWritten() {
    QFETCH(QString, folder);
    QFETCH(QString, marker);
    QFETCH(bool, beside);
    folder.replace(u'@', m_dir->path());
    QDir().mkpath(m_dir->filePath(QStringLiteral("bin")));
    QDir().mkpath(m_dir->filePath(QStringLiteral("locked")));
    // The marker has to be written before write permission is taken from locked, or creating it
    // would fail.
    if (!marker.isEmpty()) writeFile(folder + u'/' + marker, "");
    const QString locked = m_dir->filePath(QStringLiteral("locked"));
    // The execute bit stays because without it no file inside the folder could be looked up, and
    // the marker would go unseen.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // Without write permission the marker inside could not be deleted when the test's folder is
    // cleared away.
    const auto unlock = qScopeGuard(
        [&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    // Permission bits do not stop root, so the kernel is asked what this user may do, and the
    // locked rows are skipped where they would prove nothing.
    if (folder == locked && ::access(QFile::encodeName(locked).constData(), W_OK) == 0)
        QSKIP("this user may write in a folder without write permission (root)");
    // This folder is not made here: settingsFileIn has to create it when it moves the file, and
    // must not create it when the file stays beside the executable.
    const QString config = m_dir->filePath(QStringLiteral("home/.config/zn580"));
    const QString expected =
        beside ? folder + QStringLiteral("/zn580.ini") : config + QStringLiteral("/zn580.ini");

    const QString file = settingsFileIn(folder + QStringLiteral("/zn580.ini"), config);
    QCOMPARE(file, expected);
    QCOMPARE(QFileInfo::exists(config), !beside);
    // What the programs do with it: the port and the ten-phone option are remembered.
    QString error;
    readProgramSettings(file, &error);
    QCOMPARE(error, QString());
    QVERIFY(writePort(QStringLiteral("ttyUSB0"), file));
    QVERIFY(writeTenPhones(false, file));
    // The path is worked out a second time, as at a new start: now that the folder and file exist,
    // the same file must be chosen again.
    const ProgramSettings s =
        readProgramSettings(settingsFileIn(folder + QStringLiteral("/zn580.ini"), config));
    QCOMPARE(s.port, QStringLiteral("ttyUSB0"));
    QVERIFY(!s.tenPhones);
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/zn580.ini")), beside);
}

// zn580ctl and the window name the same file, whichever of them runs: the folder does not follow the
// running program's name. This test program is built beside no marker, so it counts as installed and
// names the file in the configuration folder of XDG_CONFIG_HOME.
void TestProfile::bothProgramsShareTheSettingsFile() {
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        // qgetenv gives a null array for an unset variable, so the guard can tell that case apart
        // and unset the variable again instead of leaving it empty.
        if (before.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", before);
    });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    QCOMPARE(userSettingsFolder(), m_dir->filePath(QStringLiteral("config/zn580")));
    QCOMPARE(settingsFilePath(QStringLiteral("zn580.ini")),
             m_dir->filePath(QStringLiteral("config/zn580/zn580.ini")));
}

void TestProfile::firstStartCreatesTheSettingsFile() {
    QString error = QStringLiteral("untouched");
    const ProgramSettings s = readProgramSettings(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(s.port, QStringLiteral("COM1"));
    QVERIFY(s.tenPhones);
    QCOMPARE(s.defaultPassword, QStringLiteral("5830926"));
    QVERIFY(!s.verifyWrites); // off, and not written: only the user's choice is stored
    // Three keys are stored on a first read. The default for chv20 is spelled True, while a later
    // change through writeTenPhones stores -1 or 0.
    QCOMPARE(readFile(path()), QByteArray("[AYAR]\r\nport=COM1\r\nchv20=True\r\ncihazsifre=5830926\r\n"));
    // A second start finds everything and writes nothing.
    readProgramSettings(path());
    QCOMPARE(readFile(path()), QByteArray("[AYAR]\r\nport=COM1\r\nchv20=True\r\ncihazsifre=5830926\r\n"));
}

void TestProfile::emptyPortReadsCom1AndIsWritten() {
    // An empty port counts as missing and gets COM1; the other two values are present and must
    // come through unchanged.
    writeFile(path(), "[AYAR]\r\nport=\r\nchv20=0\r\ncihazsifre=7654321\r\n");
    const ProgramSettings s = readProgramSettings(path());
    QCOMPARE(s.port, QStringLiteral("COM1"));
    QVERIFY(!s.tenPhones);
    QCOMPARE(s.defaultPassword, QStringLiteral("7654321"));
    QCOMPARE(readFile(path()), QByteArray("[AYAR]\r\nport=COM1\r\nchv20=0\r\ncihazsifre=7654321\r\n"));
}

// The words true and false are read whatever their case, a number other than zero is on, and text
// that is neither gives the default, which is on.
void TestProfile::tenPhoneOption_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("false in capitals") << QByteArray("FALSE") << false;
    QTest::newRow("-1 as written") << QByteArray("-1") << true;
    QTest::newRow("0 as written") << QByteArray("0") << false;
    QTest::newRow("another number") << QByteArray("5") << true;
    QTest::newRow("unreadable falls back to on") << QByteArray("maybe") << true;
    QTest::newRow("yes is unreadable") << QByteArray("yes") << true;
}

void TestProfile::tenPhoneOption() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    // port and cihazsifre are left out, so the read below adds them; that is why the checks look
    // for one line and not for the whole file.
    writeFile(path(), "[AYAR]\r\nchv20=" + stored + "\r\n");
    QCOMPARE(readProgramSettings(path()).tenPhones, on);
    QVERIFY(readFile(path()).contains("chv20=" + stored + "\r\n")); // an unreadable value is left as it is
    QVERIFY(writeTenPhones(!on, path()));
    // The stored form is the opposite of on: a row that reads as on now holds 0, one that reads as
    // off holds -1.
    QVERIFY(readFile(path()).contains(on ? "chv20=0\r\n" : "chv20=-1\r\n"));
    QCOMPARE(readProgramSettings(path()).tenPhones, !on);
}

void TestProfile::verifyOption_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("1 as written") << QByteArray("1") << true;
    QTest::newRow("0 as written") << QByteArray("0") << false;
    QTest::newRow("True") << QByteArray("True") << true;
    // Here the same unreadable text gives off, unlike the ten-phone option.
    QTest::newRow("unreadable falls back to off") << QByteArray("maybe") << false;
}

void TestProfile::verifyOption() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    writeFile(path(), "[AYAR]\r\ndogrula=" + stored + "\r\n");
    QCOMPARE(readProgramSettings(path()).verifyWrites, on);
    QVERIFY(readFile(path()).contains("dogrula=" + stored + "\r\n"));
    QVERIFY(writeVerifyWrites(!on, path()));
    QVERIFY(readFile(path()).contains(on ? "dogrula=0\r\n" : "dogrula=1\r\n"));
    QCOMPARE(readProgramSettings(path()).verifyWrites, !on);
}

void TestProfile::identifyOption_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("portChosen");
    // Empty bytes mean that no file is written beforehand, so the defaults apply.
    QTest::newRow("a first start: on, no port") << QByteArray() << true << false;
    QTest::newRow("0") << QByteArray("[AYAR]\r\nbaglantidaoku=0\r\n") << false << false;
    QTest::newRow("False") << QByteArray("[AYAR]\r\nbaglantidaoku=False\r\nport=ttyUSB0\r\n") << false
                           << true;
    // COM1 is also what a read stores for a missing port, so a stored COM1 cannot be told from the
    // default and counts as no choice.
    QTest::newRow("1, the placeholder port")
        << QByteArray("[AYAR]\r\nbaglantidaoku=1\r\nport=COM1\r\n") << true << false;
    QTest::newRow("unreadable falls back to on")
        << QByteArray("[AYAR]\r\nbaglantidaoku=evet\r\n") << true << false;
}

void TestProfile::identifyOption() {
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QFETCH(bool, portChosen);
    if (!file.isEmpty()) writeFile(path(), file);
    const ProgramSettings s = readProgramSettings(path());
    QCOMPARE(s.identifyOnConnect, on);
    QCOMPARE(s.portChosen, portChosen);
    // Only read: a file that never had the key stays without it; the port's default is written as always.
    QCOMPARE(readFile(path()).contains("baglantidaoku="), !file.isEmpty() && file.contains("baglantidaoku="));
    QVERIFY(readFile(path()).contains("port="));
    // Writing adds the key where the file had none, so a choice made once is found by the next
    // read.
    QVERIFY(writeIdentifyOnConnect(!on, path()));
    QCOMPARE(readProgramSettings(path()).identifyOnConnect, !on);
}

void TestProfile::programSettingsSurviveAFileThatCannotBeWritten() {
    writeFile(path("plain"), "x");
    QString error;
    // The defaults have to come back in full even though none of them could be stored; the caller
    // gets the reason in error.
    const ProgramSettings s = readProgramSettings(path("plain") + QStringLiteral("/zn580.ini"), &error);
    QCOMPARE(error, QStringLiteral("Unable to write to %1/zn580.ini: Not a directory").arg(path("plain")));
    QCOMPARE(s.port, QStringLiteral("COM1"));
    QVERIFY(s.tenPhones);
    QCOMPARE(s.defaultPassword, QStringLiteral("5830926"));
    writeFile(path(), "[AYAR]\r\ncihazsifre=12345\r\n"); // not seven digits
    QCOMPARE(readProgramSettings(path()).defaultPassword, QStringLiteral("5830926"));
}

void TestProfile::settingsThatCannotBeUsedAreNamed_data() {
    // The settings file as bytes; "dir", "fifo", "zero" (a link to /dev/zero) and "big" (over the size cap)
    // make something else of it.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("password");     // what new configurations start with
    QTest::addColumn<QStringList>("warnings"); // "%1" is the file
    const QString factory = QStringLiteral("5830926");
    // %1 stays in the text because the pieces are joined with + and not filled in here; the test
    // puts in the path, known only at run time.
    auto password = [](const char* value) {
        return QStringLiteral("%1: [AYAR] cihazsifre=\"") + QString::fromUtf8(value) +
               QStringLiteral("\" yedi rakamlı bir şifre değil; yerine fabrika şifresi 5830926 kullanılıyor");
    };
    auto row = [&](const char* tag, const QByteArray& file, const QString& pw, const QStringList& w) {
        QTest::newRow(tag) << file << pw << w;
    };
    row("seven digits", "[AYAR]\r\ncihazsifre=1234567\r\n", "1234567", {});
    row("a letter among digits", "[AYAR]\r\ncihazsifre=12a4567\r\n", factory, {password("12a4567")});
    row("eight digits", "[AYAR]\r\ncihazsifre=12345678\r\n", factory, {password("12345678")});
    // Seven characters, but six digits: the length alone does not decide.
    row("a sign", "[AYAR]\r\ncihazsifre=-123456\r\n", factory, {password("-123456")});
    // Arabic-Indic digits, in a UTF-8 file behind its mark: "?" each in the code page.
    row("arabic-indic digits",
        "\xEF\xBB\xBF[AYAR]\r\ncihazsifre=\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7\r\n",
        factory, {password("???????")});
    // One bad setting does not spoil the others: the password in the same file is still used and
    // draws no warning.
    row("ten-phone option not understood", "[AYAR]\r\nchv20=belki\r\ncihazsifre=1234567\r\n", "1234567",
        {QStringLiteral("%1: [AYAR] chv20=\"belki\" anlaşılmadı; yerine True kullanılıyor")});
    row("verify option not understood", "[AYAR]\r\ndogrula=evet\r\ncihazsifre=1234567\r\n", "1234567",
        {QStringLiteral("%1: [AYAR] dogrula=\"evet\" anlaşılmadı; yerine kapalı kullanılıyor")});
    row("identify option not understood", "[AYAR]\r\nbaglantidaoku=belki\r\ncihazsifre=1234567\r\n",
        "1234567",
        {QStringLiteral("%1: [AYAR] baglantidaoku=\"belki\" anlaşılmadı; yerine açık kullanılıyor")});
    // A file that cannot be read at all gives one warning, made of the read error and this list of
    // defaults, instead of one for each setting.
    const QString all = QStringLiteral("; [AYAR] port, chv20, cihazsifre ve dogrula yerine varsayılanlar "
                                       "kullanılıyor (COM1, True, 5830926, kapalı)");
    row("a folder", "dir", factory, {QStringLiteral("Unable to read %1: not a regular file") + all});
    // Reading a FIFO waits for a writer and /dev/zero never ends, so such files must be refused by
    // their kind before any of their content is read.
    row("a fifo", "fifo", factory, {QStringLiteral("Unable to read %1: not a regular file") + all});
    row("a link to /dev/zero", "zero", factory,
        {QStringLiteral("Unable to read %1: not a regular file") + all});
    row("over the size cap", "big", factory, {QStringLiteral("Unable to read %1: larger than 4 MiB") + all});
}

void TestProfile::settingsThatCannotBeUsedAreNamed() {
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    QFETCH(QStringList, warnings);
    const QString settings = path("zn580.ini");
    const QByteArray name = QFile::encodeName(settings);
    // The big file holds kMaxIniFileSize spaces after an 8-byte header line, so it is 8 bytes over
    // that size.
    if (file == "dir")
        QVERIFY(QDir().mkdir(settings));
    else if (file == "fifo")
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    else if (file == "zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), settings));
    else if (file == "big")
        writeFile(settings, "[AYAR]\r\n" + QByteArray(kMaxIniFileSize, ' '));
    else
        writeFile(settings, file);
    const ProgramSettings s = readProgramSettings(settings);
    QCOMPARE(s.defaultPassword, password);
    for (QString& w : warnings)
        w = w.arg(settings);
    // The whole list is compared, so a warning too many fails as surely as a missing one; the
    // seven digits row expects none.
    QCOMPARE(s.warnings, warnings);
}

// The first three parts are shown and a fourth is dropped. Fewer parts, or one that is not a
// number from 0 to 65535, give the question marks for the whole text.
void TestProfile::fileVersionStr_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three parts") << "1.2.3"
                                 << "1.2.3";
    QTest::newRow("build not shown") << "1.2.3.4"
                                     << "1.2.3";
    QTest::newRow("empty") << ""
                           << "?.?.?";
    QTest::newRow("two parts") << "1.2"
                               << "?.?.?";
    QTest::newRow("garbage") << "garbage"
                             << "?.?.?";
    QTest::newRow("letters in a part") << "1.x.3"
                                       << "?.?.?";
    QTest::newRow("negative") << "1.-2.3"
                              << "?.?.?";
    QTest::newRow("past 16 bits") << "1.2.65536"
                                  << "?.?.?";
    QTest::newRow("16-bit top") << "65535.0.10"
                                << "65535.0.10";
}

void TestProfile::fileVersionStr() {
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QCOMPARE(FileVersionStr(version), shown);
}

std::unique_ptr<QObject> makeProfileTests() {
    return std::make_unique<TestProfile>();
}
#include "tst_profile.moc"
