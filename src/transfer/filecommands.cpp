/*
 * Runs the opening and saving of a configuration file with its progress and status texts. Both
 * commands show the waiting text, do the file work while the tables are suspended, and then
 * report; progress reaches 100 only on success. Errors go to the status line and back to the
 * caller.
 */
#include "transfer/filecommands.h"

#include "configfile/configfile.h"
#include "transfer/sequences.h"

#include <QCoreApplication>

namespace zn {

void beginFileCommand(TransferHost& host, TerminalLog& log) {
    host.setProgress(0, 100);
    Bilgi(host, log, QString());
    host.processEvents();
}

namespace {
void pleaseWait(TransferHost& host, TerminalLog& log) {
    host.setProgress(0, 100);
    Bilgi(host, log, QCoreApplication::translate("zn580", "Lütfen Bekleyin"));
    host.processEvents();
}

// Keeps the grids suspended for the whole file, and resumes them however the file ends.
struct Suspended {
    // Tied to scope, so the tables resume on an early return or an exception too.
    explicit Suspended(TransferHost& h) : host(h) { host.suspendTables(true); }
    ~Suspended() { host.suspendTables(false); }
    TransferHost& host;
};
} // namespace

QString openFailedStatus(const QString& error) {
    // The status line gets the text before the first line feed; callers still receive the whole
    // error.
    return QCoreApplication::translate("zn580", "Dosya açılamadı: %1").arg(error.section(u'\n', 0, 0));
}

QString saveFailedStatus(const QString& error) {
    return QCoreApplication::translate("zn580", "Kaydedilemedi: %1").arg(error.section(u'\n', 0, 0));
}

Result<> runOpen(Configuration& config, const QString& path, IniFile& ini, const QString& defaultPassword,
                 TransferHost& host, TerminalLog& log, ReadReport* out) {
    // The reset comes before the reading, so a failed open does not bring the earlier values back.
    runYeni(config, defaultPassword, host, log);
    pleaseWait(host, log);
    Result<> opened;
    ReadReport report;
    {
        Suspended suspended(host);
        opened = openConfigurationFile(path, ini, config, defaultPassword, &report);
    }
    // Copied before the error check, so the caller has the report after a failure as well.
    if (out) *out = report;
    if (!opened) {
        Bilgi(host, log, openFailedStatus(opened.error()));
        return opened;
    }
    host.setProgress(100, 100);
    Bilgi(host, log, kOpenDoneText.toString());
    host.processEvents();
    return {};
}

Result<> runSave(const Configuration& config, const QString& path, TransferHost& host, TerminalLog& log,
                 const std::optional<IncompleteMark>& mark) {
    pleaseWait(host, log);
    Result<> saved;
    {
        // The inner block ends the suspension before any closing status is shown.
        Suspended suspended(host);
        saved = saveConfigurationFile(path, config, mark);
    }
    if (!saved) {
        Bilgi(host, log, saveFailedStatus(saved.error()));
        return saved;
    }
    host.setProgress(100, 100);
    Bilgi(host, log, kSaveDoneText.toString());
    host.processEvents();
    return {};
}

} // namespace zn
