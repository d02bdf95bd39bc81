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
    explicit Suspended(TransferHost& h) : host(h) { host.suspendTables(true); }
    ~Suspended() { host.suspendTables(false); }
    TransferHost& host;
};
} // namespace

QString openFailedStatus(const QString& error) {
    return QCoreApplication::translate("zn580", "Dosya açılamadı: %1").arg(error.section(u'\n', 0, 0));
}

QString saveFailedStatus(const QString& error) {
    return QCoreApplication::translate("zn580", "Kaydedilemedi: %1").arg(error.section(u'\n', 0, 0));
}

QString runOpen(Configuration& config, const QString& path, IniFile& ini, const QString& defaultPassword,
                TransferHost& host, TerminalLog& log, ReadReport* out) {
    runYeni(config, defaultPassword, host, log);
    pleaseWait(host, log);
    QString error;
    ReadReport report;
    {
        Suspended suspended(host);
        error = openConfigurationFile(path, ini, config, defaultPassword, &report);
    }
    if (out) *out = report;
    if (!error.isEmpty()) {
        Bilgi(host, log, openFailedStatus(error));
        return error;
    }
    host.setProgress(100, 100);
    Bilgi(host, log, kOpenDoneText.toString());
    host.processEvents();
    return {};
}

QString runSave(const Configuration& config, const QString& path, TransferHost& host, TerminalLog& log,
                const std::optional<IncompleteMark>& mark) {
    pleaseWait(host, log);
    QString error;
    {
        Suspended suspended(host);
        error = saveConfigurationFile(path, config, mark);
    }
    if (!error.isEmpty()) {
        Bilgi(host, log, saveFailedStatus(error));
        return error;
    }
    host.setProgress(100, 100);
    Bilgi(host, log, kSaveDoneText.toString());
    host.processEvents();
    return {};
}

} // namespace zn
