// 1,300 read exchanges ("<OKU;n;>" CR LF, then wait for the reply's ">") through TComPort against zn580-sim
// on a pseudo-terminal, beside the same exchanges made by a bare blocking read/write loop on the same kind
// of terminal. Prints wall and CPU time of both and their ratios. "--pace" runs the simulator at the pace
// of a 38400-baud line instead of as fast as it can, a reply line at a time; "--pace-bytes" a byte at a time.
#include "app/eventloop.h"
#include "common/benchsupport.h"
#include "serial/comport.h"
#include "sim/simunit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace zn;

namespace {

constexpr int kExchanges = 1300;
constexpr int kWarmUp = 50;
constexpr int kReplyTimeoutMs = 3000;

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

// Warms up, then times every exchange; the figures count only the timed ones.
template <typename Exchange> void measure(const QList<QByteArray>& cmds, Exchange exchange, Figures& f) {
    for (int i = 0; i < kWarmUp; ++i)
        exchange(cmds.at(i));
    f = Figures{};
    const double cpu0 = bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (const QByteArray& cmd : cmds)
        f.done += exchange(cmd);
    f.wall = double(wall.nsecsElapsed()) / 1e9;
    f.cpu = bench::cpuSeconds() - cpu0;
}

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
    measure(cmds, exchange, f);
    port.Close();
    return f;
}

// The same exchanges with blocking read() and write() on a raw terminal, nothing else.
Figures bareLoop(const QString& path, const QList<QByteArray>& cmds) {
    Figures f;
    const int fd = bench::openRawTerminal(path);
    if (fd < 0) return f;
    const auto exchange = [&](const QByteArray& cmd) {
        return bench::bareExchange(fd, cmd, f.bytes, f.chunks);
    };
    measure(cmds, exchange, f);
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
    const bench::Pacing pace = app.arguments().contains(QStringLiteral("--pace-bytes")) ? bench::Pacing::Bytes
                               : app.arguments().contains(QStringLiteral("--pace"))     ? bench::Pacing::Lines
                                                                                        : bench::Pacing::Off;
    const QList<QByteArray> cmds = commands();
    bench::Simulator sim(QStringLiteral(ZN580_SIM), pace);
    if (sim.path.isEmpty() || cmds.size() < kExchanges) {
        std::fprintf(stderr, "zn580-sim did not start\n");
        return 1;
    }
    std::printf("%d read exchanges against zn580-sim on %s (%s):\n", kExchanges, qPrintable(sim.path),
                bench::pacingName(pace));
    const Figures com = throughComPort(sim.path, cmds);
    const Figures bare = bareLoop(sim.path, cmds);
    print("TComPort", com);
    print("bare blocking read/write", bare);
    std::printf("  ratio TComPort / bare: wall %.2f, CPU %.2f\n", com.wall / bare.wall, com.cpu / bare.cpu);
    return com.done == kExchanges && bare.done == kExchanges ? 0 : 1;
}
