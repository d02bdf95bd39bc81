// The window's own figures on the offscreen platform:
//   start   process start to the window shown (its first paint done), and the peak memory (max RSS), each
//           run a new process of this program started with fork and exec;
//   read    a full read-all through the window ("Bağlan", "Oku", the terminal echo ticked) beside
//           `zn580ctl read` on the same simulator, unpaced and paced a reply line at a time;
//   idle    the window's CPU while idle, connected to the simulator and disconnected.
// Without arguments all three run; --runs N repeats start and read (default 5 and 3); "off" or "lines"
// beside "read" keeps only that pacing.
#include "app/eventloop.h"
#include "common/benchsupport.h"
#include "ui/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double cpuOf(const rusage& u) {
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString range(const QList<double>& v, int decimals) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(median(v), 0, 'f', decimals)
        .arg(*lo, 0, 'f', decimals)
        .arg(*hi, 0, 'f', decimals);
}

// The child of "start": shows the window and, once its first paint is done, writes the monotonic time
// and its max RSS to standard output and leaves the event loop.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, o, [] {
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                std::printf("%lld %ld\n", static_cast<long long>(monotonicNs()), u.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    bool m_seen = false;
};

int showAndQuit(int argc, char** argv, const char* settings) {
    zn::usePlainEventLoop();
    QApplication app(argc, argv);
    zn::ui::TfMain w(zn::ui::TfMain::Options{QString::fromLocal8Bit(settings), {}, nullptr, nullptr});
    FirstPaint first;
    w.installEventFilter(&first);
    w.show();
    return app.exec();
}

