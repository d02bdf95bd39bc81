#pragma once
// What zn580ctl read and write do once the port is open, apart from the port, so that tests run them
// against the simulated unit on a virtual clock: the run, the guard against a unit that does not answer,
// what is saved where, and the lines that say how the run ended.
#include "config/configuration.h"
#include "configfile/configfile.h"
#include "configfile/sitetemplate.h"
#include "ctl/commands.h"
#include "ctl/ctlhost.h"
#include "protocol/device.h"
#include "protocol/noanswer.h"
#include "transfer/changes.h"
#include "transfer/compare.h"

#include <optional>

namespace zn {
class SignalPipe;
}

namespace zn::ctl {

struct TransferOptions {
    QString port;
    std::optional<bool> tenPhones; // --phones 6|10; without it the program settings' "chv20"
    bool verbose = false;
    int giveUpAfter = 5;          // --give-up-after N: exchanges in a row without the unit's answer; 0 never
    bool allowDefaults = false;   // write: --allow-defaults
    bool allowIncomplete = false; // write: --allow-incomplete
    QString base;                 // write: --base BASE.ini, the file that holds what the unit has
    bool verify = false;          // write: --verify, read back before the EEPROM store
    QString templateFile;         // write: --template T.ini, laid over what the unit (or --base) holds
    QString file;                 // not with --template
};

// The options of read (writing false) or write; nothing when they do not make a command.
std::optional<TransferOptions> parseTransferOptions(const QStringList& args, bool writing);

// Ctrl+C (SIGINT), SIGTERM and SIGHUP during a run, as pipe delivers them. The first cancels as "İptal" does:
// interrupted is set, the status texts stop, the user is told how to end at once, and the cancel flag ends
// the exchange in flight and passes over the rest; interruptedBy keeps which signal it was. A second one
// calls endNow, which ends the program.
void handleInterrupts(SignalPipe& pipe, CtlHost& host, Exchange& exchange, bool& interrupted,
                      int& interruptedBy, std::function<void()> endNow);

// One run on an open port.
struct Run {
    Device& device;
    CtlHost& host;
    bool tenPhones;
    QString defaultPassword;
    int giveUpAfter;
    const bool* interrupted = nullptr;  // set once Ctrl+C asked the run to stop
    QString backupFolder;               // where a complete read keeps its backup; empty: the user's
    const int* interruptedBy = nullptr; // the signal that set *interrupted (SIGINT, SIGTERM, SIGHUP)
};

// How a run ended: the exit status and the line that says so, printed last, once the port is closed.
struct Outcome {
    int status;
    QString lastLine;
};

// Reads the unit into file. A read in which any parameter failed keeps file as it is and saves beside it
// (besideFile); a cancelled run, or one given up on, saves nothing.
Outcome readJob(const Run& run, const QString& file);
// Writes config to the unit and has it stored in EEPROM: every parameter, or only those in *only; with
// verify, only once every written value has been read back as sent.
Outcome writeJob(const Run& run, const Configuration& config, const QSet<int>* only = nullptr,
                 bool verify = false);
// Reads the unit into config without saving it (diff --port). Empty when the read went through,
// otherwise the outcome that says why it did not; notDone says what was then not done ("karşılaştırılmadı").
std::optional<Outcome> readUnitJob(const Run& run, Configuration& config,
                                   const QString& notDone = QStringLiteral("karşılaştırılmadı"));
// Lays a valid template over what the unit holds (read first, or *base when given) and writes only the
// values that then differ, verified with verify, then the EEPROM store. The differences are listed first.
Outcome templateWriteJob(const Run& run, const SiteTemplate& t, const Configuration* base, bool verify);
// The lines that refuse a template: a title naming the file, then the first keys one a line (problemLines),
// the rest counted.
QStringList templateProblemLines(const QString& file, const SiteTemplate& t);

// The lines that list the differences, one a line: "Cihaz Ayarları / Cihaz İsmi: "A" -> "B"".
QStringList differenceLines(const QList<Difference>& differences);

// Where a read with failures is saved: "unit.ini" gives "unit.hatali.ini".
QString besideFile(const QString& file);

// Why file cannot be saved (missing folder, a folder, not writable), in a line of its own; empty when it can.
QString targetProblem(const QString& file);

// A parameter as the user finds it in the file: "822 [cihaz] isim".
QString itemName(const TransferItem& item, const Configuration& config);
// The first kNamedFirst parameters a marked file lacks, named as itemName names them, the rest counted.
QStringList unreadNames(const IncompleteMark& mark, const Configuration& config);
// Where a key of the file stands: "[modbus] baud, satır 4".
QString keyPlace(const FileKeyRef& key);

// A reading's error as the core words it, and on a second line where in the file it stopped; before it
// what the reading changed or lost (printNotes).
void printReadError(QTextStream& err, const QString& error, const ReadReport& report,
                    const QString& file = {});
// What the reading of file changed or lost without the file saying so, one "Uyarı: FILE: ..." line each.
void printNotes(QTextStream& err, const ReadReport& report, const QString& file);

// Loads the file that write sends, without changing it; prints why it is refused and returns its exit
// status, or nothing when it may be sent.
// A file to be read must be there: no command makes one. Says so when it is not.
bool fileMissing(const QString& file, Io& io);

// Loads file into config over "Yeni", as "Aç" reads it but without writing into it: a missing file is a
// usage error, a file that does not read prints its error (and where) and gives errorStatus.
std::optional<int> loadFile(const QString& file, const QString& defaultPassword, Io& io,
                            Configuration& config, ReadReport& report, int errorStatus);

// Loads o.file to be sent: a file filled with defaults is refused unless --allow-defaults, a file saved
// from an incomplete read unless --allow-incomplete. asBase: the file stands for what the unit holds (the
// parameters it lacks will be sent, said in a warning). *out (when given) gets what the reading met.
std::optional<int> loadForWrite(const TransferOptions& o, const QString& defaultPassword, Io& io,
                                Configuration& config, bool asBase = false, ReadReport* out = nullptr);
// The lines that list every value the unit will not get as the file holds it.
QStringList changeLines(const QList<ValueChange>& changes, const Configuration& config);

} // namespace zn::ctl
