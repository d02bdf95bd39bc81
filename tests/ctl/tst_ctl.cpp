// zn580ctl's file commands and the checks before a transfer: the real program, copied into a folder of
// each test's own so that the program settings it reads and writes beside itself stay there.
#include "app/programsettings.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/incompletemark.h"
#include "configfile/profile.h"
#include "ctl/commands.h"
#include "testhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using testhelpers::readFile;
using testhelpers::writeFile;

namespace {
// What one run of the program left behind. The defaults double as the failure value: a run that
// did not start, crashed or ran out of time comes back as exit code -1 with no text, which matches
// none of the statuses 0 to 3 that the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray err;
    QByteArray out;
};

// How a run is started beyond its arguments: in the program's folder with the test's environment unless
// said otherwise; childSetup runs in the child before the program (limits, another user).
struct Start {
    // Empty means the folder the program lies in, so relative names on the command line refer to
    // files of the test's own folder.
    QString folder;
    // Left unset, the child inherits the environment of the test process. A value set here
    // replaces the inherited environment as a whole, so it has to start from the system
    // environment if PATH and the like are to remain.
    std::optional<QProcessEnvironment> environment;
    // Runs between fork and exec, so it may use only plain system calls that are allowed there,
    // such as setrlimit or setuid. What it changes holds for the child alone.
    std::function<void()> childSetup;
};

// Starts the program, waits up to 60 seconds for its end and collects its status and both outputs.
// Failures of the run itself are not reported here. They turn into the default Run, and the
// caller's comparison of the exit code then fails with -1 as the actual value.
Run zn580ctl(const QString& program, const QStringList& args, const Start& start = {}) {
    QProcess p;
    p.setWorkingDirectory(start.folder.isEmpty() ? QFileInfo(program).absolutePath() : start.folder);
    if (start.environment) p.setProcessEnvironment(*start.environment);
    if (start.childSetup) p.setChildProcessModifier(start.childSetup);
    p.start(program, args);
    // exitCode() has a meaning only after a normal exit, so a program ended by a signal must be
    // sorted out here. Otherwise a crash could pass for an ordinary status. On a timeout the
    // QProcess is destroyed while the child still runs, which kills it.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
    // The values follow the order of the members of Run, with standard error before standard
    // output. Both are byte arrays, so a change of the order in only one of the two places would
    // compile and swap them unnoticed.
    return {p.exitCode(), p.readAllStandardError(), p.readAllStandardOutput()};
}

// The lines of a configuration file that "Yeni" gives, key by key in the order they are written.
QList<QByteArray> yeniLines(const QByteArray& password) {
    // Builds the expected file independently of the program. The plain sections give 9 + 6 + 10 +
    // 10 + 5 + 8 = 48 keys and the tables 24 + 400 + 260 + 56 + 512 = 1252, together the 1300 keys
    // under 11 section headers that other tests count on. A key added to the configuration has to
    // be added here at its place and in those counts.
    QList<QByteArray> lines;
    // Appends a header and then its keys as they stand. Line ends are left out, because the test
    // strips them from the file before it compares.
    auto section = [&](const char* name, std::initializer_list<const char*> keyValues) {
        lines << QByteArray("[") + name + "]";
        for (const char* kv : keyValues)
            lines << kv;
    };
    section("cihaz", {"isim=ZN580", "sifre=", "smslimit=0", "smscevap=1", "apn=internet",
                      "apnuser=", "apnsifre=", "pulsesure=1", "tumalarmdurum=0"});
    // Index 2 is the "sifre=" line: 0 is the header and 1 the name. A key put in front of it in
    // the list above would move it, and the password would land on another line.
    lines[2] += password;
    section("modbus", {"baud=2", "parity=0", "stopbit=0", "period=2", "inputadres=0", "roleadres=0"});
    section("telefon",
            {"tel1=", "tel2=", "tel3=", "tel4=", "tel5=", "tel6=", "tel7=", "tel8=", "tel9=", "tel10="});
    section("email", {"email1=", "email2=", "email3=", "server=", "port=587", "othersettings=1,0,0xFFFF,1",
                      "senderemail=", "sendername=", "username=", "password="});
    section("gsmalarm", {"durum=0", "tekrar=600", "bekleme=1200", "senaryo=0", "buzzer=1"});
    section("hataalarm",
            {"durum=0", "tekrar=300", "bekleme=600", "senaryo=0", "buzzer=1", "arama=0", "sms=0", "email=0"});
    // Table rows: "%" stands for the row's id.
    auto rows = [&](const char* name, int count, std::initializer_list<const char*> keyValues) {
        lines << QByteArray("[") + name + "]";
        // The rows are written id by id with all their keys, not key by key: all ten lines of
        // girisalarm 1 come before the first line of girisalarm 2.
        for (int id = 1; id <= count; ++id) {
            const QByteArray n = QByteArray::number(id);
            for (const char* kv : keyValues) {
                QByteArray line(kv);
                // The id goes between the key and its "=", and then takes the place of "%" in the
                // value. For id 2, "metin=Giris Alarm %" becomes "metin2=Giris Alarm %" and then
                // "metin2=Giris Alarm 2". Each entry must hold a "=", or there is no position to
                // insert at.
                const qsizetype eq = line.indexOf('=');
                line.insert(eq, n);
                lines << line.replace('%', n);
            }
        }
    };
    rows("giris", 24, {"isim=Giris %"});
    rows("girisalarm", 40,
         {"durum=0", "giris=1", "tekrar=5", "bekleme=60", "senaryo=0", "arama=0", "sms=0", "email=0",
          "metin=Giris Alarm %", "buzzer=0"});
    rows("modbusalarm", 20,
         {"register=1", "bdurum=0", "bdeger=0", "kdurum=0", "kdeger=0", "tekrar=5", "bekleme=60", "senaryo=0",
          "arama=0", "sms=0", "email=0", "metin=Modbus Alarm %", "buzzer=0"});
    rows("register", 8,
         {"isim=Register %", "adres=0", "regno=1", "tur=0", "komut=0", "carpan=1", "offset=0"});
    rows("senaryo", 128, {"senaryo=0", "role=1", "islem=0", "pulsesure=1"});
    return lines;
}
} // namespace

// Most tests run the real program as a child process and judge it by exit status, the two outputs
// and the files it leaves. The statuses they hold it to are 0 for success, 1 for a refused or
// failed operation (for diff, a difference), 2 for wrong arguments or files that cannot be used
// and 3 for a port that cannot be opened. Much of the order of checks is proven through the port:
// a command given a port that does not exist can only end with something other than 3 if it
// stopped before opening it.
class TestCtl : public QObject {
    Q_OBJECT
  private slots:
    // Not a test: Qt Test calls it before every test function and again before each of its data
    // rows. No row therefore sees files or settings that another one left.
    void init();
    void newWritesTheYeniConfigurationKeyByKey();
    // Qt Test pairs the functions by name: the one ending in _data fills a table, and the one
    // without the suffix runs once per row and fetches the columns by name. Renaming one of the
    // pair alone breaks the link.
    void checkChangesNothing_data();
    void checkChangesNothing();
    void checkAndOpenOfAMissingFileMakeNone_data();
    void checkAndOpenOfAMissingFileMakeNone();
    void checkWithOutSavesWhatWasRead();
    void openWritesDefaultsBackAndStopsAtTheFirstBadValue();
    void conversionErrorSaysWhereItIs_data();
    void conversionErrorSaysWhereItIs();
    void newReportsAFileThatCannotBeWritten();
    void wrongArgumentsShowTheUsage_data();
    void wrongArgumentsShowTheUsage();
    void helpGoesToStandardOutput_data();
    void helpGoesToStandardOutput();
    void manualPageCarriesTheHelp();
    void commandsUseTheConfiguredDevicePassword();
    void writeRefusesAFileFilledWithDefaults_data();
    void writeRefusesAFileFilledWithDefaults();
    void writeListsWhatTheUnitWillNotGetBeforeWriting();
    void aFileFromAnIncompleteReadIsNamedAndNotWritten();
    void readChecksItsTargetBeforeTheTransfer_data();
    void readChecksItsTargetBeforeTheTransfer();
    void portNameWithASlashIsAPath();
    void diffStatusesAndOutput_data();
    void diffStatusesAndOutput();
    void writeWithABaseThatEqualsTheFileSendsNothing();
    void refusedTemplateSendsNothingAndNamesEachKey_data();
    void refusedTemplateSendsNothingAndNamesEachKey();
    void templateOverABaseWritesOnlyWhatDiffers();
    void templateCutsTheNamedSections();
    void reportInEachForm_data();
    void reportInEachForm();
    void reportRefusals_data();
    void reportRefusals();
    void outputThatIsTheInputIsRefused_data();
    void outputThatIsTheInputIsRefused();
    void reportOfAMarkedFileSaysItIsIncomplete();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
    void whatTheReadingChangedIsNamed_data();
    void whatTheReadingChangedIsNamed();
    void settingsThatCannotBeUsedAreSaidOnStandardError_data();
    void settingsThatCannotBeUsedAreSaidOnStandardError();
    void refusedTemplateNamesTwentyKeysAndCountsTheRest();
    void unknownPagesAreNamedWithThePagesThereAre_data();
    void unknownPagesAreNamedWithThePagesThereAre();
    void aWritePastTheFileSizeLimitFailsWithItsReason_data();
    void aWritePastTheFileSizeLimitFailsWithItsReason();
    void settingsFolderFollowsTheXdgRule_data();
    void settingsFolderFollowsTheXdgRule();

