#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "e2e.h"
#include "testhelpers.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace zn;
using namespace testhelpers;
using namespace e2e;

class TestEndToEnd : public QObject {
    Q_OBJECT
  private slots:
    void readEditWriteReadThroughTheUnit();
    void portsListsDevicesThatExist();
    void exitStatus_data();
    void exitStatus();
    void lineGoneDuringReadEndsTheRunWithoutSpinning();
    void phonesFollowTheProgramSettings_data();
    void phonesFollowTheProgramSettings();
    void secondInterruptEndsAtOnce();
    void hangUpCancelsLikeAnInterrupt();
    void closedStatusPipeDoesNotStopTheJob_data();
    void closedStatusPipeDoesNotStopTheJob();
    void killedDuringSaveLeavesOldOrNewFile();
    void runWithoutDisplayWritesOnlyToTheSimulatedUnit_data();
    void runWithoutDisplayWritesOnlyToTheSimulatedUnit();
};

void TestEndToEnd::readEditWriteReadThroughTheUnit() {
    Sim sim;
    QVERIFY(!sim.path().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    Run r = ctl({"read", "--port", sim.path(), file});
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.endsWith(QStringLiteral("Okuma tamamlandı: %1 kaydedildi.\n").arg(file)));

    Configuration c = yeni();
    QCOMPARE(openConfigurationFile(file, c, kPassword).error(), QString());
    QCOMPARE(c.text(Setting::cxcihazisim), QStringLiteral("SIM-ZN580"));
    c.setText(Setting::cxcihazisim, QStringLiteral("Şube 7"));
    c.setInteger(Setting::cxmodbus_baud, 9);
    QCOMPARE(saveConfigurationFile(file, c).error(), QString());
    const QByteArray written = readFile(file);

    r = ctl({"write", "--port", sim.path(), "--phones", "6", file});
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(file), written); // the file is only read

    const QString back = dir.filePath(QStringLiteral("back.ini"));
    QCOMPARE(ctl({"read", "--port", sim.path(), back}).status, 0);
    Configuration b = yeni();
    QCOMPARE(openConfigurationFile(back, b, kPassword).error(), QString());
    QCOMPARE(b.text(Setting::cxcihazisim), QStringLiteral("Sube 7"));
    QCOMPARE(b.integer(Setting::cxmodbus_baud), 9);
}

void TestEndToEnd::portsListsDevicesThatExist() {
    QProcess p;
    p.start(QStringLiteral(ZN580_CTL), {"ports"});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList names = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names)
        QVERIFY2(QFile::exists(QStringLiteral("/dev/") + name), qPrintable(name));
    qInfo("ports: %s", names.isEmpty() ? "none" : qPrintable(names.join(u' ')));
}

void TestEndToEnd::exitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no arguments") << QStringList{} << 2 << "kullanım";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "kullanım";
    QTest::newRow("read without port") << QStringList{"read", "x.ini"} << 2 << "kullanım";
    QTest::newRow("bad phone count") << QStringList{"read", "--port", "ttyS0", "--phones", "8", "x.ini"} << 2
                                     << "kullanım";
    QTest::newRow("missing port") << QStringList{"read", "--port", "/dev/zn580-no-such-port", "x.ini"} << 3
                                  << "TCOMPORT : cannot open /dev/zn580-no-such-port";
    QTest::newRow("write of a missing file") << QStringList{"write", "--port", "ttyS0", "/nonexistent/x.ini"}
                                             << 2 << "Dosya yok: /nonexistent/x.ini";
}

void TestEndToEnd::exitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run r = ctl(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void TestEndToEnd::lineGoneDuringReadEndsTheRunWithoutSpinning() {
    Sim sim({"--line-gone-after", "200"});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("partial.ini"));
    const Run r = ctl({"read", "--port", sim.path(), file}, 60000);
    qInfo("line gone: zn580ctl ended after %lld ms using %.3f s of CPU", r.wallMs, r.cpuSeconds);
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("Com Port Bağlantı Kesildi")));
    QVERIFY(r.err.endsWith(QStringLiteral("Bağlantı koptu, işlem yarıda kaldı: %1 yazılmadı.\n").arg(file)));
    QVERIFY(!QFile::exists(file)); // a cancelled read is not saved
    // The exchange in flight still runs its two pauses; a worker that spun would burn them as CPU.
    QVERIFY2(r.cpuSeconds < 0.25 * double(r.wallMs) / 1000.0, qPrintable(QString::number(r.cpuSeconds)));
}

void TestEndToEnd::phonesFollowTheProgramSettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::newRow("six phones in the settings") << QByteArray("[AYAR]\r\nchv20=0\r\n") << QStringList{} << 0;
    QTest::newRow("ten phones in the settings") << QByteArray("[AYAR]\r\nchv20=-1\r\n") << QStringList{} << 1;
    QTest::newRow("the option wins") << QByteArray("[AYAR]\r\nchv20=0\r\n") << QStringList{"--phones", "10"}
                                     << 1;
}

