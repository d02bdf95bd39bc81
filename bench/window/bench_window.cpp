// The window's own figures, on the offscreen platform unless --platform names another (xcb under Xvfb:
// bench_window_display.sh runs every combination of platform, accessibility and a busy core):
//   start   process start to the window shown (its first paint done), and the peak memory (max RSS), each
//           run a new process of this program started with fork and exec;
//   read    a full read-all through the window ("Bağlan", "Oku", the terminal echo ticked) beside
//           `zn580ctl read` on the same simulator, unpaced and paced a reply line at a time;
//   idle    the window's CPU while idle, connected to the simulator and disconnected;
//   profile N  only the window's read, paced by lines, cancelled after N replies: a short run to be
//           profiled (valgrind --tool=callgrind; the read's own calls run on the job's stack, so
//           --toggle-collect='zn::readAll*' takes them, and the window's painting and events are the rest).
// Without arguments start, read and idle run; --runs N repeats start and read (default 5 and 3); "off" or
// "lines" beside "read" keeps only that pacing.
//
// --screen-reader runs nothing of the above: it stands in for a screen reader on the session's AT-SPI bus
// (started by at-spi-bus-launcher), says a screen reader is on, registers for the events one follows and
// takes them in until it is ended, then prints how many it got.
#include "app/eventloop.h"
#include "common/benchsupport.h"
#include "ui/tfmain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLabel>
#include <QMetaEnum>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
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