  private:
    // Takes the name as Latin-1, which suits the plain ASCII names used here. Names that come from
    // a data row as QString go to m_dir->filePath directly.
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    Run ctl(const QStringList& args, const Start& start = {}) const {
        return zn580ctl(m_program, args, start);
    }
    // An optional so that init() can replace it: emplace destroys the folder of the previous row,
    // which removes it from the disk with all it holds, and then makes a new one.
    std::optional<QTemporaryDir> m_dir;
    QString m_program;
};

// Gives the coming row an empty folder with its own copy of the program. If a check fails here, Qt
// Test does not run the test function for that row.
void TestCtl::init() {
    QVERIFY(m_dir.emplace().isValid());
    m_program = path("zn580ctl");
    // ZN580CTL is a macro that must expand to a string literal, since QStringLiteral accepts
    // nothing else. QFile::copy never overwrites, which is no obstacle in a folder just made.
    QVERIFY(QFile::copy(QStringLiteral(ZN580CTL), m_program));
    // A portable set-up: the copy keeps its program settings beside itself, in the test's folder.
    writeFile(path(zn::kPortableMarker), "");
}

// Compares the whole file written by "new" with the list from yeniLines, so a changed default, a
// moved key or a different line end each make it fail.
void TestCtl::newWritesTheYeniConfigurationKeyByKey() {
    const Run r = ctl({QStringLiteral("new"), path("a.ini")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QByteArray file = readFile(path("a.ini"));
    QVERIFY(file.endsWith("\r\n"));
    QList<QByteArray> lines = file.split('\n');
    // The file ends in a line end, so split() leaves one empty element after it, which would
    // otherwise fail the CR check below.
    lines.removeLast(); // after the final line end
    for (QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData()); // CR LF throughout
        line.chop(1);
    }
    // The first lines and the number of lines are compared before the whole, so a gross mistake
    // shows as such. value() gives an empty array for an index past the end where the [] operator
    // would assert, so an empty file fails the comparison instead of ending the test program.
    QCOMPARE(lines.value(0), QByteArray("[cihaz]"));
    QCOMPARE(lines.value(1), QByteArray("isim=ZN580"));
    QCOMPARE(lines.size(), 1300 + 11);
    // The window and zn580ctl share the program settings beside the program; they name the password.
    const QByteArray password = zn::readProgramSettings(path("zn580.ini")).defaultPassword.toLatin1();
    // The expected password comes from the same settings file that the program uses, not from a
    // constant, so this test does not depend on which password is the default.
    QCOMPARE(lines, yeniLines(password));
}

void TestCtl::checkChangesNothing_data() {
    // The types have to match the values streamed into the rows. A bare string literal is stored
    // as a QString, so a QByteArray column needs QByteArray spelled out in each row, or an
    // expression that yields one.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    // One key of 1300 is there, so 1299 are missing and the first of them is the one after isim.
    // Missing keys are a remark, not an error: the status stays 0.
    QTest::newRow("keys missing") << QByteArray("[cihaz]\r\nisim=X\r\n") << 0
                                  << QByteArray("1299 anahtar eksik ya da bo\xc5\x9f (ilki [cihaz] sifre)");
    QTest::newRow("an empty key with a default")
        << QByteArray("[cihaz]\r\nisim=\r\n") << 0 << QByteArray("(ilki [cihaz] isim, sat\xc4\xb1r 2)");
    // A value that does not convert is an error, unlike a key that is absent, and gives status 1.
    QTest::newRow("a bad value") << QByteArray("[cihaz]\r\nisim=X\r\n[modbus]\r\nbaud=abc\r\n") << 1
                                 << QByteArray("'abc' is not a valid integer value\n");
    // None of the known sections is there, which is still no error for check: it reports all 1300
    // keys as missing, as it does for an empty file.
    QTest::newRow("another program's file")
        << QByteArray("[Settings]\r\nWidth=3\r\n") << 0 << QByteArray("1300 anahtar eksik");
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray("1300 anahtar eksik");
}

void TestCtl::checkChangesNothing() {
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    writeFile(path("f.ini"), file);
    const Run r = ctl({QStringLiteral("check"), path("f.ini")});
    QCOMPARE(r.exitCode, status);
    QVERIFY2(r.err.contains(message), r.err.constData());
    // check only reads. Even where it fills in defaults in order to go on, the file has to keep
    // every byte, in contrast to open, which writes them back.
    QCOMPARE(readFile(path("f.ini")), file);
}

void TestCtl::checkAndOpenOfAMissingFileMakeNone_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("check") << "check";
    // The tag is part of the logic: the test looks at its ending to decide whether to pass a
    // second file.
    QTest::newRow("check with OUT") << "check";
    QTest::newRow("open") << "open";
}

// A mistyped name must not leave a new file behind. Both the name that was to be read and OUT are
// checked, the latter being of interest only in the row that passes it.
void TestCtl::checkAndOpenOfAMissingFileMakeNone() {
    QFETCH(QString, command);
    QStringList args{command, path("none.ini")};
    if (QByteArray(QTest::currentDataTag()).endsWith("OUT")) args << path("out.ini");
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("Dosya yok: %1\n").arg(path("none.ini")));
    QVERIFY(!QFile::exists(path("none.ini")));
    QVERIFY(!QFile::exists(path("out.ini")));
}

// A file written by "new" has every key, so reading it and saving it as OUT has to give back the
// same bytes, and the only message is the one that calls it complete. The input is compared too,
// since OUT must not turn check into a command that writes to its source.
void TestCtl::checkWithOutSavesWhatWasRead() {
    QCOMPARE(ctl({QStringLiteral("new"), path("a.ini")}).exitCode, 0);
    const QByteArray written = readFile(path("a.ini"));
    const Run r = ctl({QStringLiteral("check"), path("a.ini"), path("b.ini")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("%1: eksiksiz bir yapılandırma.\n").arg(path("a.ini")));
    QCOMPARE(readFile(path("a.ini")), written);
    QCOMPARE(readFile(path("b.ini")), written);
}

void TestCtl::openWritesDefaultsBackAndStopsAtTheFirstBadValue() {
    writeFile(path("bad.ini"), "[cihaz]\r\nisim=X\r\n[modbus]\r\nbaud=abc\r\n");
    const Run r = ctl({QStringLiteral("open"), path("bad.ini"), path("out.ini")});
    QCOMPARE(r.exitCode, 1);
    // The line counts in the file as "Aç" leaves it: the defaults of [cihaz] stand before [modbus] now.
    QCOMPARE(r.err,
             QByteArray("'abc' is not a valid integer value\n  yeri: [modbus] baud, sat\xc4\xb1r 12\n"));
    // A reading that fails saves no OUT, not even with the part read so far.
    QVERIFY(!QFile::exists(path("out.ini")));
    // The input has been changed although the command failed: the defaults up to the bad value are
    // in it. The last key of [cihaz] stands right before [modbus], and the bad value itself is
    // untouched.
    QVERIFY(readFile(path("bad.ini")).contains("tumalarmdurum=0\r\n[modbus]\r\nbaud=abc\r\n"));

    writeFile(path("part.ini"), "[cihaz]\r\nisim=X\r\n");
    QCOMPARE(ctl({QStringLiteral("open"), path("part.ini")}).exitCode, 0);
    // Each line ends in one LF, so 1300 keys and 11 headers make 1311 of them. The file started
    // with two lines.
    QCOMPARE(readFile(path("part.ini")).count('\n'), 1300 + 11); // every key written back
}

// Each row gives a file, the conversion message and the place. Lines are counted as they stand in
// the file, because check writes no defaults back that could move them.
void TestCtl::conversionErrorSaysWhereItIs_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QByteArray>("place");
    QTest::newRow("integer") << QByteArray("[modbus]\r\nbaud=abc\r\n")
                             << QByteArray("'abc' is not a valid integer value")
                             << QByteArray("[modbus] baud, sat\xc4\xb1r 2");
    QTest::newRow("real in a table") << QByteArray("[register]\r\n\r\nisim1=R\r\ncarpan1=2;5\r\n")
                                     << QByteArray("'2;5' is not a valid floating point value")
                                     << QByteArray("[register] carpan1, sat\xc4\xb1r 4");
    // 40000 is a proper integer but lies above 32767, so it takes the range message and not the
    // conversion one. The row also shows that section and key are found whatever their case, and
    // that the message names them in lower case.
    QTest::newRow("16-bit state out of range")
        << QByteArray("[GirisAlarm]\r\nDURUM2=40000\r\n")
        << QByteArray("40000 is not a valid value for field 'durum'. The allowed range is -32768 to 32767")
        << QByteArray("[girisalarm] durum2, sat\xc4\xb1r 2");
}

