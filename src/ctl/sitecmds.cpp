/*
 * Carries out two commands that read a configuration file and write something made from it to a
 * second file: a report, or a template holding only chosen pages. Both go the same way: the
 * arguments are parsed, the output is checked, the input is loaded into a Configuration, and the
 * result is built and saved. The checks on names and paths come before the load, so a wrong
 * invocation ends with Usage before the input's settings are read. Messages go to io.err, and the
 * exit status is the return value.
 */
#include "ctl/sitecmds.h"

#include "app/programsettings.h"
#include "app/version.h"
#include "config/defaults.h"
#include "config/values.h"
#include "configfile/profile.h"
#include "configfile/sitetemplate.h"
#include "ctl/transferjobs.h"
#include "report/report.h"

#include <QGuiApplication>

namespace zn::ctl {
namespace {

// Returns the status it was given, so a caller can print and leave in one statement. Failed is the
// default; callers pass Usage when the arguments themselves are at fault.
int fail(Io& io, const QString& message, int status = Failed) {
    io.err << message << '\n';
    io.err.flush();
    return status;
}

// Loads FILE for a command that only looks at it; keys filled with defaults are said, not refused.
std::optional<int> loadToLookAt(const QString& file, const QString& defaultPassword, Io& io,
                                Configuration& config, const QString& whatWasDone, ReadReport& report) {
    // An empty optional means config is loaded and the caller goes on; a value is the exit status
    // to return at once. Filled keys only cause a warning, whose last word comes from whatWasDone.
    if (const auto bad = loadFile(file, defaultPassword, io, config, report, Failed)) return bad;
    if (!report.filled.isEmpty())
        io.err << QStringLiteral("Uyarı: %1: %2 anahtar eksik ya da boş (ilki %3); varsayılanlarıyla %4.")
                      .arg(file)
                      .arg(report.filled.size())
                      .arg(keyPlace(report.filled.front()), whatWasDone)
               << '\n';
    io.err.flush();
    return std::nullopt;
}

// OUT naming FILE itself (the same file, by whatever name or link) would put the result in place of what
// it was made from: refused before anything is read or written.
bool sameAsInput(const QString& file, const QString& out, const QString& what, Io& io) {
    // True means refused with the message already printed, so the caller only has to return its
    // status.
    if (!sameFile(file, out)) return false;
    io.err << QStringLiteral("%1 kaydedilemez: %2, okunan dosyanın kendisi (%3); başka bir dosya adı verin")
                  .arg(what, shown(out), shown(file))
           << '\n';
    io.err.flush();
    return true;
}

} // namespace

int cmdReport(const QStringList& args, Io& io) {
    report::ReportOptions o;
    std::optional<bool> phones;
    QStringList files;
    // An option that lacks its value, or has one that is not accepted, falls through to the dash
    // test and ends in the usage hint: "--phones 8" is refused there, as is a trailing "--site".
    // The text options take the next argument as it stands, even one starting with a dash. When an
    // option is repeated, the last one counts.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--changed-only")
            o.changedOnly = true;
        else if (a == u"--show-passwords")
            o.showPasswords = true;
        else if (a == u"--phones" && i + 1 < args.size() && (args[i + 1] == u"6" || args[i + 1] == u"10"))
            phones = args[++i] == u"10";
        else if (a == u"--company" && i + 1 < args.size())
            o.company = args[++i];
        else if (a == u"--technician" && i + 1 < args.size())
            o.technician = args[++i];
        else if (a == u"--customer" && i + 1 < args.size())
            o.customer = args[++i];
        else if (a == u"--site" && i + 1 < args.size())
            o.site = args[++i];
        else if (a.startsWith(u'-'))
            return usage(io, QStringLiteral("report"));
        else
            files << a;
    }
    if (files.size() != 2) return usage(io, QStringLiteral("report"));
    const QString& file = files[0];
    const QString& out = files[1];
    const report::Format format = report::formatOf(out);
    if (format == report::Format::None)
        return fail(
            io, QStringLiteral("%1: rapor biçimi uzantıdan anlaşılmıyor (.pdf, .html ya da .csv)").arg(out),
            Usage);
    if (fileMissing(file, io)) return Usage;
    if (sameAsInput(file, out, QStringLiteral("Rapor"), io)) return Usage;
    if (const QString problem = targetProblem(out); !problem.isEmpty())
        return fail(io, QStringLiteral("Rapor kaydedilemez: %1").arg(problem), Usage);
    // The cast gives null for a plain QCoreApplication as well as for no application at all. HTML
    // and CSV pass without this test. The status is Failed, not Usage, because the arguments are
    // correct.
    if (format == report::Format::Pdf && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(io, QStringLiteral("PDF için grafik uygulaması başlatılmadı."));
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    Configuration config;
    ReadReport read;
    if (const auto bad =
            loadToLookAt(file, settings.defaultPassword, io, config, QStringLiteral("raporlandı"), read))
        return *bad;
    // A file saved from an incomplete read is reported as one.
    o.incomplete = read.incomplete;
    // phones stays empty unless --phones was given, so an explicit 6 (false) still overrides a
    // setting of ten.
    o.tenPhones = phones.value_or(settings.tenPhones);
    o.defaultPassword = settings.defaultPassword;
    o.fileName = file;
    o.programVersion = programVersion();
    o.decimalSeparator = regionalDecimalSeparator();
    if (const QString err = report::saveReport(report::buildReport(config, o), out); !err.isEmpty())
        return fail(io, err);
    return Ok;
}

int cmdTemplate(const QStringList& args, Io& io) {
    QStringList pages, files;
    bool pagesGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A second --pages does not match here and falls to the dash test, so the list can be
        // given only once.
        if (args[i] == u"--pages" && i + 1 < args.size() && !pagesGiven) {
            pagesGiven = true;
            // Blank entries are dropped: "a, b,," gives a and b, while "," gives no page and is
            // refused below along with a missing --pages.
            for (const QString& p : args[++i].split(u','))
                if (!p.trimmed().isEmpty()) pages << p.trimmed();
        } else if (args[i].startsWith(u'-')) {
            return usage(io, QStringLiteral("template"));
        } else {
            files << args[i];
        }
    }
    if (!pagesGiven || pages.isEmpty() || files.size() != 2) return usage(io, QStringLiteral("template"));
    // The page names are checked before anything is read.
    if (const QStringList unknown = unknownTemplateSections(pages); !unknown.isEmpty())
        return fail(io,
                    shown(QStringLiteral("Bilinmeyen sayfa: %1 (sayfalar: %2)")
                              .arg(unknown.join(QStringLiteral(", ")),
                                   templateSections().join(QStringLiteral(", ")))),
                    Usage);
    if (fileMissing(files[0], io)) return Usage;
    if (sameAsInput(files[0], files[1], QStringLiteral("Şablon"), io)) return Usage;
    if (const QString problem = targetProblem(files[1]); !problem.isEmpty())
        return fail(io, QStringLiteral("Şablon kaydedilemez: %1").arg(problem), Usage);
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    Configuration config;
    ReadReport read;
    if (const auto bad =
            loadToLookAt(files[0], settings.defaultPassword, io, config, QStringLiteral("alındı"), read))
        return *bad;
    // The template is cut completely in memory first, so when no bytes come back the command ends
    // before saveIni is called for the output.
    const std::optional<QByteArray> bytes = cutTemplate(config, pages);
    if (!bytes) return fail(io, unableToWriteText(files[1]));
    if (const Result<> saved = saveIni(files[1], IniFile(*bytes)); !saved) return fail(io, saved.error());
    return Ok;
}

} // namespace zn::ctl
