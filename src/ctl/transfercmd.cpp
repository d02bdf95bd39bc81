#include "ctl/transfercmd.h"

#include "app/connection.h"
#include "app/programsettings.h"
#include "app/signalpipe.h"
#include "ctl/ctlhost.h"
#include "ctl/transferjobs.h"
#include "transfer/changes.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

namespace zn::ctl {
namespace {

// A name with a "/" is a path as given (./unit, ../pts/3); any other name is a device under /dev.
QString portPath(const QString& name) {
    return name.contains(u'/') ? QFileInfo(name).absoluteFilePath() : name;
}

// One session on the unit: opens the port, runs job, signs off and closes. Returns the exit status.
//
// The first Ctrl+C (or SIGTERM) cancels as "İptal" does: the exchange in flight ends, the run passes over
// what is left and says so. A second one ends the program at once: the port is closed, no file is touched.
template <typename Job>
int session(const TransferOptions& o, bool tenPhones, const QString& password, Io& io, Job job) {
    QElapsedTimer clock;
    clock.start();
    CtlHost host(io.err, ::isatty(STDERR_FILENO) == 1, o.verbose, [&clock] { return clock.elapsed(); });
    Connection conn(host);
    host.portOpen = [&conn] { return conn.PortAcik(); };
    host.follow(conn.log);
    try {
        conn.Baglan(portPath(o.port));
    } catch (const EComError& e) {
        QString text = e.message();
        io.err << text.replace(u'\r', u'\n') << '\n';
        io.err.flush();
        return PortError;
    }
    bool interrupted = false;
    SignalPipe signalPipe;
    QObject::connect(&signalPipe, &SignalPipe::received, [&](int) {
        if (interrupted) {
            conn.close();
            host.say(
                QStringLiteral("İkinci kesme: program hemen sonlandırıldı, port kapatıldı, hiçbir dosyaya "
                               "dokunulmadı."));
            io.err.flush();
            std::_Exit(Failed);
        }
        interrupted = true;
        host.stopping();
        host.say(QStringLiteral("İptal ediliyor… (hemen çıkmak için Ctrl+C'ye yeniden basın)"));
        conn.exchange.setIptal(true);
    });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&host] { host.tick(); });
    ticker.start(1000);

    const Run run{conn.device, host, tenPhones, password, o.giveUpAfter, &interrupted};
    const Outcome outcome = job(run);
    // The port's own texts stay off screen from here: the outcome's line is the last.
    host.stopping();
    // A cancelled or lost session sends nothing more: signing off would only wait out its pauses.
    if (conn.PortAcik() && !conn.exchange.Iptal())
        conn.Kes();
    else
        conn.close();
    host.say(outcome.lastLine);
    return outcome.status;
}

} // namespace

int cmdRead(const QStringList& args, Io& io) {
    const auto o = parseTransferOptions(args, false);
    if (!o) return usage(io, QStringLiteral("read"));
    // Found before the unit is read, not after: a run of minutes must not end in data thrown away.
    if (const QString problem = targetProblem(o->file); !problem.isEmpty()) {
        io.err << QStringLiteral("Okunan ayarlar kaydedilemez: %1").arg(problem) << '\n';
        io.err.flush();
        return Usage;
    }
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    return session(*o, o->tenPhones.value_or(settings.tenPhones), settings.defaultPassword, io,
                   [&](const Run& run) { return readJob(run, o->file); });
}

int cmdWrite(const QStringList& args, Io& io) {
    const auto o = parseTransferOptions(args, true);
    if (!o) return usage(io, QStringLiteral("write"));
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    const bool tenPhones = o->tenPhones.value_or(settings.tenPhones);
    Configuration config;
    if (const auto refused = loadForWrite(*o, settings.defaultPassword, io, config)) return *refused;
    for (const QString& line : changeLines(changesOnTheWay(config, tenPhones), config))
        io.err << line << '\n';
    io.err.flush();
    return session(*o, tenPhones, settings.defaultPassword, io,
                   [&](const Run& run) { return writeJob(run, config); });
}

} // namespace zn::ctl