void TestCtl::conversionErrorSaysWhereItIs() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, error);
    QFETCH(QByteArray, place);
    writeFile(path("f.ini"), file);
    const Run r = ctl({QStringLiteral("check"), path("f.ini")});
    QCOMPARE(r.exitCode, 1);
    // The comparison is exact: the error and its place are all there is on standard error, with no
    // remark on the many missing keys in these short files.
    QCOMPARE(r.err, error + "\n  yeri: " + place + "\n");
    // write stops at the same place, before any port is opened
    const Run w = ctl({QStringLiteral("write"), QStringLiteral("--port"), path("no-port"), path("f.ini")});
    QCOMPARE(w.exitCode, 1);
    QCOMPARE(w.err, error + "\n  yeri: " + place + "\n");
}

void TestCtl::newReportsAFileThatCannotBeWritten() {
    // A plain file where a folder is needed makes the write fail for any user. A folder without
    // write permission would not stop root, and the test would then depend on who runs it.
    writeFile(path("plain"), "x");
    const QString target = path("plain") + QStringLiteral("/a.ini");
    const Run r = ctl({QStringLiteral("new"), target});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("Unable to write to %1: Not a directory\n").arg(target));
}

void TestCtl::wrongArgumentsShowTheUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("hint"); // how the line starts
    // Shown when no command is recognised. Once the command is known, the hint is that command's
    // own usage line, as in the rows further down.
    const QByteArray general =
        "kullan\xc4\xb1m: zn580ctl KOMUT ... (komutlar: ports, new, check, open, read, "
        "write, diff, report, template; yard\xc4\xb1m: zn580ctl --help)";
    const QByteArray read = "kullan\xc4\xb1m: zn580ctl read --port AYGIT [--phones 6|10] [--give-up-after N] "
                            "[--verbose] DOSYA (yard\xc4\xb1m: zn580ctl read --help)";
    QTest::newRow("nothing") << QStringList{} << general;
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")}
                                     << "zn580ctl: bilinmeyen komut \"frobnicate\"; " + general;
    // The first argument is taken as the command in any case, so an option in that position is
    // reported as an unknown command and not as an unknown option.
    QTest::newRow("an option for a command")
        << QStringList{QStringLiteral("--port")} << "zn580ctl: bilinmeyen komut \"--port\"; " + general;
    QTest::newRow("ports with a file")
        << QStringList{QStringLiteral("ports"), QStringLiteral("x")}
        << QByteArray("kullan\xc4\xb1m: zn580ctl ports (yard\xc4\xb1m: zn580ctl ports --help)");
    QTest::newRow("new without a file")
        << QStringList{QStringLiteral("new")} << QByteArray("kullan\xc4\xb1m: zn580ctl new DOSYA (yard");
    QTest::newRow("new with two files")
        << QStringList{QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")}
        << QByteArray("kullan\xc4\xb1m: zn580ctl new DOSYA (yard");
    QTest::newRow("check with three files")
        << QStringList{QStringLiteral("check"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QByteArray("kullan\xc4\xb1m: zn580ctl check DOSYA [\xc3\x87IKTI] (yard");
    QTest::newRow("open without a file")
        << QStringList{QStringLiteral("open")}
        << QByteArray("kullan\xc4\xb1m: zn580ctl open DOSYA [\xc3\x87IKTI] (yard");
    // The next three rows are complete but for one flaw each, so nothing else can cause the
    // refusal: a count that is no number, a negative count, and an option that belongs to write.
    QTest::newRow("give-up-after without a number")
        << QStringList{"read", "--port", "ttyS0", "--give-up-after", "many", "x.ini"} << read;
    QTest::newRow("give-up-after below 0")
        << QStringList{"read", "--port", "ttyS0", "--give-up-after", "-1", "x.ini"} << read;
    QTest::newRow("allow-defaults on a read")
        << QStringList{"read", "--port", "ttyS0", "--allow-defaults", "x.ini"} << read;
    // Only the start of the line is given, so the list of write's options may grow without a
    // change here.
    QTest::newRow("write without a port")
        << QStringList{"write", "x.ini"} << QByteArray("kullan\xc4\xb1m: zn580ctl write --port AYGIT");
}

void TestCtl::wrongArgumentsShowTheUsage() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, hint);
    const Run r = ctl(args);
    // Status 2 also shows that no port was tried in the rows that name one.
    QCOMPARE(r.exitCode, 2);
    // One line on standard error, nothing on standard output: a script's output stays clean.
    QVERIFY2(r.err.startsWith(hint), r.err.constData());
    // Counting the line ends and asking for one at the end together prove that there is exactly
    // one whole line.
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.err.endsWith('\n'));
    QCOMPARE(r.out, QByteArray());
}

void TestCtl::helpGoesToStandardOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("usage");     // how it starts
    QTest::addColumn<QByteArrayList>("parts"); // what else it must hold
    const QByteArray exits = "\xc3\x87\xc4\xb1k\xc4\xb1\xc5\x9f durumu:\n  0";
    const QByteArray examples = "\xc3\x96rnekler:\n";
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows. The E of the next word is one, so in a single literal it would become part of the
    // escape.
    const QByteArray general = "kullan\xc4\xb1m: zn580ctl KOMUT [SE\xc3\x87"
                               "ENEK...] [DOSYA...]\n";
    QTest::newRow("--help") << QStringList{"--help"} << general
                            << QByteArrayList{"       zn580ctl ports\n",
                                              "  ports  ",
                                              "  --give-up-after N  ",
                                              "  --allow-defaults  ",
                                              "  3   port a\xc3\xa7\xc4\xb1lamad\xc4\xb1",
                                              "zn580.ini",
                                              exits,
                                              examples};
    QTest::newRow("-h") << QStringList{"-h"} << general << QByteArrayList{exits};
    QTest::newRow("ports --help") << QStringList{"ports", "--help"}
                                  << QByteArray("kullan\xc4\xb1m: zn580ctl ports\n") << QByteArrayList{exits};
    // The parts stand for the sections a command's help must have: an option with its description,
    // the files it leaves, how to stop it, the exit statuses and an example.
    QTest::newRow("read --help")
        << QStringList{"read", "--help"}
        << QByteArray("kullan\xc4\xb1m: zn580ctl read --port AYGIT [--phones 6|10] [--give-up-after N] "
                      "[--verbose] DOSYA\n")
        << QByteArrayList{"  --port AYGIT  ", "DOSYA.hatali.ini",
                          "Ctrl+C",           exits,
                          examples,           "  zn580ctl read --port ttyUSB0 birim.ini\n"};
    // A request for help wins wherever it stands. Without it this command line would be refused,
    // as it names no file.
    QTest::newRow("write --help after other options")
        << QStringList{"write", "--port", "ttyS0", "--help"}
        << QByteArray("kullan\xc4\xb1m: zn580ctl write --port AYGIT")
        << QByteArrayList{"  --allow-defaults  ", exits, "  zn580ctl write --port ttyACM0 birim.ini\n"};
    QTest::newRow("check --help") << QStringList{"check", "--help"}
                                  << QByteArray("kullan\xc4\xb1m: zn580ctl check DOSYA [\xc3\x87IKTI]\n")
                                  << QByteArrayList{exits, "  zn580ctl check birim.ini\n"};
    // Only the major version is fixed, so later releases of version 1 pass without a change.
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("zn580ctl 1.") << QByteArrayList{};
}

// Help that was asked for is a result: status 0, text on standard output and nothing on standard
// error. That is the reverse of wrongArgumentsShowTheUsage, where the usage is a complaint.
void TestCtl::helpGoesToStandardOutput() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, usage);
    QFETCH(QByteArrayList, parts);
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QVERIFY2(r.out.startsWith(usage), r.out.constData());
    for (const QByteArray& part : parts)
        QVERIFY2(r.out.contains(part), part.constData());
    // The options of a transfer belong to the manuals of read and write only.
    if (args.size() > 1 && (args[0] == u"check" || args[0] == u"ports")) QVERIFY(!r.out.contains("--port"));
    // A request for help leaves the program settings alone.
    QVERIFY(!QFile::exists(path("zn580.ini")));
}

