// 1,300 read exchanges ("<OKU;n;>" CR LF, then wait for the reply's ">") through TComPort against zn580-sim
// on a pseudo-terminal, beside the same exchanges made by a bare blocking read/write loop on the same kind
// of terminal. Prints wall and CPU time of both and their ratios. "--pace" runs the simulator at the pace
// of a 38400-baud line instead of as fast as it can.
#include "app/eventloop.h"
#include "serial/comport.h"
#include "sim/simunit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

using namespace zn;

namespace {

constexpr int kExchanges = 1300;
constexpr int kWarmUp = 50;
constexpr int kReplyTimeoutMs = 3000;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double wall = 0;
    double cpu = 0;
    int done = 0;     // exchanges that got their ">"
    qint64 bytes = 0; // received
    int chunks = 0;   // receive deliveries (TComPort) or reads (bare loop)
};

// The read commands: the first kExchanges parameters the unit has, in number order.
QList<QByteArray> commands() {
    const sim::SimUnit unit;
    QList<QByteArray> out;
    for (int n = 1; out.size() < kExchanges && n < 100000; ++n)
        if (unit.hasParameter(n)) out << "<OKU;" + QByteArray::number(n) + ";>\r\n";
    return out;
}

class Simulator {
  public:
    explicit Simulator(bool pace) {
        m_proc.start(QStringLiteral(ZN580_SIM), pace ? QStringList{QStringLiteral("--pace")} : QStringList{});
        if (m_proc.waitForReadyRead(5000)) path = QString::fromLocal8Bit(m_proc.readLine()).trimmed();
    }
    ~Simulator() {
        m_proc.terminate();
        m_proc.waitForFinished(3000);
    }
    QString path;

  private:
    QProcess m_proc;
};

// Each exchange sends through TComPort and sleeps in an event loop until the receive callback has seen ">".
Figures throughComPort(const QString& path, const QList<QByteArray>& cmds) {
    Figures f;
    TComPort port;
    port.setPort(path);
    port.setBaud(38400);
    port.setReceiveMode(rmRAW);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool answered = false;
    port.ReceiveCallBack = [&](const QByteArray& data) {
        f.bytes += data.size();
        ++f.chunks;
        if (data.contains('>')) {
            answered = true;
            loop.quit();
        }
    };
    try {
        port.Open();
    } catch (const EComError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return f;
    }
    const auto exchange = [&](const QByteArray& cmd) {
        answered = false;
        port.SendString(cmd);
        timeout.start(kReplyTimeoutMs);
        if (!answered) loop.exec();
        timeout.stop();
        return answered;
    };
    for (int i = 0; i < kWarmUp; ++i)
        exchange(cmds.at(i));
    f = Figures{};
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (const QByteArray& cmd : cmds)
        f.done += exchange(cmd);
    f.wall = double(wall.nsecsElapsed()) / 1e9;
    f.cpu = cpuSeconds() - cpu0;
    port.Close();
    return f;
}

// The same exchanges with blocking read() and write() on a raw terminal, nothing else.
Figures bareLoop(const QString& path, const QList<QByteArray>& cmds) {
    Figures f;
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return f;
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    cfsetspeed(&tio, B38400);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    const auto exchange = [&](const QByteArray& cmd) {
        if (::write(fd, cmd.constData(), size_t(cmd.size())) != cmd.size()) return false;
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            f.bytes += n;
            ++f.chunks;
            if (std::memchr(buffer, '>', size_t(n))) return true;
        }
    };
    for (int i = 0; i < kWarmUp; ++i)
        exchange(cmds.at(i));
    f = Figures{};
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (const QByteArray& cmd : cmds)
        f.done += exchange(cmd);
    f.wall = double(wall.nsecsElapsed()) / 1e9;
    f.cpu = cpuSeconds() - cpu0;
    ::close(fd);
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf(
        "  %-26s %4d/%d answered  %8.3f s wall  %7.3f s CPU  %7.1f us/exchange  %6lld bytes in %d pieces\n",
        name, f.done, kExchanges, f.wall, f.cpu, 1e6 * f.wall / kExchanges, f.bytes, f.chunks);
}

} // namespace

int main(int argc, char** argv) {
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    const bool pace = app.arguments().contains(QStringLiteral("--pace"));
    const QList<QByteArray> cmds = commands();
    Simulator sim(pace);
    if (sim.path.isEmpty() || cmds.size() < kExchanges) {
        std::fprintf(stderr, "zn580-sim did not start\n");
        return 1;
    }
    std::printf("%d read exchanges against zn580-sim on %s (%s):\n", kExchanges, qPrintable(sim.path),
                pace ? "paced at 38400 baud" : "not paced");
    const Figures com = throughComPort(sim.path, cmds);
    const Figures bare = bareLoop(sim.path, cmds);
    print("TComPort", com);
    print("bare blocking read/write", bare);
    std::printf("  ratio TComPort / bare: wall %.2f, CPU %.2f\n", com.wall / bare.wall, com.cpu / bare.cpu);
    return com.done == kExchanges && bare.done == kExchanges ? 0 : 1;
}
