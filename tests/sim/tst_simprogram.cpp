// zn580-sim in real time, over its pseudo-terminal, as a serial client sees it.
#include "simtest.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeoutMs = 5000;

// The program started with some options; its first line of output is the terminal's path.
struct SimProcess {
    QProcess process;
    QString path;
    explicit SimProcess(const QStringList& args) {
        process.start(QStringLiteral(ZN580_SIM_PROGRAM), args);
        QElapsedTimer t;
        t.start();
        while (!process.canReadLine() && process.state() != QProcess::NotRunning && t.elapsed() < kTimeoutMs)
            process.waitForReadyRead(100);
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    bool finished() { return process.state() == QProcess::NotRunning || process.waitForFinished(kTimeoutMs); }
    ~SimProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kTimeoutMs);
        }
    }
};

// The slave side opened the way a serial client opens a port: raw, no controlling terminal.
struct Client {
    int fd = -1;
    explicit Client(const QString& path) {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios tio{};
        if (fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    ~Client() {
        if (fd >= 0) ::close(fd);
    }
    bool send(const QByteArray& bytes) {
        return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    enum class End { Reply, HangUp, Timeout };
    // Reads until ">" arrives, the line hangs up, or the time-out passes.
    End read(QByteArray* got) {
        QElapsedTimer t;
        t.start();
        while (!got->contains('>')) {
            const qint64 left = kTimeoutMs - t.elapsed();
            if (left <= 0) return End::Timeout;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                got->append(buf, n);
            else if (n == 0 || errno == EIO)
                return End::HangUp;
            else if (p.revents & (POLLHUP | POLLERR))
                return End::HangUp;
        }
        return End::Reply;
    }
};

} // namespace

class SimProgramTests : public QObject {
    Q_OBJECT

  private slots:
    void servesCommandsOnItsTerminalUntilTerminated() {
        QTemporaryDir dir;
        const QString link = dir.filePath(u"ttyZN580"_s);
        SimProcess sim({u"--link"_s, link, u"--verbose"_s, u"--fault"_s, u"823:hata"_s});
        QVERIFY2(sim.path.startsWith(u"/dev/"), qPrintable(sim.process.readAllStandardError()));
        QCOMPARE(QFileInfo(link).symLinkTarget(), sim.path);

        Client client(link);
        QVERIFY(client.fd >= 0);
        QByteArray reply;
        QVERIFY(client.send("<OKU;822;>\r\n"));
        QCOMPARE(client.read(&reply), Client::End::Reply);
        QCOMPARE(reply, QByteArray("<ZN580\r\nOKU\r\n822\r\nSIM-ZN580\r\n[OK]>"));

        reply.clear();
        QVERIFY(client.send("<OKU;823;>\r\n"));
        QCOMPARE(client.read(&reply), Client::End::Reply);
        QCOMPARE(replyFields(reply).value(4), u"[HATA]"_s); // the fault given on the command line

        sim.process.terminate();
        QVERIFY(sim.finished());
        QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink()); // removed on the way out
        const QByteArray err = sim.process.readAllStandardError();
        QVERIFY2(err.contains("=> <OKU;822;>\n") && err.contains("=> <OKU;823;>   [hata]"), err.constData());
    }

    void lineGoneAfterOneHangsUpOnTheSecondExchange() {
        SimProcess sim({u"--line-gone-after"_s, u"1"_s});
        Client client(sim.path);
        QVERIFY(client.fd >= 0);
        QByteArray reply;
        QVERIFY(client.send("<OKU;824;>\r\n"));
        QCOMPARE(client.read(&reply), Client::End::Reply);
        QVERIFY(reply.endsWith("250\r\n[OK]>"));

        reply.clear();
        client.send("<OKU;825;>\r\n");
        QCOMPARE(client.read(&reply), Client::End::HangUp);
        QVERIFY(reply.isEmpty());
        QVERIFY(sim.finished()); // the program ends with its line
        QCOMPARE(sim.process.exitCode(), 0);
    }

    // Whatever the pacing, no byte reaches the client before the line could have carried it: at every
    // read, the bytes so far are at most those that 38400 baud carries in the time since the command was
    // sent (the command's own bytes first). The reply is the same as unpaced.
    void pacedRepliesComeNoSoonerThanTheLineCarriesThem_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("a line at a time") << u"--pace"_s;
        QTest::newRow("a byte at a time") << u"--pace-bytes"_s;
    }
    void pacedRepliesComeNoSoonerThanTheLineCarriesThem() {
        QFETCH(QString, option);
        SimProcess sim({option});
        Client client(sim.path);
        QVERIFY(client.fd >= 0);
        const QByteArray command = "<OKU;822;>\r\n";
        QElapsedTimer sent;
        sent.start();
        QVERIFY(client.send(command));
        QByteArray got;
        while (!got.contains('>') && sent.elapsed() < kTimeoutMs) {
            pollfd p{client.fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(client.fd, buf, sizeof buf);
            const double carried = double(sent.nsecsElapsed()) / 1e9 * 38400 / 10 - command.size();
            if (n <= 0) break;
            got.append(buf, n);
            QVERIFY2(got.size() <= carried,
                     qPrintable(u"%1 bytes after %2 us"_s.arg(got.size()).arg(sent.nsecsElapsed() / 1000)));
        }
        QCOMPARE(got, QByteArray("<ZN580\r\nOKU\r\n822\r\nSIM-ZN580\r\n[OK]>"));
    }

    void badFaultOnTheCommandLineIsRefused() {
        SimProcess sim({u"--fault"_s, u"822:boom"_s});
        QVERIFY(sim.finished());
        QCOMPARE(sim.process.exitCode(), 2);
        QVERIFY(sim.path.isEmpty());
        QVERIFY(sim.process.readAllStandardError().contains("822:boom"));
    }
};

std::unique_ptr<QObject> makeSimProgramTests() {
    return std::make_unique<SimProgramTests>();
}

#include "tst_simprogram.moc"