// The manual page is written from the same text: every command, option and exit status of --help is in
// it, and groff reads it without a warning.
void TestCtl::manualPageCarriesTheHelp() {
    // Searches the raw groff source, not a rendered page. The newline before a request matters,
    // since groff takes a dot as the start of a request only at the beginning of a line.
    const Run r = ctl({QStringLiteral("--man")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.out.contains("\n.TH ZN580CTL 1 "));
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"})
        QVERIFY2(r.out.contains(QByteArray("\n.SH ") + section + '\n'), section);
    for (const char* command : {"ports", "new", "check", "open", "read", "write"})
        QVERIFY2(r.out.contains(QByteArray(".TP\n\\fB") + command + "\\fR"), command);
    // Dashes are looked for in their escaped form, "\-". groff may set a bare "-" as a typographic
    // hyphen, and an option copied from the page would then not work.
    for (const char* option : {"port", "phones", "give\\-up\\-after", "allow\\-defaults", "verbose"})
        QVERIFY2(r.out.contains(QByteArray(".TP\n\\fB\\-\\-") + option + "\\fR"), option);
    for (const char* status : {"0", "1", "2", "3"})
        QVERIFY2(r.out.contains(QByteArray(".TP\n.B ") + status + '\n'), status);
    testhelpers::manPagePassesGroff(r.out);
}

// Calls zn::ctl::run inside the test process, with strings in place of the two outputs and the
// settings path handed in. The password in the settings must reach both a new file and a file
// whose missing keys open fills in.
void TestCtl::commandsUseTheConfiguredDevicePassword() {
    writeFile(path("zn580.ini"), "[AYAR]\r\ncihazsifre=1234567\r\n");
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    zn::ctl::Io io{outStream, errStream, path("zn580.ini")};
    QCOMPARE(zn::ctl::run({QStringLiteral("new"), path("a.ini")}, io), 0);
    QVERIFY(readFile(path("a.ini")).startsWith("[cihaz]\r\nisim=ZN580\r\nsifre=1234567\r\n"));
    // The file has a name but no password, so the password that follows it can only come from the
    // settings.
    writeFile(path("b.ini"), "[cihaz]\r\nisim=X\r\n");
    QCOMPARE(zn::ctl::run({QStringLiteral("open"), path("b.ini")}, io), 0);
    QVERIFY(readFile(path("b.ini")).startsWith("[cihaz]\r\nisim=X\r\nsifre=1234567\r\n"));
    QCOMPARE(err, QString());
    // The settings file is written too: it gains port and chv20 with their defaults, while the
    // password that was there stays as it was.
    QCOMPARE(readFile(path("zn580.ini")),
             QByteArray("[AYAR]\r\ncihazsifre=1234567\r\nport=COM1\r\nchv20=True\r\n"));
}

// A file that is mostly defaults would overwrite the unit's settings with values nobody chose. The
// rows go from a file with nothing usable in it to one with a single empty key.
void TestCtl::writeRefusesAFileFilledWithDefaults_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("first");
    QTest::newRow("empty file") << QByteArray()
                                << QByteArray("1300 anahtar eksik ya da bo\xc5\x9f, ilki [cihaz] isim.");
    QTest::newRow("another program's file")
        << QByteArray("[Window]\r\nx=1\r\n")
        << QByteArray("1300 anahtar eksik ya da bo\xc5\x9f, ilki [cihaz] isim.");
    // Without its closing bracket the header opens no section, so the isim below it belongs to
    // nothing and is itself the first missing key.
    QTest::newRow("first section header not recognised")
        << QByteArray("[cihaz\r\nisim=A\r\n") << QByteArray("ilki [cihaz] isim.");
    // The row's tag selects the preparation in the test, because the whole file can only be made
    // by running "new" there.
    QTest::newRow("one key empty")
        << QByteArray() /* filled in below: a whole file with isim5= */
        << QByteArray("1 anahtar eksik ya da bo\xc5\x9f, ilki [giris] isim5, sat\xc4\xb1r ");
}

void TestCtl::writeRefusesAFileFilledWithDefaults() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, first);
    if (QByteArray(QTest::currentDataTag()) == "one key empty") {
        QCOMPARE(ctl({QStringLiteral("new"), path("f.ini")}).exitCode, 0);
        // The pattern includes the value, so it fits the row in [giris] only: [register] has an
        // isim5 as well, but with another text.
        file = readFile(path("f.ini")).replace("isim5=Giris 5", "isim5=");
    }
    writeFile(path("f.ini"), file);
    // The port is a path in the test's own folder where nothing exists, so no real device can be
    // reached by accident.
    const QStringList args{"write", "--port", path("no-such-port"), path("f.ini")};
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(first), r.err.constData());
    QVERIFY(r.err.contains("--allow-defaults"));
    QVERIFY(!r.err.contains("TCOMPORT")); // refused before any port is opened
    QCOMPARE(readFile(path("f.ini")), file);
    // Knowingly: the file goes on to the port (which is not there).
    const Run knowingly = ctl(QStringList(args).mid(0, 3) + QStringList{"--allow-defaults", path("f.ini")});
    // Status 3 is the proof that the refusal was lifted, since the program got as far as the port.
    // The missing keys are still mentioned, now as a warning.
    QCOMPARE(knowingly.exitCode, 3);
    QVERIFY2(knowingly.err.startsWith("Uyar\xc4\xb1: "), knowingly.err.constData());
}

void TestCtl::aFileFromAnIncompleteReadIsNamedAndNotWritten() {
    QCOMPARE(ctl({QStringLiteral("new"), path("f.ini")}).exitCode, 0);
    // 1299 of 1301 parameters read leaves two, and the mark lists exactly two, 822 and 1000. The
    // file below the mark is complete, so the mark alone must cause what follows, and
    // --allow-incomplete alone is enough to lift it.
    const QByteArray marked =
        zn::withIncompleteMark(readFile(path("f.ini")), zn::IncompleteMark{1299, 1301, {822, 1000}});
    writeFile(path("f.ini"), marked);
    // Counts are shown with a dot between the thousands: 1299 appears as 1.299.
    const QByteArray headline = "EKSİK OKUMA: 1.299 / 1.301 parametre okundu";
    // check and open name it, and the parameters it lacks.
    for (const char* command : {"check", "open"}) {
        const Run r = ctl({QString::fromLatin1(command), path("f.ini")});
        // For check and open the mark is information, not an error, so the status stays 0. The
        // parameter number is translated to its section and key.
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains(headline), r.err.constData());
        QVERIFY2(r.err.contains("  822 [cihaz] isim\n"), r.err.constData());
    }
    // write refuses it before any port is opened, naming the first settings it lacks.
    const QStringList args{"write", "--port", path("no-such-port"), path("f.ini")};
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(headline) && r.err.contains("--allow-incomplete"), r.err.constData());
    QVERIFY2(r.err.contains("  822 [cihaz] isim\n"), r.err.constData());
    QVERIFY(!r.err.contains("TCOMPORT"));
    // Knowingly: on to the port (which is not there).
    const Run knowingly = ctl(QStringList(args).mid(0, 3) + QStringList{"--allow-incomplete", path("f.ini")});
    QCOMPARE(knowingly.exitCode, 3);
    // check OUT keeps the mark: the copy says what it holds too.
    QCOMPARE(ctl({"check", path("f.ini"), path("copy.ini")}).exitCode, 0);
    // Compares the marks as parsed, not the bytes of the files, so the test does not depend on how
    // the mark is laid out in the file.
    QCOMPARE(zn::incompleteMarkOf(readFile(path("copy.ini"))), zn::incompleteMarkOf(marked));
}

void TestCtl::writeListsWhatTheUnitWillNotGetBeforeWriting() {
    QCOMPARE(ctl({QStringLiteral("new"), path("f.ini")}).exitCode, 0);
    // The line end in the pattern is essential. The alarm tables have keys named email1 as well,
    // written "email1=0", and replace() changes every match. Only the address in [email] is empty
    // and so has the line end right after the "=".
    writeFile(path("f.ini"),
              readFile(path("f.ini")).replace("email1=\r\n", "email1=ali_veli@example.com\r\n"));
    const Run r = ctl({"write", "--port", path("no-such-port"), path("f.ini")});
    // The list is a notice and no refusal: the command goes on and fails only at the port. In the
    // example the unit does not take the underscore, so the address would arrive without it.
    QCOMPARE(r.exitCode, 3);
    const QList<QByteArray> lines = r.err.split('\n');
    QCOMPARE(QString::fromUtf8(lines.value(0)),
             QStringLiteral("Cihaza dosyadaki gibi ulaşmayacak değerler (1):"));
    QVERIFY2(lines.value(1).startsWith(
                 "  1347 [email] email1: \"ali_veli@example.com\" cihaza \"aliveli@example.com\""),
             lines.value(1).constData());
    QVERIFY(lines.value(2).contains("TCOMPORT")); // listed before the port is opened
}

// A read takes minutes, so a target that cannot be saved to has to be found before it begins. Each
// row is one way for the target to be unusable.
void TestCtl::readChecksItsTargetBeforeTheTransfer_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("problem");
    QTest::newRow("folder that does not exist") << "missing/unit.ini"
                                                << "klasörü yok";
    // "." is the test's folder itself, which exists but is not a file.
    QTest::newRow("a folder") << "."
                              << "bir klasör; dosya adı verin";
    QTest::newRow("under a plain file") << "plain/unit.ini"
                                        << "bir klasör değil";
    // The save would refuse it after minutes of reading.
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file";
}

