// zn580ctl on a far unit: zn580-sim's pseudo-terminal served by ser2net on 127.0.0.1, reached as
// "tcp://" (bytes as they are) and "rfc2217://" (Telnet with the COM-PORT-OPTION). A read and a write send
// the same commands and give the same file as on the pseudo-terminal itself, a byte 0xFF in a reply
// arrives, RFC 2217 sets the far port's speed, a server that stops mid-read ends the run as a lost unit,
// and a refused connection is said at once with what to check.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "e2e.h"
#include "ser2net.h"

#include <QRegularExpression>
#include <QTest>
#include <fcntl.h>
#include <termios.h>

using namespace zn;
using namespace e2e;

namespace {

// The commands the simulated unit received, in order, from what it printed with --verbose.
QStringList commandsIn(const QString& printed) {
    QStringList out;
    for (const QString& line : printed.split(u'\n'))
        if (line.startsWith(QStringLiteral("=> "))) out << line;
    return out;
}

// The speed the pseudo-terminal's line is set to, as the program holding it set it.
speed_t lineSpeed(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return B0;
    termios t{};
    const speed_t s = tcgetattr(fd, &t) == 0 ? cfgetospeed(&t) : B0;
    ::close(fd);
    return s;
}

// A value with the byte 0xFF ("ÿ" in Windows-1254) in the unit's name.
const QString kNameWithFF = QStringLiteral("ÿDepo ÿ");

#define REQUIRE_SER2NET()                                                                                    \
    do {                                                                                                     \
        if (ser2netProgram().isEmpty())                                                                      \
            QSKIP("ser2net is not installed (Debian package ser2net; scripts/deps.sh installs it)");         \
    } while (0)

} // namespace

class TestNetwork : public QObject {
    Q_OBJECT
  private slots:
    void readAndWriteMatchThePseudoTerminal_data();
    void readAndWriteMatchThePseudoTerminal();
    void rfc2217SetsTheFarPortsSpeed();
    void serverStoppedMidReadIsALostUnit_data();
    void serverStoppedMidReadIsALostUnit();
    void failedConnectionSaysWhatToCheck_data();
    void failedConnectionSaysWhatToCheck();
};

void TestNetwork::readAndWriteMatchThePseudoTerminal_data() {
    QTest::addColumn<bool>("rfc2217");
    QTest::newRow("raw TCP") << false;
    QTest::newRow("RFC 2217") << true;
}

void TestNetwork::readAndWriteMatchThePseudoTerminal() {
    QFETCH(bool, rfc2217);
    REQUIRE_SER2NET();
    Sim sim({QStringLiteral("--verbose"), QStringLiteral("--set"), QStringLiteral("822=") + kNameWithFF});
    QVERIFY(!sim.path().isEmpty());
    Ser2net server(sim.path(), 38400, 38400);
    QVERIFY2(server.ready(), qPrintable(server.output()));
    const QString far = rfc2217 ? server.telnetUrl() : server.rawUrl();
    QTemporaryDir dir;

    // The same job on the pseudo-terminal and through the network: the commands the unit receives.
    const auto run = [&](const QStringList& args, QStringList* commands) {
        const qsizetype before = sim.printed().size();
        const Run r = ctl(args);
        // A run signs off with "<EXIT>": what the simulator printed up to there is the whole stream.
        QElapsedTimer limit;
        limit.start();
        while (!sim.printed().mid(before).contains(QStringLiteral("=> <EXIT>")) && limit.elapsed() < 10000)
            sim.waitForOutput(100);
        *commands = commandsIn(sim.printed().mid(before));
        return r;
    };
    const QString local = dir.filePath(QStringLiteral("local.ini"));
    const QString remote = dir.filePath(QStringLiteral("remote.ini"));
    QStringList localCommands, remoteCommands;
    Run r = run({"read", "--port", sim.path(), local}, &localCommands);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    r = run({"read", "--port", far, remote}, &remoteCommands);
    QVERIFY2(r.status == 0, qPrintable(r.err + server.output()));
    QVERIFY(r.err.contains(QStringLiteral("Com Port Bağlandı")));
    QVERIFY(localCommands.size() > 1000);
    QCOMPARE(remoteCommands, localCommands);
    // The backups' time stamps aside, the two files are the same bytes; the name's 0xFF arrived.
    QCOMPARE(readFile(remote), readFile(local));
    QVERIFY(readFile(remote).contains("isim=\xff"
                                      "Depo \xff"));

    // A write of a changed file: the same commands again, and the unit holds what was written.
    Configuration c = yeni();
    QCOMPARE(openConfigurationFile(remote, c, kPassword).error(), QString());
    c.setText(Setting::cxcihazisim, QStringLiteral("Uzak Depo 7"));
    const QString changed = dir.filePath(QStringLiteral("changed.ini"));
    QCOMPARE(saveConfigurationFile(changed, c).error(), QString());
    r = run({"write", "--port", sim.path(), changed}, &localCommands);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    r = run({"write", "--port", far, changed}, &remoteCommands);
    QVERIFY2(r.status == 0, qPrintable(r.err + server.output()));
    QVERIFY(localCommands.contains(QStringLiteral("=> <YAZ;822;Uzak Depo 7>")));
    QCOMPARE(remoteCommands, localCommands);
    const QString back = dir.filePath(QStringLiteral("back.ini"));
    QCOMPARE(ctl({"read", "--port", far, back}).status, 0);
    Configuration b = yeni();
    QCOMPARE(openConfigurationFile(back, b, kPassword).error(), QString());
    QCOMPARE(b.text(Setting::cxcihazisim), QStringLiteral("Uzak Depo 7"));
}

