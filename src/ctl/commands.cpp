#include "ctl/commands.h"

#include "app/programsettings.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "ctl/transfercmd.h"
#include "serial/portlist.h"

namespace zn::ctl {
namespace {

const char* const kUsage = "usage: zn580ctl new FILE\n"
                           "       zn580ctl check FILE [OUT]\n"
                           "       zn580ctl read --port DEV [--phones 6|10] [--verbose] FILE\n"
                           "       zn580ctl write --port DEV [--phones 6|10] [--verbose] FILE\n";

int usage(Io& io) {
    io.err << kUsage;
    io.err.flush();
    return Usage;
}

int fail(Io& io, const QString& message) {
    io.err << message << '\n';
    io.err.flush();
    return Failed;
}

Configuration newConfiguration(const ProgramSettings& settings) {
    Configuration c;
    Yeni(c, settings.defaultPassword);
    return c;
}

// Saves the configuration that "Yeni" gives, as "Kaydet" does.
int cmdNew(const QStringList& a, Io& io) {
    if (a.size() != 1) return usage(io);
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    if (QString err = saveConfigurationFile(a[0], newConfiguration(settings)); !err.isEmpty())
        return fail(io, err);
    return Ok;
}

// Opens FILE as "Aç" does; with OUT, saves what was loaded into OUT as "Kaydet" does.
int cmdCheck(const QStringList& a, Io& io) {
    if (a.size() != 1 && a.size() != 2) return usage(io);
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    Configuration c = newConfiguration(settings);
    if (QString err = openConfigurationFile(a[0], c, settings.defaultPassword); !err.isEmpty())
        return fail(io, err);
    if (a.size() == 2) {
        if (QString err = saveConfigurationFile(a[1], c); !err.isEmpty()) return fail(io, err);
    }
    return Ok;
}

// The serial ports of this machine, one name a line, as the window's port list shows them.
int cmdPorts(const QStringList& a, Io& io) {
    if (!a.isEmpty()) return usage(io);
    for (const QString& port : serialPorts())
        io.out << port << '\n';
    io.out.flush();
    return Ok;
}

} // namespace

int run(const QStringList& args, Io& io) {
    if (args.isEmpty()) return usage(io);
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    if (command == u"ports") return cmdPorts(rest, io);
    if (command == u"new") return cmdNew(rest, io);
    if (command == u"check") return cmdCheck(rest, io);
    if (command == u"read" || command == u"write") {
        const int status = command == u"read" ? cmdRead(rest, io) : cmdWrite(rest, io);
        return status == Usage ? usage(io) : status;
    }
    return usage(io);
}

} // namespace zn::ctl