// Phone 7 is refused by the unit: only a run that moves ten phones meets the refusal.
void TestEndToEnd::phonesFollowTheProgramSettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    Sim sim({"--fault", "1357:hata"});
    QVERIFY(!sim.path().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    const Run r = ctl(QStringList{"read", "--port", sim.path()} + options + QStringList{file}, 60000,
                      privateCtl(settings));
    QCOMPARE(r.status, status);
    QCOMPARE(r.err.contains(QStringLiteral("1357 [telefon] tel7")), status == 1);
}

// The first Ctrl+C cancels: the exchange in flight still waits out its pauses but sends nothing more. The
// second ends the program at once, closing the port and touching no file.
void TestEndToEnd::secondInterruptEndsAtOnce() {
    // Parameter 822, the first, goes unanswered: its exchange lasts three transmissions and two pauses.
    Sim sim({"--verbose", "--fault", "822:silent:3"});
    QVERIFY(!sim.path().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    QProcess p;
    p.setReadChannel(QProcess::StandardError);
    p.start(privateCtl(), {"read", "--verbose", "--port", sim.path(), file});
    QVERIFY(p.waitForStarted());
    QString err;
    auto waitFor = [&](const QString& text, int times = 1) {
        QElapsedTimer t;
        t.start();
        while (err.count(text) < times && t.elapsed() < 10000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(200);
            err += QString::fromUtf8(p.readAllStandardError());
        }
        return err.count(text) >= times;
    };
    const QString command = QStringLiteral("=>\t<OKU;822;>");
    QVERIFY2(waitFor(command), qPrintable(err));
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY2(waitFor(QStringLiteral("İptal ediliyor")), qPrintable(err));
    // After the first pause the command's second transmission is echoed; cancelled, it is not sent. The
    // second Ctrl+C comes within the second pause, before the run could end by itself.
    QVERIFY2(waitFor(command, 2), qPrintable(err));
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(10000));
    err += QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.endsWith(QStringLiteral("İkinci kesme: program hemen sonlandırıldı, port kapatıldı, hiçbir "
                                         "dosyaya dokunulmadı.\n")),
             qPrintable(err));
    QVERIFY(!err.contains(QStringLiteral("İşlem Tamamlandı")));
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("unit.hatali.ini"))));
    // The unit heard the command once, before the first Ctrl+C, and nothing after it.
    sim.waitForOutput(500);
    QCOMPARE(sim.printed().split(u'\n', Qt::SkipEmptyParts),
             QStringList{QStringLiteral("=> <OKU;822;>   [silent]")});
}

// The terminal going away (SIGHUP) cancels as Ctrl+C does: no file saved, exit status 1, never the signal's
// own end.
void TestEndToEnd::hangUpCancelsLikeAnInterrupt() {
    Sim sim({"--fault", "822:silent:3"});
    QVERIFY(!sim.path().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    QProcess p;
    p.setChildProcessModifier([] { std::signal(SIGHUP, SIG_DFL); });
    p.start(privateCtl(), {"read", "--port", sim.path(), file});
    QVERIFY(p.waitForStarted());
    QString err;
    QElapsedTimer t;
    t.start();
    while (!err.contains(QStringLiteral("Cihaz ayarları okunuyor")) && t.elapsed() < 10000 &&
           p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        err += QString::fromUtf8(p.readAllStandardError());
    }
    ::kill(pid_t(p.processId()), SIGHUP);
    QVERIFY(p.waitForFinished(20000));
    err += QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("Terminal kapandı (SIGHUP): iptal ediliyor")), qPrintable(err));
    QVERIFY2(err.endsWith(QStringLiteral("İptal edildi (SIGHUP): %1 yazılmadı.\n").arg(file)),
             qPrintable(err));
    QVERIFY(!QFile::exists(file));
}

void TestEndToEnd::closedStatusPipeDoesNotStopTheJob_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
}

// Standard error read by a pipe that is closed at once (`2>&1 | head -c 250`): the job goes on to its end
// without a word, the unit written and stored, the file saved, and the exit status says how it went.
void TestEndToEnd::closedStatusPipeDoesNotStopTheJob() {
    QFETCH(QString, command);
    Sim sim;
    QVERIFY(!sim.path().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    if (command == u"write") {
        QCOMPARE(ctl({"read", "--port", sim.path(), file}).status, 0);
        Configuration c = yeni();
        QCOMPARE(loadConfigurationFile(file, c, kPassword).error(), QString());
        c.setText(Setting::cxcihazisim, QStringLiteral("Boru 9"));
        QCOMPARE(saveConfigurationFile(file, c).error(), QString());
    }
    // Standard output and error go into a pipe whose reading end is already closed, and SIGPIPE is at its
    // default, as a shell leaves it, whatever this test process does with it.
    int fds[2];
    QVERIFY(::pipe(fds) == 0);
    ::close(fds[0]);
    QProcess p;
    p.setChildProcessModifier([w = fds[1]] {
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(w, STDOUT_FILENO);
        ::dup2(w, STDERR_FILENO);
    });
    p.start(privateCtl(), {command, "--port", sim.path(), "--phones", "6", file});
    const bool started = p.waitForStarted();
    ::close(fds[1]);
    QVERIFY(started);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit); // not ended by SIGPIPE
    QCOMPARE(p.exitCode(), 0);
    const QString back = dir.filePath(QStringLiteral("back.ini"));
    QCOMPARE(ctl({"read", "--port", sim.path(), back}).status, 0);
    Configuration b = yeni();
    QCOMPARE(loadConfigurationFile(back, b, kPassword).error(), QString());
    QCOMPARE(b.text(Setting::cxcihazisim),
             command == u"write" ? QStringLiteral("Boru 9") : QStringLiteral("SIM-ZN580"));
    QVERIFY(QFile::exists(file));
}