void TestCtl::readChecksItsTargetBeforeTheTransfer() {
    QFETCH(QString, target);
    QFETCH(QString, problem);
    writeFile(path("plain"), "x");
    // Opening a FIFO for writing waits until somebody reads from it, so a check that simply tried
    // to open the target could hang here until the run times out.
    QVERIFY(QFileInfo::exists(path("fifo")) ||
            ::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
    const QString file = m_dir->filePath(target);
    const Run r = ctl({"read", "--port", path("no-such-port"), file});
    QCOMPARE(r.exitCode, 2); // the port was never tried: it would have been 3
    const QString err = QString::fromUtf8(r.err);
    // The start is common to all rows and the rest tells the reason. The count below makes sure
    // that it stays one line.
    QVERIFY2(err.startsWith(QStringLiteral("Okunan ayarlar kaydedilemez: ")) && err.contains(problem),
             qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
}

void TestCtl::portNameWithASlashIsAPath() {
    // A name with a slash is resolved against the working directory, which is the test's folder,
    // so "./unit" becomes the file "unit" there. It must not be looked up under /dev as a bare
    // name like ttyS0 would be. Nothing of that name exists, hence status 3 and a message that
    // shows the path used.
    const Run r = ctl({"read", "--port", "./unit", path("unit.ini")});
    QCOMPARE(r.exitCode, 3);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(path("unit")) && !err.contains(QStringLiteral("/dev/./unit")), qPrintable(err));
}

void TestCtl::diffStatusesAndOutput_data() {
    QTest::addColumn<QStringList>("args"); // "A", "B": the two files made below; "missing": no such file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the start of standard error
    QTest::newRow("equal") << QStringList{"diff", "A", "A"} << 0 << QString() << QString();
    // Three rules of the output are in this row. A password that differs is reported but masked on
    // both sides. A choice is shown by its meaning, the stored 2 as 9600, while 77, which is none
    // of the choices, appears as the bare number. A row of a table is named by its number.
    QTest::newRow("different") << QStringList{"diff", "A", "B"} << 1
                               << "Cihaz Ayarları / Cihaz İsmi: \"ZN580\" -> \"DEPO\"\n"
                                  "Cihaz Ayarları / Şifre: ******** -> ********\n"
                                  "Modbus Ayarları / Baudrate: 9600 -> 77\n"
                                  "Giriş Alarmları / No 2 / Alarm Metni: \"Giris Alarm 2\" -> \"Kapi\"\n"
                               << QString();
    QTest::newRow("the other way round")
        << QStringList{"diff", "B", "A"} << 1
        << "Cihaz Ayarları / Cihaz İsmi: \"DEPO\" -> \"ZN580\"\n"
           "Cihaz Ayarları / Şifre: ******** -> ********\n"
           "Modbus Ayarları / Baudrate: 77 -> 9600\n"
           "Giriş Alarmları / No 2 / Alarm Metni: \"Kapi\" -> \"Giris Alarm 2\"\n"
        << QString();
    QTest::newRow("missing file") << QStringList{"diff", "A", "missing"} << 2 << QString() << "Dosya yok: ";
    QTest::newRow("one file only") << QStringList{"diff", "A"} << 2 << QString() << "kullanım";
    QTest::newRow("unknown option") << QStringList{"diff", "--fast", "A", "B"} << 2 << QString()
                                    << "kullanım";
    // The same kind of value gives status 1 in check. Here it must be 2, because for diff a 1
    // already says that the files differ.
    QTest::newRow("a value that does not convert")
        << QStringList{"diff", "A", "bad"} << 2 << QString() << "'x' is not a valid integer value";
    QTest::newRow("port that cannot be opened")
        << QStringList{"diff", "--port", "./no-such-port", "A"} << 3 << QString() << "TCOMPORT";
}

void TestCtl::diffStatusesAndOutput() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    QByteArray b = readFile(path("A.ini"));
    // Each pattern occurs once in a new file, so B differs from A in exactly the four settings the
    // data rows list. A changed default would make a pattern miss, and its line would be gone from
    // the output.
    b.replace("isim=ZN580", "isim=DEPO")
        .replace("sifre=5830926", "sifre=1234567")
        .replace("baud=2", "baud=77");
    b.replace("metin2=Giris Alarm 2", "metin2=Kapi");
    writeFile(path("B.ini"), b);
    writeFile(path("bad.ini"), readFile(path("A.ini")).replace("smslimit=0", "smslimit=x"));
    for (QString& a : args)
        if (a == u"A" || a == u"B" || a == u"missing" || a == u"bad")
            a = path(qPrintable(a + QStringLiteral(".ini")));
    const QByteArray before = readFile(path("A.ini"));
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, status);
    QCOMPARE(QString::fromUtf8(r.out), out);
    // Rows that expect no error text expect none at all.
    if (err.isEmpty())
        QCOMPARE(r.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(r.err).startsWith(err), r.err.constData());
    // B's password must appear in neither output. This holds for every row, also those that end in
    // an error.
    QVERIFY(!r.err.contains("1234567") && !r.out.contains("1234567"));
    QCOMPARE(readFile(path("A.ini")), before); // files are only read
}

// With --base, write sends only what differs from a file that holds the unit's known state. No
// difference means no need for the port, and status 0 with a port that does not exist shows that
// it was left alone.
void TestCtl::writeWithABaseThatEqualsTheFileSendsNothing() {
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    // The port is never opened: there is nothing to send.
    const Run r = ctl({"write", "--port", "./no-such-port", "--base", path("A.ini"), path("A.ini")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.endsWith("cihaza bir şey gönderilmedi.\n"), r.err.constData());
    // A text the unit holds in its filtered form is no difference: it would be sent again and again.
    writeFile(path("U.ini"), readFile(path("A.ini")).replace("isim=ZN580", "isim=on Kapi"));
    writeFile(path("T.ini"), readFile(path("A.ini")).replace("isim=ZN580", "isim=\xF6n Kap\xFD"));
    const Run filtered = ctl({"write", "--port", "./no-such-port", "--base", path("U.ini"), path("T.ini")});
    QCOMPARE(filtered.exitCode, 0);
    QVERIFY2(filtered.err.endsWith("cihaza bir şey gönderilmedi.\n"), filtered.err.constData());
    // With a difference the port is needed.
    writeFile(path("B.ini"), readFile(path("A.ini")).replace("tel1=", "tel1=5551234"));
    const Run d =
        ctl({"write", "--port", "./no-such-port", "--base", path("A.ini"), "--verify", path("B.ini")});
    QCOMPARE(d.exitCode, 3);
    QVERIFY2(d.err.startsWith("Yazılacak farklar (1):\n  Telefon Listesi / Telefon 1: \"\" -> \"5551234\"\n"),
             d.err.constData());
}

// A template is checked as a whole and every refused key is listed with its line, unlike a
// configuration file, where reading stops at the first bad value. The rows cover keys that are
// unknown, repeated, not carried by this write, or given a value they cannot hold.
void TestCtl::refusedTemplateSendsNothingAndNamesEachKey_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("named"); // the lines after the title
    QTest::addColumn<QStringList>("options");
    // tel1 is valid and is not named. One refused key is enough to hold back the rest, so that a
    // template is never applied in part.
    QTest::newRow("phones 7 to 10 under a six-phone write")
        << QByteArray("[telefon]\r\ntel1=0555\r\ntel7=0556\r\n")
        << QByteArrayList{"  [telefon] tel7, satır 3: telefon 7-10 yalnız on telefon seçeneği açıkken "
                          "taşınır"}
        << QStringList{"--phones", "6"};
    // Section names match whatever their case, so the second header repeats the first. The message
    // keeps the spelling of the file, which helps to find the line.
    QTest::newRow("a section twice")
        << QByteArray("[telefon]\r\ntel1=0555\r\n[Telefon]\r\ntel2=0556\r\n")
        << QByteArrayList{"  [Telefon], satır 3: bölüm ikinci kez: anahtarları okunmaz"} << QStringList();
    QTest::newRow("unknown key") << QByteArray("[telefon]\r\ntel1=0555\r\ntel11=1\r\n")
                                 << QByteArrayList{"  [telefon] tel11, satır 3: bilinmeyen anahtar"}
                                 << QStringList();
    // Both values are proper numbers and still refused: the password has five digits in place of
    // seven, and 5 is not one of the state's choices. A template is thus held to more than the
    // conversion that check makes.
    QTest::newRow("value its setting cannot hold")
        << QByteArray("[cihaz]\r\nsifre=12345\r\n[girisalarm]\r\ndurum3=5\r\n")
        << QByteArrayList{"  [cihaz] sifre, satır 2: \"12345\" yedi rakam değil",
                          "  [girisalarm] durum3, satır 4: 5 seçeneklerden biri değil"}
        << QStringList();
    QTest::newRow("unknown section and a bad number")
        << QByteArray("[foo]\r\nbar=1\r\n[email]\r\nport=x\r\n")
        << QByteArrayList{"  [foo] bar, satır 2: bilinmeyen anahtar",
                          "  [email] port, satır 4: \"x\" bir tam sayı değil"}
        << QStringList();
}

