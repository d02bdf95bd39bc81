#include "ctl/commands.h"

#include "app/programsettings.h"
#include "app/version.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "ctl/manual.h"
#include "ctl/sitecmds.h"
#include "ctl/transfercmd.h"
#include "ctl/transferjobs.h"
#include "serial/portlist.h"
#include "text/printable.h"

namespace zn::ctl {
namespace {

int printed(Io& io, const QString& text) {
    io.out << text;
    io.out.flush();
    return Ok;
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
    if (a.size() != 1) return usage(io, QStringLiteral("new"));
    const ProgramSettings settings = programSettings(io);
    if (const Result<> saved = saveConfigurationFile(a[0], newConfiguration(settings)); !saved)
        return fail(io, saved.error());
    return Ok;
}

// Names the mark of a file saved from an incomplete read, and the first settings it lacks.
void printIncomplete(Io& io, const QString& file, const ReadReport& report, const Configuration& config) {
    if (!report.incomplete) return;
    io.err << shown(QStringLiteral("%1: eksik bir okumadan kaydedilmiş: %2; okunamayanlar:")
                        .arg(file, incompleteHeadline(*report.incomplete)))
           << '\n';
    for (const QString& line : unreadNames(*report.incomplete, config))
        io.err << QStringLiteral("  ") << shown(line) << '\n';
    io.err.flush();
}

// Reads FILE without changing it and says what it found; with OUT, saves what was loaded into OUT.
int cmdCheck(const QStringList& a, Io& io) {
    if (a.size() != 1 && a.size() != 2) return usage(io, QStringLiteral("check"));
    if (fileMissing(a[0], io)) return Usage; // before the program settings are read (and written)
    const ProgramSettings settings = programSettings(io);
    Configuration c;
    ReadReport report;
    if (const auto bad = loadFile(a[0], settings.defaultPassword, io, c, report, Failed)) return *bad;
    if (a.size() == 2) {
        if (const Result<> saved = saveConfigurationFile(a[1], c, report.incomplete); !saved)
            return fail(io, saved.error());
    }
    printIncomplete(io, a[0], report, c);
    if (report.filled.isEmpty() && !report.incomplete)
        io.err << QStringLiteral("%1: eksiksiz bir yapılandırma.").arg(a[0]) << '\n';
    else if (!report.filled.isEmpty())
        io.err << QStringLiteral("%1: %2 anahtar eksik ya da boş (ilki %3); açılınca varsayılanları alır.")
                      .arg(a[0])
                      .arg(report.filled.size())
                      .arg(keyPlace(report.filled.front()))
               << '\n';
    io.err.flush();
    return Ok;
}

// Opens FILE as "Aç" does (missing or empty keys are written back into it, the reading stops at the first
// bad value); with OUT, saves what was loaded into OUT as "Kaydet" does.
int cmdOpen(const QStringList& a, Io& io) {
    if (a.size() != 1 && a.size() != 2) return usage(io, QStringLiteral("open"));
    if (fileMissing(a[0], io)) return Usage;
    const ProgramSettings settings = programSettings(io);
    Configuration c = newConfiguration(settings);
    ReadReport report;
    if (const Result<> opened = openConfigurationFile(a[0], c, settings.defaultPassword, &report); !opened) {
        printReadError(io.err, opened.error(), report, a[0]);
        return Failed;
    }
    printNotes(io.err, report, a[0]);
    printIncomplete(io, a[0], report, c);
    if (a.size() == 2) {
        if (const Result<> saved = saveConfigurationFile(a[1], c, report.incomplete); !saved)
            return fail(io, saved.error());
    }
    return Ok;
}

// The serial ports of this machine, one name a line, as the window's port list shows them.
int cmdPorts(const QStringList& a, Io& io) {
    if (!a.isEmpty()) return usage(io, QStringLiteral("ports"));
    for (const QString& port : serialPorts())
        io.out << port << '\n';
    io.out.flush();
    return Ok;
}

} // namespace

QString shown(const QString& line) {
    return escapedControls(line);
}

ProgramSettings programSettings(Io& io) {
    ProgramSettings settings = readProgramSettings(io.settingsFile);
    for (const QString& w : settings.warnings)
        io.err << shown(QStringLiteral("Uyarı: program ayarları: ") + w) << '\n';
    io.err.flush();
    return settings;
}

int usage(Io& io, const QString& command) {
    io.err << hintLine(command) << '\n';
    io.err.flush();
    return Usage;
}

int run(const QStringList& args, Io& io) {
    if (args.isEmpty()) return usage(io);
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    if (command == u"--help" || command == u"-h") return printed(io, helpText());
    if (command == u"--version") return printed(io, QStringLiteral("zn580ctl %1\n").arg(programVersion()));
    // Not in the manual: the manual page itself, written at build time from the same text.
    if (command == u"--man") return printed(io, manPage(programVersion()));
    if (!commandNames().contains(command)) return usage(io, command);
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h")))
        return printed(io, commandHelpText(command));
    if (command == u"ports") return cmdPorts(rest, io);
    if (command == u"new") return cmdNew(rest, io);
    if (command == u"check") return cmdCheck(rest, io);
    if (command == u"open") return cmdOpen(rest, io);
    if (command == u"read") return cmdRead(rest, io);
    if (command == u"write") return cmdWrite(rest, io);
    if (command == u"diff") return cmdDiff(rest, io);
    if (command == u"report") return cmdReport(rest, io);
    if (command == u"template") return cmdTemplate(rest, io);
    return usage(io, command);
}

} // namespace zn::ctl