namespace {
// Two configurations that differ in every row of every table.
Configuration variant(int v) {
    Configuration c = yeni();
    c.setText(Setting::cxcihazisim, QStringLiteral("Variant %1").arg(v));
    for (int t = 0; t < kTableCount; ++t)
        for (int row = 0; row < c.rowCount(Table(t)); ++row)
            c.setCell(Table(t), row, 1, v == 0 ? 1 : 0);
    return c;
}

// The child's side: saves the two variants in turn into path until it is killed.
int saveLoop(const QString& path) {
    const Configuration c[2] = {variant(0), variant(1)};
    for (unsigned i = 0;; ++i)
        if (!saveConfigurationFile(path, c[i % 2]).error().isEmpty()) return 1;
}
} // namespace

void TestEndToEnd::killedDuringSaveLeavesOldOrNewFile() {
    QTemporaryDir dir;
    QByteArray bytes[2];
    for (int v = 0; v < 2; ++v) {
        const QString p = dir.filePath(QStringLiteral("v%1.ini").arg(v));
        QCOMPARE(saveConfigurationFile(p, variant(v)).error(), QString());
        bytes[v] = readFile(p);
    }
    QVERIFY(bytes[0] != bytes[1]);
    const QString file = dir.filePath(QStringLiteral("target.ini"));
    int sawOld = 0, sawNew = 0;
    for (int i = 0; i < 30; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZN580_SAVE_LOOP"), file);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 5000);
        QThread::usleep(1000 + QRandomGenerator::global()->bounded(20000));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // killed mid-loop, never finished by itself
        const QByteArray now = readFile(file);
        QVERIFY2(now == bytes[0] || now == bytes[1], "a save interrupted by a kill left a mixed file");
        (now == bytes[0] ? sawOld : sawNew)++;
    }
    qInfo("30 saves killed at random points: the file held variant 0 %d times, variant 1 %d times", sawOld,
          sawNew);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("ZN580_SAVE_LOOP"))
        return saveLoop(qEnvironmentVariable("ZN580_SAVE_LOOP"));
    QCoreApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_endtoend.moc"

// The run command without a display reads the unit into a file; a real unit (a port given) is never
// written, only the simulated one the command starts itself.
void TestEndToEnd::runWithoutDisplayWritesOnlyToTheSimulatedUnit_data() {
    QTest::addColumn<bool>("portGiven");
    QTest::newRow("a unit on a port: read only") << true;
    QTest::newRow("the bundled simulated unit: read and written back") << false;
}

void TestEndToEnd::runWithoutDisplayWritesOnlyToTheSimulatedUnit() {
    QFETCH(bool, portGiven);
    QTemporaryDir dir;
    // The script finds the programs as a build lays them out: BIN/ctl/zn580ctl and BIN/sim/zn580-sim.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/ctl")) && QDir().mkpath(bin + QStringLiteral("/sim")));
    QVERIFY(QFile::copy(QStringLiteral(ZN580_CTL), bin + QStringLiteral("/ctl/zn580ctl")));
    QVERIFY(QFile::link(QStringLiteral(ZN580_SIM), bin + QStringLiteral("/sim/zn580-sim")));
    std::optional<Sim> unit;
    QStringList args{QStringLiteral(ZN580_SCRIPTS "/shell-run.sh"), bin};
    if (portGiven) {
        unit.emplace(QStringList{QStringLiteral("--verbose")});
        QVERIFY(!unit->path().isEmpty());
        args << unit->path();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    env.insert(QStringLiteral("ZN580_FILE"), file);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), args);
    QVERIFY(p.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(p.exitCode() == 0, qPrintable(out));
    QVERIFY(readFile(file).contains("isim=SIM-ZN580"));
    QCOMPARE(out.contains(QStringLiteral("wrote %1 back to the simulated unit").arg(file)), !portGiven);
    if (portGiven) {
        QTRY_VERIFY(unit->printed().contains(QStringLiteral("=> <OKU;822;>")));
        QVERIFY2(!unit->printed().contains(QStringLiteral("=> <YAZ;")),
                 qPrintable(unit->printed().right(300)));
        QVERIFY(out.contains(QStringLiteral("was only read")));
    }
}