void TestNetwork::rfc2217SetsTheFarPortsSpeed() {
    REQUIRE_SER2NET();
    QTemporaryDir dir;
    for (const bool rfc2217 : {false, true}) {
        // A unit and a server of each run's own: a command of the run before, still on its way to the
        // unit's log, is never taken for this run's.
        Sim sim({QStringLiteral("--verbose"), QStringLiteral("--pace")});
        QVERIFY(!sim.path().isEmpty());
        // Both of ser2net's ports keep the line at 9600 unless the far end sets it.
        Ser2net server(sim.path(), 9600, 9600);
        QVERIFY2(server.ready(), qPrintable(server.output()));
        const QString far = rfc2217 ? server.telnetUrl() : server.rawUrl();
        QProcess p;
        p.start(privateCtl(), {"read", "--port", far, dir.filePath(QStringLiteral("unit.ini"))});
        const qsizetype before = sim.printed().size();
        QTRY_VERIFY_WITH_TIMEOUT(sim.printed().mid(before).contains(QStringLiteral("=> <OKU;")), 20000);
        const speed_t during = lineSpeed(sim.path());
        p.kill();
        p.waitForFinished(10000);
        QCOMPARE(during, rfc2217 ? speed_t(B38400) : speed_t(B9600));
    }
}

void TestNetwork::serverStoppedMidReadIsALostUnit_data() {
    QTest::addColumn<bool>("rfc2217");
    QTest::newRow("raw TCP") << false;
    QTest::newRow("RFC 2217") << true;
}

void TestNetwork::serverStoppedMidReadIsALostUnit() {
    QFETCH(bool, rfc2217);
    REQUIRE_SER2NET();
    Sim sim({QStringLiteral("--verbose"), QStringLiteral("--pace")});
    QVERIFY(!sim.path().isEmpty());
    Ser2net server(sim.path(), 38400, 38400);
    QVERIFY2(server.ready(), qPrintable(server.output()));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    QProcess p;
    p.start(privateCtl(), {"read", "--port", rfc2217 ? server.telnetUrl() : server.rawUrl(), file});
    QTRY_VERIFY_WITH_TIMEOUT(commandsIn(sim.printed()).size() > 30, 30000);
    QElapsedTimer gone;
    gone.start();
    server.stop();
    // The run ends within the exchange's own timings, not by giving up after many silent exchanges.
    QVERIFY2(p.waitForFinished(20000), "zn580ctl still ran 20 s after ser2net stopped");
    qInfo("zn580ctl ended %lld ms after ser2net stopped", gone.elapsed());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("Com Port Bağlantı Kesildi")), qPrintable(err.right(600)));
    QVERIFY2(err.endsWith(QStringLiteral("Bağlantı koptu, işlem yarıda kaldı: %1 yazılmadı.\n").arg(file)),
             qPrintable(err.right(600)));
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("unit.hatali.ini"))));
}

void TestNetwork::failedConnectionSaysWhatToCheck_data() {
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("hint");
    QTest::newRow("nothing listens") << false << false << qt_error_string(ECONNREFUSED)
                                     << "ser2net (ya da dönüştürücü) çalışıyor mu, port numarası doğru mu?";
    QTest::newRow("nothing listens, rfc2217")
        << true << false << qt_error_string(ECONNREFUSED) << "ser2net (ya da dönüştürücü) çalışıyor mu";
    QTest::newRow("rfc2217 to a raw port") << true << true << "COM-PORT-OPTION (RFC 2217)"
                                           << "dönüştürücü ham TCP (raw) kipindeyse tcp:// ile bağlanın";
}

void TestNetwork::failedConnectionSaysWhatToCheck() {
    QFETCH(bool, rfc2217);
    QFETCH(bool, serverUp);
    QFETCH(QString, reason);
    QFETCH(QString, hint);
    REQUIRE_SER2NET();
    Sim sim;
    std::optional<Ser2net> server;
    QString port = QStringLiteral("%1://127.0.0.1:%2")
                       .arg(rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
                       .arg(freePort());
    if (serverUp) {
        server.emplace(sim.path(), 38400, 38400);
        QVERIFY(server->ready());
        port = QStringLiteral("rfc2217://127.0.0.1:%1").arg(server->raw);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.ini"));
    const Run r = ctl({"read", "--port", port, file});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.startsWith(QStringLiteral("TCOMPORT : cannot open %1\n").arg(port)), qPrintable(r.err));
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY2(r.err.contains(hint), qPrintable(r.err));
    QVERIFY(!QFile::exists(file));
    qInfo("%s: %lld ms", QTest::currentDataTag(), r.wallMs);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestNetwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_network.moc"
