#include "ctl/transfercmd.h"

#include "app/connection.h"
#include "app/programsettings.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "ctl/ctlhost.h"
#include "transfer/sequences.h"

#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zn::ctl {
namespace {

struct Options {
    QString port;
    bool tenPhones = true;
    bool verbose = false;
    QString file;
};

std::optional<Options> parse(const QStringList& args) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--verbose")
            o.verbose = true;
        else if (a == u"--port" && i + 1 < args.size())
            o.port = args[++i];
        else if (a == u"--phones" && i + 1 < args.size()) {
            const QString n = args[++i];
            if (n != u"6" && n != u"10") return std::nullopt;
            o.tenPhones = n == u"10";
        } else if (a.startsWith(u"-") || !o.file.isEmpty())
            return std::nullopt;
        else
            o.file = a;
    }
    if (o.port.isEmpty() || o.file.isEmpty()) return std::nullopt;
    return o;
}

// Ctrl+C sets the cancel flag, so the run ends the way "İptal" ends it. The handler only writes a byte
// into a pipe; the event loop turns it into the flag.
class CancelOnInterrupt {
  public:
    explicit CancelOnInterrupt(Exchange& exchange) {
        if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, [&exchange] {
            char b[16];
            while (::read(s_pipe[0], b, sizeof b) > 0) {
            }
            exchange.setIptal(true);
        });
        struct sigaction sa {};
        sa.sa_handler = [](int) {
            const char b = 1;
            [[maybe_unused]] auto n = ::write(s_pipe[1], &b, 1);
        };
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &m_old);
        sigaction(SIGTERM, &sa, &m_oldTerm);
    }
    ~CancelOnInterrupt() {
        if (!m_notifier) return;
        sigaction(SIGINT, &m_old, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
        delete m_notifier;
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
    }

  private:
    static inline int s_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_old {
    }, m_oldTerm{};
};

// One session on the unit: opens the port, runs job, signs off and closes. Returns the exit status.
template <typename Job> int session(const Options& o, Io& io, Job job) {
    CtlHost host(io.err, ::isatty(STDERR_FILENO) == 1, o.verbose);
    Connection conn(host);
    host.portOpen = [&conn] { return conn.PortAcik(); };
    host.follow(conn.log);
    try {
        conn.Baglan(o.port);
    } catch (const EComError& e) {
        QString text = e.message();
        io.err << text.replace(u'\r', u'\n') << '\n';
        io.err.flush();
        return PortError;
    }
    CancelOnInterrupt cancel(conn.exchange);
    const int status = job(conn, host);
    // A cancelled or lost session sends nothing more: signing off would only wait out its pauses.
    if (conn.PortAcik() && !conn.exchange.Iptal())
        conn.Kes();
    else
        conn.close();
    io.err.flush();
    return status;
}

} // namespace

int cmdRead(const QStringList& args, Io& io) {
    const auto o = parse(args);
    if (!o) return Usage;
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    return session(*o, io, [&](Connection& conn, CtlHost& host) {
        Configuration config;
        TransferContext ctx{config, conn.device, host, o->tenPhones, settings.defaultPassword};
        const ReadResult r = readAll(ctx);
        if (r.cancelled) {
            io.err << "cancelled: " << o->file << " was not written\n";
            return int(Failed);
        }
        if (QString err = saveConfigurationFile(o->file, config); !err.isEmpty()) {
            io.err << err << '\n';
            return int(Failed);
        }
        if (r.failures > 0) io.err << r.failures << " reads failed\n";
        return r.failures > 0 ? int(Failed) : int(Ok);
    });
}

int cmdWrite(const QStringList& args, Io& io) {
    const auto o = parse(args);
    if (!o) return Usage;
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    // Opened as "Aç" opens it, except that the file is never changed: defaults stay in memory.
    Configuration config;
    Yeni(config, settings.defaultPassword);
    IniFile ini;
    QString err =
        QFileInfo::exists(o->file) ? loadIni(o->file, ini) : QStringLiteral("%1 does not exist").arg(o->file);
    if (err.isEmpty()) err = readConfiguration(ini, config, settings.defaultPassword);
    if (!err.isEmpty()) {
        io.err << err << '\n';
        io.err.flush();
        return Failed;
    }
    return session(*o, io, [&](Connection& conn, CtlHost& host) {
        TransferContext ctx{config, conn.device, host, o->tenPhones, settings.defaultPassword};
        const WriteResult r = writeAll(ctx);
        return r.failures == 0 && !r.storeFailed && !r.cancelled ? int(Ok) : int(Failed);
    });
}

} // namespace zn::ctl
