// A full read-all (1,297 exchanges) through the tool's serial component against zn580-sim on a
// pseudo-terminal, beside a bare blocking read/write loop making the same exchanges; then the same with
// the simulator paced like a 38400-baud line, beside the pure line time of every byte. Prints figures.
#include "app/eventloop.h"
#include "app/connection.h"
#include "config/configuration.h"
#include "config/defaults.h"
#include "config/parammap.h"
#include "protocol/device.h"
#include "transfer/sequences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

using namespace zn;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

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

class Sim {
  public:
    explicit Sim(bool pace) {
        m_proc.start(QStringLiteral(ZN580_SIM), pace ? QStringList{"--pace"} : QStringList{});
        if (m_proc.waitForReadyRead(5000)) path = QString::fromLocal8Bit(m_proc.readLine()).trimmed();
    }
    ~Sim() {
        m_proc.terminate();
        m_proc.waitForFinished(3000);
    }
    QString path;

  private:
    QProcess m_proc;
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
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    const ReadResult r = readAll(ctx);
    f.wall = double(t.nsecsElapsed()) / 1e9;
    f.cpu = cpuSeconds() - cpu0;
    if (r.failures) std::printf("  (%d reads failed)\n", r.failures);
    std::printf("  (the port delivered %d chunks)\n", chunks);
    conn.close();
    for (const QByteArray& c : readCommands())
        f.bytes += c.size();
    f.bytes += received;
    f.exchanges = int(readCommands().size());
    return f;
}

Figures bareLoop(const QString& port) {
    Figures f;
    const int fd = ::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) return f;
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    const QList<QByteArray> commands = readCommands();
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    char buf[512];
    for (const QByteArray& c : commands) {
        if (::write(fd, c.constData(), size_t(c.size())) != c.size()) break;
        f.bytes += c.size();
        for (;;) { // a reply ends at its ">"
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            f.bytes += n;
            if (memchr(buf, '>', size_t(n))) break;
        }
    }
    f.wall = double(t.nsecsElapsed()) / 1e9;
    f.cpu = cpuSeconds() - cpu0;
    f.exchanges = int(commands.size());
    ::close(fd);
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf("  %-34s %5d exchanges  %8.3f s wall  %7.3f s CPU  (%.1f %% of one core)\n", name,
                f.exchanges, f.wall, f.cpu, 100.0 * f.cpu / f.wall);
}

} // namespace

int main(int argc, char** argv) {
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    std::printf("Exchange overhead (simulator not paced):\n");
    Figures tool, bare;
    {
        Sim sim(false);
        tool = toolReadAll(sim.path);
        bare = bareLoop(sim.path);
    }
    print("tool read-all (TComPort, Gonder)", tool);
    print("bare blocking read/write loop", bare);
    std::printf("  ratio tool / bare: %.2f (target: at most 2)\n\n", tool.wall / bare.wall);

    std::printf("Serial line (simulator paced at 38400 baud, 10 bits a byte):\n");
    Figures ptool, pbare;
    {
        Sim sim(true);
        ptool = toolReadAll(sim.path);
        pbare = bareLoop(sim.path);
    }
    const double lineTime = double(pbare.bytes) * 10.0 / 38400.0;
    print("tool read-all (TComPort, Gonder)", ptool);
    print("bare blocking read/write loop", pbare);
    std::printf("  pure line time of %lld bytes: %.3f s\n", pbare.bytes, lineTime);
    std::printf("  ratio tool / bare: %.4f (%+.2f %%; target: within 1 %%)\n", ptool.wall / pbare.wall,
                100.0 * (ptool.wall / pbare.wall - 1.0));
    std::printf("  ratio tool / line time: %.4f\n", ptool.wall / lineTime);
    std::printf("  tool CPU share of wall time: %.2f %% of one core (target: under 3 %%)\n",
                100.0 * ptool.cpu / ptool.wall);
    return 0;
}