void TestCtl::refusedTemplateSendsNothingAndNamesEachKey() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, named);
    QFETCH(QStringList, options);
    writeFile(path("site.ini"), bytes);
    // Refused before the port is opened: a port that does not exist would give 3.
    const Run r = ctl(QStringList{"write", "--port", "./no-such-port"} + options +
                      QStringList{"--template", path("site.ini")});
    QCOMPARE(r.exitCode, 1);
    // One line for the title and one for each refused key. The split leaves an empty element after
    // the last line end, which has to go before the lines are counted.
    QByteArrayList lines = r.err.split('\n');
    lines.removeLast();
    QCOMPARE(lines.size(), named.size() + 1);
    QCOMPARE(lines[0],
             (path("site.ini") + QStringLiteral(" şablon olarak kullanılamaz: %1 anahtar reddedildi, "
                                                "cihaza bir şey gönderilmedi.")
                                     .arg(named.size()))
                 .toUtf8());
    // Compares the whole list, so a valid key named by mistake fails the test as well as a refused
    // one that is left out.
    QCOMPARE(lines.mid(1), named);
    QCOMPARE(readFile(path("site.ini")), bytes); // never written into
}

void TestCtl::templateOverABaseWritesOnlyWhatDiffers() {
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    // A template that holds what the base holds sends nothing: the port is never opened.
    writeFile(path("same.ini"), "[telefon]\r\ntel1=\r\n[cihaz]\r\nisim=ZN580\r\n");
    const Run same =
        ctl({"write", "--port", "./no-such-port", "--base", path("A.ini"), "--template", path("same.ini")});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(same.err,
             (path("A.ini") + QStringLiteral(" %1 değerlerini zaten tutuyor: cihaza bir şey gönderilmedi.\n")
                                  .arg(path("same.ini")))
                 .toUtf8());
    // tel1 now differs from the base while isim still equals it. One difference is enough to need
    // the port.
    writeFile(path("site.ini"), "[telefon]\r\ntel1=0555\r\n[cihaz]\r\nisim=ZN580\r\n");
    const Run d =
        ctl({"write", "--port", "./no-such-port", "--base", path("A.ini"), "--template", path("site.ini")});
    QCOMPARE(d.exitCode, 3);
    QVERIFY2(d.err.contains("cannot open") && d.err.contains("no-such-port"), d.err.constData());
    // A template and a file together make no command.
    const Run both = ctl({"write", "--port", "x", "--template", path("site.ini"), path("A.ini")});
    QCOMPARE(both.exitCode, 2);
    // A template that does not exist is found before the port is tried, so this too is 2 and not
    // 3.
    QCOMPARE(ctl({"write", "--port", "x", "--template", path("none.ini")}).exitCode, 2);
}

void TestCtl::templateCutsTheNamedSections() {
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    writeFile(path("A.ini"),
              readFile(path("A.ini")).replace("tel1=", "tel1=0555").replace("server=", "server=smtp.x"));
    const QByteArray before = readFile(path("A.ini"));
    // The second page is written with a capital letter on purpose: page names are matched without
    // regard to the case of ASCII letters.
    const Run r = ctl({"template", "--pages", "telefon,Email", path("A.ini"), path("T.ini")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QByteArray t = readFile(path("T.ini"));
    QVERIFY(t.startsWith("[telefon]\r\ntel1=0555\r\ntel2=\r\n"));
    QVERIFY(t.contains("[email]\r\nemail1=\r\n"));
    QVERIFY(t.contains("server=smtp.x\r\n"));
    // Ten keys in [telefon] and ten in [email], none with a "=" in its value, make 20. A key from
    // any other section would raise the count. Empty keys are kept, so applying the template also
    // clears them.
    QCOMPARE(t.count('='), 20);
    QCOMPARE(readFile(path("A.ini")), before);
    // Unknown page names are named, with the ones there are.
    const Run bad = ctl({"template", "--pages", "telefon,telefonlar", path("A.ini"), path("U.ini")});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.err.startsWith("Bilinmeyen sayfa: telefonlar (sayfalar: cihaz, modbus, telefon,"),
             bad.err.constData());
    QVERIFY(!QFile::exists(path("U.ini")));
    // --pages is required. Without it the command is refused and not taken to mean every page.
    QCOMPARE(ctl({"template", path("A.ini"), path("U.ini")}).exitCode, 2);
}

void TestCtl::reportInEachForm_data() {
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("pdf") << "r.pdf" << QByteArray("%PDF-");
    QTest::newRow("html") << "r.html" << QByteArray("<!DOCTYPE html>");
    // The capital extension shows that the form is chosen without regard to case. The three bytes
    // in front are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    QTest::newRow("csv") << "r.CSV" << QByteArray("\xEF\xBB\xBF") + "Sayfa;Yer;Ayar;Değer\r\n";
}

void TestCtl::reportInEachForm() {
    QFETCH(QString, out);
    QFETCH(QByteArray, starts);
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    const QByteArray before = readFile(path("A.ini"));
    // Without a display and without a platform named: a PDF is drawn offscreen all the same.
    QProcess p;
    // Starts from the real environment and takes out only what could point to a display, so that
    // everything else the program needs to run is still there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(m_program, {QStringLiteral("report"), QStringLiteral("--changed-only"), path("A.ini"),
                        m_dir->filePath(out)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray report = readFile(m_dir->filePath(out));
    QVERIFY2(report.startsWith(starts), report.left(40).constData());
    QCOMPARE(readFile(path("A.ini")), before);
    // The text of a PDF is not there as plain bytes, so its content cannot be searched like that
    // of the other two forms.
    if (out.endsWith(u".pdf")) return;
    // "Yeni" itself: every setting and cell left out, and counted, but for the three passwords, which are
    // listed all the same.
    QVERIFY(QString::fromUtf8(report).contains(QStringLiteral("45")));
}

void TestCtl::reportRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err"); // how it starts
    // The form follows from OUT's extension alone, so an unknown one cannot be guessed at and is
    // refused as a wrong argument.
    QTest::newRow("unknown form")
        << QStringList{"report", "A.ini", "r.txt"} << 2
        << QByteArray("r.txt: rapor biçimi uzantıdan anlaşılmıyor (.pdf, .html ya da .csv)");
    // The name is shown as it was typed. Relative names work in these rows because the program is
    // started in the folder that holds A.ini.
    QTest::newRow("missing file") << QStringList{"report", "none.ini", "r.csv"} << 2
                                  << QByteArray("Dosya yok: none.ini");
    QTest::newRow("missing folder") << QStringList{"report", "A.ini", "no/r.csv"} << 2
                                    << QByteArray("Rapor kaydedilemez:");
    QTest::newRow("one file") << QStringList{"report", "A.ini"} << 2
                              << QByteArray("kullanım: zn580ctl report");
    QTest::newRow("unknown option") << QStringList{"report", "--all", "A.ini", "r.csv"} << 2
                                    << QByteArray("kullanım: zn580ctl report");
}

void TestCtl::reportRefusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    // A.ini is made for every row, so a refusal comes from the flaw the row is about and not from
    // an input that is not there.
    const Run r = ctl(args); // in the program's folder, where A.ini is
    QCOMPARE(r.exitCode, status);
    QVERIFY2(r.err.startsWith(err), r.err.constData());
}

void TestCtl::outputThatIsTheInputIsRefused_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out"); // the input by another name, or a link to it
    QTest::addColumn<bool>("link");
    QTest::addColumn<QByteArray>("err");
    // The report's input is named as a report ("conf.html"), so that OUT's extension is one of a report.
    QTest::addColumn<QString>("file");
    for (const char* command : {"report", "template"}) {
        // The comparison needs the QByteArray: between two char pointers == would compare
        // addresses and not the text.
        const bool report = command == QByteArray("report");
        const QByteArray what = report ? "Rapor" : "Şablon";
        const QString file = report ? QStringLiteral("A.html") : QStringLiteral("A.ini");
        QTest::addRow("%s into its own file", command) << command << file << false << what << file;
        // The path names the same file by a detour through "sub". It resolves only if that folder
        // exists, so the test creates it.
        QTest::addRow("%s into its own file by another path", command)
            << command << QStringLiteral("./sub/../") + file << false << what << file;
        // The link has another name and another extension than its target, so comparing names
        // could not reveal that both are one file.
        QTest::addRow("%s into a link to its own file", command)
            << command << (report ? QStringLiteral("L.csv") : QStringLiteral("L.ini")) << true << what
            << file;
    }
}