QString each(const QList<double>& v, int decimals) {
    QStringList out;
    for (double d : v)
        out << QString::number(d, 'f', decimals);
    return out.join(QStringLiteral(", "));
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
    zn::ui::TfMain w(
        zn::ui::TfMain::Options{QString::fromLocal8Bit(settings), {}, nullptr, nullptr, /*askToSave=*/false});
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

// The application of "read" and "profile": it times, on the window's thread during a read, each event it
// delivers from the event loop (nested deliveries count in theirs), by kind: repaint, timer of a given class,
// socket activation (the port, the X connection, D-Bus), queued call.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool recording = false;
    std::map<QString, std::pair<double, int>> spent; // kind -> seconds, count

    bool notify(QObject* receiver, QEvent* event) override {
        if (!recording || m_depth > 0) {
            ++m_depth;
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        const QString kind = kindOf(receiver, event);
        const qint64 t0 = monotonicNs();
        ++m_depth;
        const bool r = QApplication::notify(receiver, event);
        --m_depth;
        auto& [seconds, count] = spent[kind];
        seconds += double(monotonicNs() - t0) / 1e9;
        ++count;
        return r;
    }

    // The kinds that took most, "kind s (count)", largest first.
    QString summary(int top) const {
        std::vector<std::pair<QString, std::pair<double, int>>> v(spent.begin(), spent.end());
        std::sort(v.begin(), v.end(),
                  [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
        QStringList out;
        for (const auto& [kind, figure] : v)
            if (int(out.size()) < top)
                out << QStringLiteral("%1 %2 s (%3)")
                           .arg(kind)
                           .arg(figure.first, 0, 'f', 3)
                           .arg(figure.second);
        return out.join(QStringLiteral(", "));
    }

  private:
    static QString kindOf(QObject* receiver, QEvent* event) {
        const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        QString kind = type ? QString::fromLatin1(type) : QString::number(int(event->type()));
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall ||
            event->type() == QEvent::SockAct)
            kind += u'/' + QString::fromLatin1(receiver->metaObject()->className());
        return kind;
    }
    int m_depth = 0;
};

TimedApplication* timedApp() {
    return dynamic_cast<TimedApplication*>(QCoreApplication::instance());
}

struct Figure {
    double wall = 0, cpu = 0;
    QString events; // the window thread's event deliveries during the read, by kind
    // The window's turnaround: from the echo of each reply to the echo of the next command, seconds.
    QList<double> turnaround;
};

// The turnaround of a read: its total and its share of the wall time, its median and its largest.
QString turnaroundText(const Figure& f) {
    double total = 0;
    for (double t : f.turnaround)
        total += t;
    QList<double> sorted = f.turnaround;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted.isEmpty() ? 0 : sorted[qsizetype(q * double(sorted.size() - 1))];
    };
    return QStringLiteral("%1 s in %2 turnarounds (%3 % of the read), median %4 ms, 99th %5 ms, max %6 ms")
        .arg(total, 0, 'f', 3)
        .arg(sorted.size())
        .arg(f.wall > 0 ? total / f.wall * 100 : 0, 0, 'f', 1)
        .arg(at(0.5) * 1e3, 0, 'f', 2)
        .arg(at(0.99) * 1e3, 0, 'f', 2)
        .arg(sorted.isEmpty() ? 0 : sorted.last() * 1e3, 0, 'f', 2);
}

// A job with the unit ("Oku", "Kes") runs on the window's event loop: it is over once the window says so.
void waitIdle(zn::ui::TfMain& w) {
    while (w.transferRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QAction* actionOf(zn::ui::TfMain& w, const char* name) {
    return w.findChild<QAction*>(QLatin1StringView(name));
}

// A full read through the window, or with stopAfter one cancelled ("İptal") once that many replies came.
Figure windowRead(const QString& port, const QString& folder, int stopAfter = 0) {
    zn::ui::TfMain w(zn::ui::TfMain::Options{
        folder + QStringLiteral("/window.ini"), {}, nullptr, nullptr, /*askToSave=*/false});
    w.show();
    QCoreApplication::processEvents();
    int replies = 0;
    qint64 replied = 0;
    QList<double> turnaround;
    QObject::connect(&w.connection().log, &zn::TerminalLog::appended, &w, [&](const QString& entry) {
        if (entry.startsWith(u"=>") && replied > 0) {
            turnaround.append(double(monotonicNs() - replied) / 1e9);
            replied = 0;
        }
        if (!entry.startsWith(u"<=")) return;
        replied = monotonicNs();
        if (++replies == stopAfter) actionOf(w, "btniptal")->trigger();
    });
    w.portBox()->setEditText(port);
    actionOf(w, "btnbaglan")->trigger();
    if (!w.connection().PortAcik()) {
        std::printf("the window could not open %s\n", qPrintable(port));
        return {};
    }
    const double c0 = bench::cpuSeconds();
    if (TimedApplication* app = timedApp()) {
        app->spent.clear();
        app->recording = true;
    }
    QElapsedTimer t;
    t.start();
    actionOf(w, "btnoku")->trigger();
    waitIdle(w);
    Figure f{double(t.nsecsElapsed()) / 1e9, bench::cpuSeconds() - c0, {}, turnaround};
    if (TimedApplication* app = timedApp()) {
        app->recording = false;
        f.events = app->summary(6);
    }
    if (stopAfter > 0) {
        actionOf(w, "btnkes")->trigger();
        waitIdle(w);
        return f;
    }
    if (w.statusLine()->text() != QStringLiteral("İşlem Tamamlandı") || w.connection().exchange.Iptal())
        std::printf("the window's read did not end as it should: %s\n", qPrintable(w.statusLine()->text()));
    actionOf(w, "btnkes")->trigger();
    waitIdle(w);
    return f;
}

Figure ctlRead(const QString& port, const QString& folder) {
    rusage u{};
    const double wall = runChild(
        ZN580_CTL,
        {"read", "--port", port.toLocal8Bit(), (folder + QStringLiteral("/ctl.ini")).toLocal8Bit()}, &u);
    return {wall, cpuOf(u), {}, {}}; // zn580ctl has no window thread: no events, no turnaround
}

void readFigures(int runs, const QString& folder, const QList<bench::Pacing>& pacings) {
    for (bench::Pacing pacing : pacings) {
        QList<double> ww, wc, cw, cc, ratio, share;
        QStringList turnarounds;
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
            share.append(fw.wall / fc.wall);
            turnarounds << turnaroundText(fw) << QStringLiteral("events: ") + fw.events;
        }
        std::printf("read-all %s, platform %s, accessibility %s, %d runs, median (min-max):\n",
                    bench::pacingName(pacing), qPrintable(QGuiApplication::platformName()),
                    QAccessible::isActive() ? "on" : "off", runs);
        std::printf("  window   wall %s s, CPU %s s\n", qPrintable(range(ww, 3)), qPrintable(range(wc, 3)));
        std::printf("  zn580ctl wall %s s, CPU %s s (its process start included)\n", qPrintable(range(cw, 3)),
                    qPrintable(range(cc, 3)));
        std::printf("  window against zn580ctl, wall: %s %%   target within %s\n",
                    qPrintable(range(ratio, 2)), pacing == bench::Pacing::Off ? "2 %" : "1 %");
        std::printf("  window / zn580ctl wall-time ratio: %s (each: %s)\n", qPrintable(range(share, 4)),
                    qPrintable(each(share, 4)));
        for (const QString& t : turnarounds)
            std::printf("  window, %s%s\n",
                        t.startsWith(u"events") ? "" : "reply to next command: ", qPrintable(t));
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
    zn::ui::TfMain w(zn::ui::TfMain::Options{
        folder + QStringLiteral("/idle.ini"), {}, nullptr, nullptr, /*askToSave=*/false});
    w.show();
    idleCpu(1); // the start-up's own events settle
    const double closed = idleCpu(kSeconds);
    w.portBox()->setEditText(sim.path);
    actionOf(w, "btnbaglan")->trigger();
    actionOf(w, "btnoku")->trigger(); // a read before, so the terminal page holds a full log
    waitIdle(w);
    idleCpu(1);
    const double open = idleCpu(kSeconds);
    std::printf(
        "idle %d s, disconnected: %.3f s CPU; connected after a read: %.3f s CPU   target none between "
        "events\n",
        kSeconds, closed, open);
    actionOf(w, "btnkes")->trigger();
    waitIdle(w);
}

void profileRead(int replies, const QString& folder) {
    bench::Simulator sim(QStringLiteral(ZN580_SIM), bench::Pacing::Lines);
    const Figure f = windowRead(sim.path, folder, replies);
    std::printf("window read paced by lines, platform %s, accessibility %s, cancelled after %d replies: wall "
                "%.3f s, CPU %.3f s\n",
                qPrintable(QGuiApplication::platformName()), QAccessible::isActive() ? "on" : "off", replies,
                f.wall, f.cpu);
    std::printf("  reply to next command: %s\n", qPrintable(turnaroundText(f)));
    std::printf("  events delivered by the window's thread, wall: %s\n", qPrintable(f.events));
}

// Counts the AT-SPI events that reach it.
class EventCounter : public QObject {
    Q_OBJECT
  public:
    qint64 events = 0;
  public slots:
    void event(const QDBusMessage&) { ++events; }
};

// A stand-in for a screen reader: what Orca does first, without speaking. It says on the session bus that a
// screen reader runs (applications that start afterwards turn their accessibility on), registers for the
// events a screen reader follows (so the applications send them), and takes every one in.
int screenReader(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection session = QDBusConnection::sessionBus();
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"), session);
    status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
    QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus"), session);
    const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "screen reader: no AT-SPI bus: %s\n", qPrintable(address.error().message()));
        return 1;
    }
    QDBusConnection a11y = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    EventCounter counter;
    const std::pair<const char*, QStringList> kinds[] = {
        {"Object", {"PropertyChange",   "BoundsChanged",         "LinkSelected",
                    "StateChanged",     "ChildrenChanged",       "VisibleDataChanged",
                    "SelectionChanged", "ModelChanged",          "ActiveDescendantChanged",
                    "Announcement",     "RowInserted",           "RowReordered",
                    "RowDeleted",       "ColumnInserted",        "ColumnReordered",
                    "ColumnDeleted",    "TextBoundsChanged",     "TextSelectionChanged",
                    "TextChanged",      "TextAttributesChanged", "TextCaretMoved",
                    "AttributesChanged"}},
        {"Window",
         {"PropertyChange", "Minimize", "Maximize", "Restore", "Close", "Create", "Reparent", "DesktopCreate",
          "DesktopDestroy", "Destroy", "Activate", "Deactivate", "Raise", "Lower", "Move", "Resize", "Shade",
          "Unshade", "Restyle"}},
        {"Focus", {"Focus"}}};
    for (const auto& [itf, names] : kinds)
        for (const QString& name : names)
            a11y.connect(QString(), QString(),
                         QStringLiteral("org.a11y.atspi.Event.") + QLatin1StringView(itf), name, &counter,
                         SLOT(event(QDBusMessage)));
    QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), a11y);
    for (const char* event : {"object:", "window:", "focus:"}) {
        const QDBusMessage r = registry.call(QStringLiteral("RegisterEvent"), QString::fromLatin1(event));
        if (r.type() == QDBusMessage::ErrorMessage)
            std::fprintf(stderr, "screen reader: %s not registered: %s\n", event,
                         qPrintable(r.errorMessage()));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // SIGTERM ends it (the default action would lose the count).
    static int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 1;
    std::signal(SIGTERM, [](int) { [[maybe_unused]] const auto n = ::write(pipeFds[1], "x", 1); });
    QSocketNotifier stop(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    app.exec();
    std::fprintf(stderr, "screen reader: %lld events received\n", static_cast<long long>(counter.events));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && qstrcmp(argv[1], "--screen-reader") == 0) return screenReader(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--show-and-quit") == 0) return showAndQuit(argc, argv, argv[2]);
    QByteArray platform = "offscreen";
    QStringList what;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (qstrcmp(argv[i], "--platform") == 0 && i + 1 < argc)
            platform = argv[++i];
        else
            what.append(QString::fromLocal8Bit(argv[i]));
    }
    qputenv("QT_QPA_PLATFORM", platform);
    if (what.isEmpty()) what = {QStringLiteral("start"), QStringLiteral("read"), QStringLiteral("idle")};
    QTemporaryDir folder;
    // Every complete read keeps a backup, the newest 200 only: the runs here (and the zn580ctl they start)
    // keep theirs in the temporary folder, never among the user's.
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    // The start-up figure comes first, before this process has a window of its own.
    if (what.contains(QStringLiteral("start")))
        startFigures("/proc/self/exe", runs ? runs : 5, folder.path());
    zn::usePlainEventLoop();
    TimedApplication app(argc, argv);
    QList<bench::Pacing> pacings;
    if (what.contains(QStringLiteral("off"))) pacings.append(bench::Pacing::Off);
    if (what.contains(QStringLiteral("lines"))) pacings.append(bench::Pacing::Lines);
    if (pacings.isEmpty()) pacings = {bench::Pacing::Off, bench::Pacing::Lines};
    if (what.contains(QStringLiteral("read"))) readFigures(runs ? runs : 3, folder.path(), pacings);
    if (what.contains(QStringLiteral("idle"))) idleFigures(folder.path());
    if (const qsizetype at = what.indexOf(QStringLiteral("profile")); at >= 0)
        profileRead(std::max(1, what.value(at + 1).toInt()), folder.path());
    return 0;
}

#include "bench_window.moc"
