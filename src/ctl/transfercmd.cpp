#include "ctl/transfercmd.h"

#include "app/connection.h"
#include "app/porthint.h"
#include "app/programsettings.h"
#include "app/signalpipe.h"
#include "config/defaults.h"
#include "config/parammap.h"
#include "ctl/ctlhost.h"
#include "ctl/transferjobs.h"
#include "serial/netlink.h"
#include "transfer/changes.h"
#include "transfer/compare.h"
#include "transfer/sequences.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace zn::ctl {
namespace {

// A name with a "/" is a path as given (./unit, ../pts/3); any other name is a device under /dev;
// "tcp://HOST:PORT" and "rfc2217://HOST:PORT" are serial lines on the network.
QString portPath(const QString& name) {
    if (isNetworkPort(name)) return name;
    return name.contains(u'/') ? QFileInfo(name).absoluteFilePath() : name;
}

// One session on the unit: opens the port, runs job, signs off and closes. Returns the exit status.
//
// The first Ctrl+C (or SIGTERM, or SIGHUP when the terminal goes away) cancels as "İptal" does: the
// exchange in flight ends, the run passes over what is left and says so. A second one ends the program at
// once: the port is closed, no file is touched.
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
        // A far port's failure has many causes a technician can check (server, port number, firewall):
        // they are said under it. A local port's system reason says enough on a terminal.
        QString text = isNetworkPort(o.port) ? withPortHint(e.message(), o.port, e.code(), {}) : e.message();
        io.err << text.replace(u'\r', u'\n') << '\n';
        io.err.flush();
        return PortError;
    }
    bool interrupted = false;
    int interruptedBy = 0;
    SignalPipe signalPipe;
    handleInterrupts(signalPipe, host, conn.exchange, interrupted, interruptedBy, [&] {
        conn.close();
        host.say(QStringLiteral("İkinci kesme: program hemen sonlandırıldı, port kapatıldı, hiçbir dosyaya "
                                "dokunulmadı."));
        io.err.flush();
        std::_Exit(Failed);
    });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&host] { host.tick(); });
    ticker.start(1000);

    const Run run{conn.device, host, tenPhones, password, o.giveUpAfter, &interrupted, {}, &interruptedBy};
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
    const ProgramSettings settings = programSettings(io);
    return session(*o, o->tenPhones.value_or(settings.tenPhones), settings.defaultPassword, io,
                   [&](const Run& run) { return readJob(run, o->file); });
}

namespace {

// write --template: the template is judged whole before the port is opened; then the unit is read (or
// the base taken), the template laid over it, and only what then differs is written.
int writeTemplate(const TransferOptions& o, const ProgramSettings& settings, bool tenPhones, Io& io) {
    if (fileMissing(o.templateFile, io)) return Usage;
    SiteTemplate t;
    if (const QString err = readTemplateFile(o.templateFile, t, {tenPhones}); !err.isEmpty()) {
        io.err << err << '\n';
        io.err.flush();
        return Failed;
    }
    if (!t.isValid()) {
        for (const QString& line : templateProblemLines(o.templateFile, t))
            io.err << line << '\n';
        io.err.flush();
        return Failed;
    }
    if (t.values.isEmpty()) {
        io.err << QStringLiteral("%1 hiçbir değer tutmuyor: cihaza bir şey gönderilmedi.").arg(o.templateFile)
               << '\n';
        io.err.flush();
        return Ok;
    }
    std::optional<Configuration> base;
    if (!o.base.isEmpty()) {
        TransferOptions b = o;
        b.file = o.base;
        base.emplace();
        if (const auto refused = loadForWrite(b, settings.defaultPassword, io, *base, true)) return *refused;
        // Known before the port is opened, as for a file over a base: nothing to send, nothing opened.
        Configuration after = *base;
        applyTemplate(t, after);
        if (compareConfigurations(*base, after, {tenPhones, true}).isEmpty()) {
            io.err << QStringLiteral("%1 %2 değerlerini zaten tutuyor: cihaza bir şey gönderilmedi.")
                          .arg(o.base, o.templateFile)
                   << '\n';
            io.err.flush();
            return Ok;
        }
    }
    return session(o, tenPhones, settings.defaultPassword, io, [&](const Run& run) {
        return templateWriteJob(run, t, base ? &*base : nullptr, o.verify);
    });
}

} // namespace