// A report or template saved over the file it is made from would lose the configuration: refused before
// anything is written, by device and inode, so another path or a link is caught too.
void TestCtl::outputThatIsTheInputIsRefused() {
    QFETCH(QString, command);
    QFETCH(QString, out);
    QFETCH(bool, link);
    QFETCH(QByteArray, err);
    QFETCH(QString, file);
    const QString input = m_dir->filePath(file);
    QCOMPARE(ctl({QStringLiteral("new"), input}).exitCode, 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    const QByteArray before = readFile(input);
    const QString target = m_dir->filePath(out);
    // On Unix QFile::link makes a symbolic link. It must exist before the run, as the program has
    // to follow it to find out that it leads to the input.
    if (link) QVERIFY(QFile::link(input, target));
    // template needs --pages to be a valid command. Without it the status would also be 2, but for
    // the usage and not for the output file.
    const QStringList args = command == u"report" ? QStringList{command, input, target}
                                                  : QStringList{command, QStringLiteral("--pages"),
                                                                QStringLiteral("telefon"), input, target};
    const Run r = ctl(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith(err + " kaydedilemez: "), r.err.constData());
    QVERIFY2(r.err.contains("okunan dosyanın kendisi"), r.err.constData());
    QCOMPARE(readFile(input), before);
    // A save that replaces its target by renaming would put a plain file in the link's place. That
    // it is still a link shows that nothing was written there.
    if (link) QVERIFY(QFileInfo(target).isSymLink());
}

// A file saved from a read with failures carries its mark; its report says so at the top, and the header
// block holds what was given.
void TestCtl::reportOfAMarkedFileSaysItIsIncomplete() {
    zn::Configuration c;
    zn::Yeni(c, QStringLiteral("5830926"));
    zn::IncompleteMark mark;
    mark.read = 435;
    mark.total = 1301;
    // Parameters 1000 to 1865 are 866 numbers, and with the 435 read they make the 1301 of the
    // total, so the mark agrees with itself.
    for (int p = 1000; p < 1866; ++p)
        mark.unread << p;
    QCOMPARE(zn::saveConfigurationFile(path("A.hatali.ini"), c, mark).error(), QString());
    const Run r = ctl({"report", "--company", "Işık Güvenlik", "--technician", "Ayşe", path("A.hatali.ini"),
                       path("r.html")});
    QCOMPARE(r.exitCode, 0);
    const QString html = QString::fromUtf8(readFile(path("r.html")));
    QVERIFY(html.contains(QStringLiteral("EKSİK OKUMA: 435 / 1.301 parametre okundu")));
    // The check above has found the text, so its position is a real one. A report without a
    // heading would give -1 on the right and fail too.
    QVERIFY(html.indexOf(QStringLiteral("EKSİK OKUMA")) < html.indexOf(QStringLiteral("<h1>")));
    // Values that were not read must be shown as such. The saved file holds a default in their
    // place, which the report would otherwise present as the unit's setting.
    QVERIFY(html.contains(QStringLiteral("OKUNAMADI")));
    QVERIFY(html.contains(QStringLiteral("<b>Firma</b></td><td>Işık Güvenlik</td>")));
    // A whole file: no such line.
    QCOMPARE(ctl({QStringLiteral("new"), path("B.ini")}).exitCode, 0);
    QCOMPARE(ctl({"report", path("B.ini"), path("b.csv")}).exitCode, 0);
    QVERIFY(!readFile(path("b.csv")).contains("EKSİK"));
}

void TestCtl::controlCharactersAreShownEscaped_data() {
    QTest::addColumn<QStringList>("args");   // "A": a new file, "B": A with the value below
    QTest::addColumn<QByteArray>("replace"); // the line of A that B has instead
    QTest::addColumn<QByteArray>("with");
    QTest::addColumn<QByteArray>("shown"); // expected on standard output or error
    // Two sequences that terminals obey: ESC ] 0 up to BEL sets the window title, and ESC [ 2 J
    // clears the screen. Text from a file must not do either when it is printed.
    const QByteArray esc = "\x1b]0;pwned\x07\x1b[2J";
    // The expected form of the same text: each control byte becomes a backslash, an x and two hex
    // digits, and the printable characters stay as they are.
    const QByteArray shown = "\\x1b]0;pwned\\x07\\x1b[2J";
    QTest::newRow("diff") << QStringList{"diff", "A", "B"} << QByteArray("isim=ZN580") << "isim=" + esc
                          << "-> \"" + shown + "\"";
    QTest::newRow("write's list of values the unit will change")
        << QStringList{"write", "--port", "./no-such-port", "B"} << QByteArray("email1=") << "email1=" + esc
        << "[email] email1: \"" + shown + "\"";
    QTest::newRow("write --base, the differences")
        << QStringList{"write", "--port", "./no-such-port", "--base", "A", "B"} << QByteArray("isim=ZN580")
        << "isim=" + esc << "-> \"" + shown + "\"";
    QTest::newRow("a value that does not convert") << QStringList{"check", "B"} << QByteArray("smslimit=0")
                                                   << "smslimit=" + esc << "'" + shown + "' is not a valid";
    const QStringList writeTemplate{"write", "--port", "./no-such-port", "--template", "B"};
    QTest::newRow("a refused template's key") << writeTemplate << QByteArray("isim=ZN580") << esc + "=1"
                                              << "[cihaz] " + shown + ", satır 2: bilinmeyen anahtar";
    QTest::newRow("a refused template's value")
        << writeTemplate << QByteArray("smslimit=0") << "smslimit=" + esc
        << "[cihaz] smslimit, satır 4: \"" + shown + "\" bir tam sayı değil";
    // The text comes from the command line this time and not from a file. The replacement puts in
    // what was there, so B equals A, and neither B nor T plays a part.
    QTest::newRow("an unknown page") << QStringList{"template", "--pages", QString::fromLatin1(esc), "A", "T"}
                                     << QByteArray("isim=ZN580") << QByteArray("isim=ZN580")
                                     << "Bilinmeyen sayfa: " + shown + " (sayfalar: ";
}

void TestCtl::controlCharactersAreShownEscaped() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, replace);
    QFETCH(QByteArray, with);
    QFETCH(QByteArray, shown);
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    // The line ends are added to both texts so that a whole line end is matched: "email1=" alone
    // would also hit "email1=0" in the alarm tables.
    writeFile(path("B.ini"), readFile(path("A.ini")).replace(replace + "\r\n", with + "\r\n"));
    for (QString& a : args)
        if (a == u"A" || a == u"B") a = path(qPrintable(a + QStringLiteral(".ini")));
    const Run r = ctl(args);
    // The differences of diff go to standard output and the messages of the other commands to
    // standard error, so both are searched together.
    QVERIFY2((r.out + r.err).contains(shown), (r.out + r.err).constData());
    // A QByteArray leaves out the closing NUL of the literal, which a loop over the literal itself
    // would also visit.
    for (char c : QByteArray("\x1b\x07"))
        QVERIFY2(!r.out.contains(c) && !r.err.contains(c), "a control character reached the terminal");
}

void TestCtl::whatTheReadingChangedIsNamed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("note"); // after "Uyarı: FILE: "
    for (const char* command : {"check", "open"}) {
        QTest::addRow("%s: NUL", command)
            << command << QByteArray("[cihaz]\r\nsifre=1\r\nisim=A") + '\0' + "B\r\n"
            << "3. satırda NUL karakteri atlandı";
        // C5 9E is one letter in UTF-8 but would be read as two characters in a one-byte encoding.
        // Without a byte order mark the reader can only point this out.
        QTest::addRow("%s: UTF-8 without its mark", command)
            << command << QByteArray("[cihaz]\r\nisim=\xC5\x9Eube\r\n")
            << "dosya UTF-8 görünüyor ama BOM yok";
        // Lines are not split at a lone CR, so no section or key is found. The result looks like
        // an empty file, and the note gives the reason.
        QTest::addRow("%s: CR alone", command) << command << QByteArray("[cihaz]\risim=A\rsifre=1\r")
                                               << "satır sonları yalnız CR: dosya boş okundu";
        // The value has 3000 characters and only 2047 are kept, so what follows is lost. The note
        // names line and key so that the loss can be found.
        QTest::addRow("%s: a value cut", command)
            << command << "[cihaz]\r\nisim=" + QByteArray(3000, 'x') + "\r\n"
            << "2. satırda [cihaz] isim değeri 2.047 karakterde kesildi";
    }
}

void TestCtl::whatTheReadingChangedIsNamed() {
    QFETCH(QString, command);
    QFETCH(QByteArray, file);
    QFETCH(QString, note);
    writeFile(path("f.ini"), file);
    const Run r = ctl({command, path("f.ini")});
    // All of these are warnings: the file was read, if not exactly as it stands, so the status
    // remains 0.
    QCOMPARE(r.exitCode, 0);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QStringLiteral("Uyarı: %1: %2\n").arg(path("f.ini"), note)), qPrintable(err));
}

void TestCtl::settingsThatCannotBeUsedAreSaidOnStandardError_data() {
    // The word "dir" is a marker for the test and not the content of a file.
    QTest::addColumn<QByteArray>("settings"); // "dir": the settings file is a folder
    QTest::addColumn<QString>("line");        // after "Uyarı: program ayarları: "; %1 is the settings file
    QTest::newRow("a password of eight digits")
        << QByteArray("[AYAR]\r\ncihazsifre=12345678\r\n")
        << "%1: [AYAR] cihazsifre=\"12345678\" yedi rakamlı bir şifre değil; yerine fabrika şifresi 5830926 "
           "kullanılıyor";
    // The bad value is quoted in the message, so it has to be escaped like any other text that
    // comes from a file.
    QTest::newRow("a password with an escape")
        << QByteArray("[AYAR]\r\ncihazsifre=\x1b[2J\r\n")
        << "%1: [AYAR] cihazsifre=\"\\x1b[2J\" yedi rakamlı bir şifre değil; yerine fabrika şifresi 5830926 "
           "kullanılıyor";
    QTest::newRow("a folder")
        << QByteArray("dir")
        << "Unable to read %1: not a regular file; [AYAR] port, chv20, cihazsifre ve dogrula "
           "yerine varsayılanlar kullanılıyor (COM1, True, 5830926, kapalı)";
}