// Runs program with args, its output thrown away (or into outFd); returns wall seconds from the fork to
// its end, and its rusage.
double runChild(const QByteArray& program, const QList<QByteArray>& args, rusage* usage, int outFd = -1,
                qint64* forkedNs = nullptr) {
    const qint64 t0 = monotonicNs();
    if (forkedNs) *forkedNs = t0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(outFd >= 0 ? outFd : null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(program.constData())};
        for (const QByteArray& a : args)
            argv.push_back(const_cast<char*>(a.constData()));
        argv.push_back(nullptr);
        ::execv(program.constData(), argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::wait4(pid, &status, 0, usage);
    return double(monotonicNs() - t0) / 1e9;
}

void startFigures(const char* self, int runs, const QString& folder) {
    QList<double> startMs, rssMb;
    const QByteArray settings = (folder + QStringLiteral("/start.ini")).toLocal8Bit();
    for (int i = 0; i < runs; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        rusage u{};
        qint64 forked = 0;
        runChild(self, {"--show-and-quit", settings}, &u, fds[1], &forked);
        ::close(fds[1]);
        char line[128] = {};
        const ssize_t n = ::read(fds[0], line, sizeof line - 1);
        ::close(fds[0]);
        long long shown = 0;
        long rss = 0;
        if (n <= 0 || std::sscanf(line, "%lld %ld", &shown, &rss) != 2) {
            std::printf("start: the child did not report\n");
            return;
        }
        startMs.append(double(shown - forked) / 1e6);
        rssMb.append(double(std::max<long>(rss, u.ru_maxrss)) / 1024.0);
    }
    std::printf("start to window shown (offscreen), ms, median (min-max) of %d: %s   target under 300\n",
                runs, qPrintable(range(startMs, 1)));
    std::printf("peak memory (max RSS), MB, median (min-max) of %d:          %s   target under 60\n", runs,
                qPrintable(range(rssMb, 1)));
}

struct Figure {
    double wall = 0, cpu = 0;
};

QAction* actionOf(zn::ui::TfMain& w, const char* name) {
    return w.findChild<QAction*>(QLatin1StringView(name));
}

Figure windowRead(const QString& port, const QString& folder) {
    zn::ui::TfMain w(zn::ui::TfMain::Options{folder + QStringLiteral("/window.ini"), {}, nullptr, nullptr});
    w.show();
    QCoreApplication::processEvents();
    w.portBox()->setEditText(port);
    actionOf(w, "btnbaglan")->trigger();
    if (!w.connection().PortAcik()) {
        std::printf("the window could not open %s\n", qPrintable(port));
        return {};
    }
    const double c0 = bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    actionOf(w, "btnoku")->trigger();
    Figure f{double(t.nsecsElapsed()) / 1e9, bench::cpuSeconds() - c0};
    if (w.statusLine()->text() != QStringLiteral("İşlem Tamamlandı") || w.connection().exchange.Iptal())
        std::printf("the window's read did not end as it should: %s\n", qPrintable(w.statusLine()->text()));
    actionOf(w, "btnkes")->trigger();
    return f;
}

Figure ctlRead(const QString& port, const QString& folder) {
    rusage u{};
    const double wall = runChild(
        ZN580_CTL,
        {"read", "--port", port.toLocal8Bit(), (folder + QStringLiteral("/ctl.ini")).toLocal8Bit()}, &u);
    return {wall, cpuOf(u)};
}

void readFigures(int runs, const QString& folder, const QList<bench::Pacing>& pacings) {
    for (bench::Pacing pacing : pacings) {
        QList<double> ww, wc, cw, cc, ratio;
        for (int i = 0; i < runs; ++i) {
            Figure fw, fc;
            {
                bench::Simulator sim(QStringLiteral(ZN580_SIM), pacing);
                fw = windowRead(sim.path, folder);
            }
            {
                bench::Simulator sim(QStringLiteral(ZN580_SIM), pacing);
                fc = ctlRead(sim.path, folder);
            }
            ww.append(fw.wall), wc.append(fw.cpu), cw.append(fc.wall), cc.append(fc.cpu);
            ratio.append((fw.wall / fc.wall - 1) * 100);
        }
        std::printf("read-all %s, %d runs, median (min-max):\n", bench::pacingName(pacing), runs);
        std::printf("  window   wall %s s, CPU %s s\n", qPrintable(range(ww, 3)), qPrintable(range(wc, 3)));
        std::printf("  zn580ctl wall %s s, CPU %s s (its process start included)\n", qPrintable(range(cw, 3)),
                    qPrintable(range(cc, 3)));
        std::printf("  window against zn580ctl, wall: %s %%   target within %s\n",
                    qPrintable(range(ratio, 2)), pacing == bench::Pacing::Off ? "2 %" : "1 %");
    }
}

// CPU seconds the window uses over seconds of its event loop with nothing happening.
double idleCpu(int seconds) {
    const double c0 = bench::cpuSeconds();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    return bench::cpuSeconds() - c0;
}

void idleFigures(const QString& folder) {
    constexpr int kSeconds = 5;
    bench::Simulator sim(QStringLiteral(ZN580_SIM), bench::Pacing::Off);
    zn::ui::TfMain w(zn::ui::TfMain::Options{folder + QStringLiteral("/idle.ini"), {}, nullptr, nullptr});
    w.show();
    idleCpu(1); // the start-up's own events settle
    const double closed = idleCpu(kSeconds);
    w.portBox()->setEditText(sim.path);
    actionOf(w, "btnbaglan")->trigger();
    actionOf(w, "btnoku")->trigger(); // a read before, so the terminal page holds a full log
    idleCpu(1);
    const double open = idleCpu(kSeconds);
    std::printf(
        "idle %d s, disconnected: %.3f s CPU; connected after a read: %.3f s CPU   target none between "
        "events\n",
        kSeconds, closed, open);
    actionOf(w, "btnkes")->trigger();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--show-and-quit") == 0) return showAndQuit(argc, argv, argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList what;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else
            what.append(QString::fromLocal8Bit(argv[i]));
    }
    if (what.isEmpty()) what = {QStringLiteral("start"), QStringLiteral("read"), QStringLiteral("idle")};
    QTemporaryDir folder;
    // Every complete read keeps a backup, the newest 200 only: the runs here (and the zn580ctl they start)
    // keep theirs in the temporary folder, never among the user's.
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    // The start-up figure comes first, before this process has a window of its own.
    if (what.contains(QStringLiteral("start")))
        startFigures("/proc/self/exe", runs ? runs : 5, folder.path());
    zn::usePlainEventLoop();
    QApplication app(argc, argv);
    QList<bench::Pacing> pacings;
    if (what.contains(QStringLiteral("off"))) pacings.append(bench::Pacing::Off);
    if (what.contains(QStringLiteral("lines"))) pacings.append(bench::Pacing::Lines);
    if (pacings.isEmpty()) pacings = {bench::Pacing::Off, bench::Pacing::Lines};
    if (what.contains(QStringLiteral("read"))) readFigures(runs ? runs : 3, folder.path(), pacings);
    if (what.contains(QStringLiteral("idle"))) idleFigures(folder.path());
    return 0;
}
