// A full read-all (1,297 exchanges) through the tool's serial component against zn580-sim on a
// pseudo-terminal, beside a bare blocking read/write loop making the same exchanges; then the same with
// the simulator paced like a 38400-baud line (a reply line at a time, then a byte at a time), beside the pure
// line time of every byte. Prints figures.
#include "app/connection.h"
#include "app/eventloop.h"
#include "common/benchsupport.h"
#include "config/configuration.h"
#include "config/defaults.h"
#include "config/parammap.h"
#include "protocol/device.h"
#include "transfer/sequences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace zn;

namespace {

struct Figures {
    double wall = 0, cpu = 0;
    qint64 bytes = 0; // sent and received
    int exchanges = 0;
};

class QuietHost : public TransferHost {
  public:
    void showStatus(const QString&) override {}
    void setProgress(int, int) override {}
    void processEvents() override { QCoreApplication::processEvents(); }
    void setReadWriteEnabled(bool) override {}
    void suspendTables(bool) override {}
    bool PortAcik() const override { return true; }
};

// The read commands of a read-all with the ten-phone option off, in order.
QList<QByteArray> readCommands() {
    QList<QByteArray> out;
    Configuration c;
    Yeni(c, QStringLiteral("5830926"));
    bool first = true;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            if (!p.tenPhonesOnly) out.append(readCommand(p.number).toLatin1() + "\r\n");
        if (first) out.append(readCommand(kInfoParameter).toLatin1() + "\r\n");
        first = false;
        for (int row = 0; g.isTable() && row < c.rowCount(g.table); ++row)
            for (const FieldParam& f : g.fields)
                out.append(readCommand(g.parameter(c.rowId(g.table, row), f)).toLatin1() + "\r\n");
    }
    return out;
}

Figures toolReadAll(const QString& port) {
    QuietHost host;
    Connection conn(host);
    conn.exchange.chterminal = false;
    qint64 received = 0;
    int chunks = 0;
    conn.CP1.ReceiveCallBack = [&](const QByteArray& d) {
        received += d.size();
        ++chunks;
        conn.exchange.CP1ReceiveCallBack(d);
    };
    conn.Baglan(port);
    Configuration config;
    TransferContext ctx{config, conn.device, host, false, QStringLiteral("5830926")};
    Figures f;
    const double cpu0 = bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    const ReadResult r = readAll(ctx);
    f.wall = double(t.nsecsElapsed()) / 1e9;
    f.cpu = bench::cpuSeconds() - cpu0;
    if (r.failures) std::printf("  (%d reads failed)\n", r.failures);
    std::printf("  (the port delivered %d chunks)\n", chunks);
    conn.close();
    for (const QByteArray& c : readCommands())
        f.bytes += c.size();
    f.bytes += received;
    f.exchanges = int(readCommands().size());
    return f;
}

// The bare loop: blocking reads, or (polling) a ppoll and a non-blocking read a piece.
Figures bareLoop(const QString& port, bool polling) {
    Figures f;
    const int fd = bench::openRawTerminal(port);
    if (fd < 0) return f;
    const int wake = bench::wakeDescriptor();
    if (polling) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const QList<QByteArray> commands = readCommands();
    const double cpu0 = bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    int chunks = 0;
    for (const QByteArray& c : commands) {
        f.bytes += c.size();
        if (!(polling ? bench::pollExchange(fd, wake, c, f.bytes, chunks)
                      : bench::bareExchange(fd, c, f.bytes, chunks)))
            break;
    }
    f.wall = double(t.nsecsElapsed()) / 1e9;
    f.cpu = bench::cpuSeconds() - cpu0;
    f.exchanges = int(commands.size());
    ::close(wake);
    ::close(fd);
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf("  %-34s %5d exchanges  %8.3f s wall  %7.3f s CPU  (%.1f %% of one core)\n", name,
                f.exchanges, f.wall, f.cpu, 100.0 * f.cpu / f.wall);
}

// One pacing: the tool's read-all and the bare loop, each against a simulator of its own.
void compare(bench::Pacing pacing) {
    std::printf("Simulator %s:\n", bench::pacingName(pacing));
    Figures tool, bare, polled;
    {
        bench::Simulator sim(QStringLiteral(ZN580_SIM), pacing);
        tool = toolReadAll(sim.path);
    }
    {
        bench::Simulator sim(QStringLiteral(ZN580_SIM), pacing);
        bare = bareLoop(sim.path, false);
    }
    {
        bench::Simulator sim(QStringLiteral(ZN580_SIM), pacing);
        polled = bareLoop(sim.path, true);
    }
    print("tool read-all (TComPort, Gonder)", tool);
    print("bare blocking read/write loop", bare);
    print("bare loop, ppoll then read", polled);
    std::printf("  ratio tool / bare: wall %.4f (%+.2f %%; target %s), CPU %.2f%s; bare ppoll loop / bare: "
                "CPU %.2f\n",
                tool.wall / bare.wall, 100.0 * (tool.wall / bare.wall - 1.0),
                pacing == bench::Pacing::Off ? "at most 2 times" : "within 1 %", tool.cpu / bare.cpu,
                pacing == bench::Pacing::Bytes ? " (target within 1.5)" : "", polled.cpu / bare.cpu);
    if (pacing != bench::Pacing::Off) {
        const double lineTime = double(bare.bytes) * 10.0 / 38400.0;
        std::printf("  pure line time of %lld bytes: %.3f s; tool / line time: %.4f\n", bare.bytes, lineTime,
                    tool.wall / lineTime);
    }
    std::printf("\n");
}

} // namespace

// Arguments: any of "off", "lines", "bytes" to run only those pacings (all three by default), and
// "--runs N" to repeat each N times.
int main(int argc, char** argv) {
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size()) {
        runs = std::max(1, args.at(at + 1).toInt());
        args.remove(at, 2);
    }
    QList<bench::Pacing> pacings;
    if (args.isEmpty() || args.contains(QStringLiteral("off"))) pacings << bench::Pacing::Off;
    if (args.isEmpty() || args.contains(QStringLiteral("lines"))) pacings << bench::Pacing::Lines;
    if (args.isEmpty() || args.contains(QStringLiteral("bytes"))) pacings << bench::Pacing::Bytes;
    for (int run = 0; run < runs; ++run)
        for (bench::Pacing p : pacings)
            compare(p);
    return 0;
}