void TestCtl::settingsThatCannotBeUsedAreSaidOnStandardError() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, line);
    // The settings path is taken before the program runs, either by a folder or by a file with an
    // unusable password. In both cases the program must not stop, only say what it uses in their
    // place.
    if (settings == "dir")
        QVERIFY(QDir().mkdir(path("zn580.ini")));
    else
        writeFile(path("zn580.ini"), settings);
    const Run r = ctl({QStringLiteral("new"), path("n.ini")});
    QCOMPARE(r.exitCode, 0);
    // An exact comparison: the warning is given once and is the only text. The run itself
    // succeeds.
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("Uyarı: program ayarları: ") + line.arg(path("zn580.ini")) + u'\n');
    // Checks that the password named in the warning is the one really used for the new file.
    QVERIFY(readFile(path("n.ini")).contains("\r\nsifre=5830926\r\n"));
}

void TestCtl::refusedTemplateNamesTwentyKeysAndCountsTheRest() {
    QByteArray bytes("[telefon]\r\n");
    for (int i = 1; i <= 5000; ++i)
        bytes += "x" + QByteArray::number(i) + "=1\r\n";
    writeFile(path("site.ini"), bytes);
    const Run r = ctl({"write", "--port", "./no-such-port", "--template", path("site.ini")});
    QCOMPARE(r.exitCode, 1);
    QByteArrayList lines = r.err.split('\n');
    lines.removeLast();
    // The title, the first 20 keys and one line for the remaining 5000 - 20 = 4980. The title
    // still gives the full number, so the shortening hides no refusal.
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QVERIFY2(lines[0].contains("5000 anahtar reddedildi"), lines[0].constData());
    QCOMPARE(lines[1], QByteArray("  [telefon] x1, satır 2: bilinmeyen anahtar"));
    QCOMPARE(lines[20], QByteArray("  [telefon] x20, satır 21: bilinmeyen anahtar"));
    QCOMPARE(QString::fromUtf8(lines[21]), QStringLiteral("  … ve 4980 anahtar daha"));
}

void TestCtl::unknownPagesAreNamedWithThePagesThereAre_data() {
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("unknown");
    // One valid page does not save the command: only the unknown name is reported, and nothing is
    // written.
    QTest::newRow("a name that is no page") << "telefon,telefonlar"
                                            << "telefonlar";
    // Letters that match a page's only under Unicode's case folding: no page, and named as such rather
    // than failing later as a file that cannot be written.
    QTest::newRow("long s") << QStringLiteral("\u017Fenaryo") << QStringLiteral("\u017Fenaryo");
    QTest::newRow("capital dotted I") << QStringLiteral("g\u0130ris,email") << QStringLiteral("g\u0130ris");
}

void TestCtl::unknownPagesAreNamedWithThePagesThereAre() {
    QFETCH(QString, pages);
    QFETCH(QString, unknown);
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    const Run r = ctl({"template", "--pages", pages, path("A.ini"), path("T.ini")});
    QCOMPARE(r.exitCode, 2);
    // The message lists all eleven pages in the order in which their sections stand in a file, so
    // a new section has to be added here as well.
    QCOMPARE(
        QString::fromUtf8(r.err),
        QStringLiteral("Bilinmeyen sayfa: %1 (sayfalar: cihaz, modbus, telefon, email, gsmalarm, hataalarm, "
                       "giris, girisalarm, modbusalarm, register, senaryo)\n")
            .arg(unknown));
    QVERIFY(!QFile::exists(path("T.ini")));
}

void TestCtl::aWritePastTheFileSizeLimitFailsWithItsReason_data() {
    QTest::addColumn<QStringList>("args"); // "A": a whole configuration, "OUT": the file written over
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("starts"); // the message, %1 the file
    QTest::newRow("new") << QStringList{"new", "OUT"} << "n.ini"
                         << "Unable to write to %1: File too large";
    QTest::newRow("report, CSV") << QStringList{"report", "A", "OUT"} << "r.csv"
                                 << "Unable to write to %1: File too large";
    QTest::newRow("report, HTML") << QStringList{"report", "A", "OUT"} << "r.html"
                                  << "Unable to write to %1: File too large";
}

// Under `ulimit -f` a write past the limit raises SIGXFSZ, which would end the program without a word.
void TestCtl::aWritePastTheFileSizeLimitFailsWithItsReason() {
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, starts);
    // Made before the limit applies. A whole configuration is larger than the limit, so a limited
    // run could not write it.
    QCOMPARE(ctl({QStringLiteral("new"), path("A.ini")}).exitCode, 0);
    const QString target = m_dir->filePath(out);
    // Something to lose: the target already exists, so the test can see whether a failed write
    // damages it.
    writeFile(target, "old");
    for (QString& a : args)
        a = a == u"A" ? path("A.ini") : a == u"OUT" ? target : a;
    Start limited;
    limited.childSetup = [] {
        // Soft and hard limit are equal and in bytes. The limit is set in the child alone, so the
        // test's own files are not affected.
        const rlimit small{1024,
                           1024}; // the program settings are smaller, the configuration and reports larger
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    const Run r = ctl(args, limited);
    // Status 1 shows that the program lived to report the error. Had the signal ended it, the run
    // would have given the default -1 and no text.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(QString::fromUtf8(r.err).startsWith(starts.arg(target)), r.err.constData());
    // The old content is whole, so a failed write neither empties the target nor leaves half a
    // file in its place.
    QCOMPARE(readFile(target), QByteArray("old"));
}

void TestCtl::settingsFolderFollowsTheXdgRule_data() {
    QTest::addColumn<bool>("home"); // HOME names a folder of the test's; without it, a user with no home
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << true;
    QTest::newRow("HOME unset and no home in the password database") << false;
}

// An installed program (no marker beside it) started in a folder of its own with a relative
// XDG_CONFIG_HOME: nothing is written in that folder, nor at the root of the file system.
void TestCtl::settingsFolderFollowsTheXdgRule() {
    QFETCH(bool, home);
    // Removes the marker that init() put there. With it the settings would stay beside the
    // program, and the search for a settings folder would not be tested.
    QVERIFY(QFile::remove(path(zn::kPortableMarker)));
    const QString work = path("work");
    QVERIFY(QDir().mkpath(work));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("rel"));
    env.remove(QStringLiteral("HOME"));
    // Takes a copy of env as it is at this point, without HOME. Later changes to env do not reach
    // it, so the branch with a home has to assign it again, while the other one uses the copy as
    // it stands.
    Start start{work, env, {}};
    if (home) {
        env.insert(QStringLiteral("HOME"), path("home"));
        start.environment = env;
    } else {
        // "nobody" has a home in the password database that is not there (/nonexistent).
        if (::geteuid() != 0) QSKIP("only root can run the program as another user");
        // The temporary folder is open to its owner only. After the change of user the child could
        // neither reach the program in it nor write into work, so both are opened to all.
        for (const QString& folder : {m_dir->path(), work})
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        start.childSetup = [] {
            // The group has to go first: once the user is no longer root, the process may not
            // change its group. On failure _exit ends the child at once, without running the exit
            // handlers it shares with the test program, and 99 cannot be mistaken for a status of
            // zn580ctl.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        };
    }
    // Remembered because the machine may have such a folder already. The test only asks that the
    // run does not add one, which would happen if a home that is not known were taken to be "/".
    const bool rootConfigBefore = QFileInfo::exists(QStringLiteral("/.config/zn580"));
    const Run r = ctl({QStringLiteral("new"), QDir(work).filePath(QStringLiteral("n.ini"))}, start);
    QCOMPARE(r.exitCode, 0);
    // Hidden entries are listed too, so a "rel" folder made from the relative setting or a
    // ".config" would both show up beside the one expected file.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"n.ini"});
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.config/zn580")), rootConfigBefore);
    if (home) {
        QCOMPARE(r.err, QByteArray());
        // The home folder is not created by the test, so the program has to make the whole path
        // down to its settings file.
        QVERIFY(QFileInfo::exists(path("home/.config/zn580/zn580.ini")));
        return;
    }
    // Said once, and the run goes on with the defaults.
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("Uyarı: program ayarları: %1; [AYAR] port, chv20, cihazsifre ve dogrula yerine "
                            "varsayılanlar kullanılıyor (COM1, True, 5830926, kapalı)\n")
                 .arg(zn::noSettingsFolderText()));
    // The configuration is complete even without a settings folder, and its password is the
    // default one named in the warning.
    QVERIFY(readFile(QDir(work).filePath(QStringLiteral("n.ini"))).contains("\r\nsifre=5830926\r\n"));
}

// The class is known in this source file only, so main gets at it through this function. The
// result is held as a QObject, whose virtual destructor makes deleting it through that type
// correct.
std::unique_ptr<QObject> makeCtlTests() {
    return std::make_unique<TestCtl>();
}

#include "tst_ctl.moc"