int cmdWrite(const QStringList& args, Io& io) {
    const auto o = parseTransferOptions(args, true);
    if (!o) return usage(io, QStringLiteral("write"));
    const ProgramSettings settings = programSettings(io);
    const bool tenPhones = o->tenPhones.value_or(settings.tenPhones);
    if (!o->templateFile.isEmpty()) return writeTemplate(*o, settings, tenPhones, io);
    Configuration config;
    if (const auto refused = loadForWrite(*o, settings.defaultPassword, io, config)) return *refused;
    // With --base only what differs from the base file (what the unit holds) is sent.
    std::optional<QSet<int>> only;
    if (!o->base.isEmpty()) {
        TransferOptions base = *o;
        base.file = o->base;
        Configuration unit;
        ReadReport baseReport;
        if (const auto refused = loadForWrite(base, settings.defaultPassword, io, unit, true, &baseReport))
            return *refused;
        const QList<Difference> differences = compareConfigurations(unit, config, {tenPhones, true});
        QSet<int> unknown; // what the base could not read: the unit may hold anything there
        if (baseReport.incomplete)
            for (const TransferItem& item : readItems(config, tenPhones))
                if (item.parameter != kInfoParameter &&
                    baseReport.incomplete->unread.contains(item.parameter))
                    unknown.insert(item.parameter);
        if (differences.isEmpty() && unknown.isEmpty()) {
            io.err << QStringLiteral("%1 ile %2 aynı: cihaza bir şey gönderilmedi.").arg(o->base, o->file)
                   << '\n';
            io.err.flush();
            return Ok;
        }
        io.err << QStringLiteral("Yazılacak farklar (%1):").arg(differences.size()) << '\n';
        for (const QString& line : differenceLines(differences))
            io.err << QStringLiteral("  ") << line << '\n';
        only = parametersOf(differences) | unknown;
    }
    QList<ValueChange> changes = changesOnTheWay(config, tenPhones);
    if (only) changes.removeIf([&](const ValueChange& c) { return !only->contains(c.item.parameter); });
    for (const QString& line : changeLines(changes, config))
        io.err << line << '\n';
    io.err.flush();
    return session(*o, tenPhones, settings.defaultPassword, io,
                   [&](const Run& run) { return writeJob(run, config, only ? &*only : nullptr, o->verify); });
}

namespace {

// Loads a file to compare, without changing it; a file that had to be filled with defaults is compared
// with them, and said so.
std::optional<int> loadForDiff(const QString& file, const QString& defaultPassword, Io& io,
                               Configuration& config) {
    ReadReport report;
    if (const auto bad = loadFile(file, defaultPassword, io, config, report, Usage)) return bad;
    if (!report.filled.isEmpty())
        io.err << QStringLiteral("Uyarı: %1: %2 anahtar eksik ya da boş (ilki %3); varsayılanlarıyla "
                                 "karşılaştırıldı.")
                      .arg(file)
                      .arg(report.filled.size())
                      .arg(keyPlace(report.filled.front()))
               << '\n';
    io.err.flush();
    return std::nullopt;
}

// Prints the differences on standard output and gives the status diff(1) gives.
int printDifferences(const QList<Difference>& differences, Io& io) {
    for (const QString& line : differenceLines(differences))
        io.out << line << '\n';
    io.out.flush();
    return differences.isEmpty() ? Ok : Failed;
}

} // namespace

int cmdDiff(const QStringList& args, Io& io) {
    const ProgramSettings settings = programSettings(io);
    if (!args.contains(QStringLiteral("--port"))) {
        std::optional<bool> phones;
        QStringList files;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args[i] == u"--phones" && i + 1 < args.size() &&
                (args[i + 1] == u"6" || args[i + 1] == u"10"))
                phones = args[++i] == u"10";
            else if (args[i].startsWith(u'-'))
                return usage(io, QStringLiteral("diff"));
            else
                files << args[i];
        }
        if (files.size() != 2) return usage(io, QStringLiteral("diff"));
        Configuration a, b;
        if (const auto bad = loadForDiff(files[0], settings.defaultPassword, io, a)) return *bad;
        if (const auto bad = loadForDiff(files[1], settings.defaultPassword, io, b)) return *bad;
        return printDifferences(compareConfigurations(a, b, {phones.value_or(settings.tenPhones), true}), io);
    }
    const auto o = parseTransferOptions(args, false);
    if (!o) return usage(io, QStringLiteral("diff"));
    const bool tenPhones = o->tenPhones.value_or(settings.tenPhones);
    Configuration file;
    if (const auto bad = loadForDiff(o->file, settings.defaultPassword, io, file)) return *bad;
    QList<Difference> differences;
    const int status = session(*o, tenPhones, settings.defaultPassword, io, [&](const Run& run) {
        Configuration unit;
        if (auto failed = readUnitJob(run, unit)) return *failed;
        differences = compareConfigurations(unit, file, {tenPhones, true});
        return Outcome{
            differences.isEmpty() ? Ok : Failed,
            differences.isEmpty()
                ? QStringLiteral("Cihaz ile %1 aynı.").arg(o->file)
                : QStringLiteral("Cihaz ile %1 arasında %2 fark var.").arg(o->file).arg(differences.size())};
    });
    if (status == Ok || status == Failed) printDifferences(differences, io);
    return status;
}

} // namespace zn::ctl
