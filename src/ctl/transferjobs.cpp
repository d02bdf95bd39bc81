/*
 * Carries settings between files and the unit over an open port and turns the way each run ended
 * into an exit status and a last line. The jobs that talk to the unit set a NoAnswerGuard on the
 * exchange, run readAll or writeAll, then ask stopOf why the run stopped before they look at the
 * counts in the result. A template write chains the others: readUnitJob or a base gives the
 * starting values, the comparison picks the parameters, and writeJob sends them. An interrupt
 * reaches a job by two ways that must agree, the flags Run points to and the cancel flag of the
 * exchange, both set by handleInterrupts.
 */
#include "ctl/transferjobs.h"

#include "app/signalpipe.h"
#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/parammap.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "text/namefirst.h"
#include "transfer/backup.h"
#include "transfer/sequences.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <unistd.h>

namespace zn::ctl {
namespace {

// The title with the count, then the first lines named, the rest counted.
void listLines(CtlHost& host, const QString& title, const QStringList& lines) {
    // Callers pass their list without testing it, so a run with nothing to report must not print a
    // title with a zero count.
    if (lines.isEmpty()) return;
    host.say(QStringLiteral("%1 (%2):").arg(title).arg(lines.size()));
    const QStringList said = nameFirstCountRest(
        lines, [](const QString& line) { return QStringLiteral("  ") + line; },
        [](qsizetype rest) { return QStringLiteral("  … ve %1 parametre daha").arg(rest); });
    for (const QString& line : said)
        host.say(line);
}

// Takes config because a table cell is named by the id of its row, which only the configuration
// knows.
void listItems(CtlHost& host, const QString& title, const QList<TransferItem>& items,
               const Configuration& config) {
    QStringList lines;
    for (const TransferItem& item : items)
        lines << itemName(item, config);
    listLines(host, title, lines);
}

// How a run that did not go through ended, for its last line; empty when it went through.
enum class Stop { None, Interrupted, NoAnswer, PortLost, Cancelled };
// The tests go from the most exact cause to the least. A run that was given up on and also
// interrupted is reported as unanswered, and the bare cancel flag counts only when neither of
// those explains it.
Stop stopOf(const Run& run, const NoAnswerGuard& guard) {
    if (guard.gaveUp()) return Stop::NoAnswer;
    // interrupted may be null, for a run that no signal can stop; it is then passed over.
    if (run.interrupted && *run.interrupted) return Stop::Interrupted;
    if (!run.device.exchange().Iptal()) return Stop::None;
    // The cancel flag alone does not tell who set it. With the port still open it was a cancel;
    // with the port closed the link was lost.
    return run.host.PortAcik() ? Stop::Cancelled : Stop::PortLost;
}

// The run's messages stop (the last line says why) and the run is stopped.
NoAnswerGuard::ShouldStop stopOnNoAnswer(const Run& run) {
    // The lambda keeps a reference to run, so the Run must outlive the guard that holds it. The
    // jobs here meet that by making the guard a local while run belongs to their caller.
    return [&run](int) {
        run.host.stopping();
        return true;
    };
}

// Also called with Stop::None, when the transfer reports itself cancelled but stopOf finds no
// cause; the general text at the end serves that case.
QString stopReason(Stop s, const Run& run) {
    const int giveUpAfter = run.giveUpAfter;
    switch (s) {
    case Stop::NoAnswer:
        return QStringLiteral(
                   "Cihaz yanıt vermiyor: art arda %1 komuta cihazın yanıtı ([OK] ya da [HATA]) "
                   "gelmedi, işlem durduruldu (port yanlış, hız yanlış ya da cihaz kapalı olabilir)")
            .arg(giveUpAfter);
    case Stop::Interrupted:
        // The signal that asked for it: Ctrl+C unless the run was told which other one it was.
        if (run.interruptedBy && *run.interruptedBy == SIGHUP) return QStringLiteral("İptal edildi (SIGHUP)");
        if (run.interruptedBy && *run.interruptedBy == SIGTERM)
            return QStringLiteral("İptal edildi (SIGTERM)");
        // Reached for SIGINT, and also when interruptedBy is null and the signal is not known.
        return QStringLiteral("İptal edildi (Ctrl+C)");
    case Stop::PortLost:
        return QStringLiteral("Bağlantı koptu, işlem yarıda kaldı");
    case Stop::Cancelled:
    case Stop::None:
        break;
    }
    return QStringLiteral("İptal edildi");
}

// Gives an empty string when no section has the setting; itemName then shows the bare parameter
// number.
QString lookupScalarKey(Setting s) {
    for (const ScalarSection& section : scalarSections())
        for (const ScalarKey& k : section.keys)
            if (k.setting == s) return QStringLiteral("[%1] %2").arg(section.name, k.key);
    return {};
}

// id is the row's id in the configuration, not its index. A key word w with id 3 in section s
// gives "[s] w3".
QString lookupCellKey(Table t, int field, int id) {
    for (const TableSection& section : tableSections()) {
        // A section of the right table without the field does not end the search, so the fields of
        // one table may be spread over several sections.
        if (section.table != t) continue;
        for (const TableKey& k : section.keys)
            if (k.field == field) return QStringLiteral("[%1] %2%3").arg(section.name, k.word).arg(id);
    }
    return {};
}

} // namespace

// Each branch also tests that its option is allowed here and has its value. When that fails the
// argument falls through to the branch for a leading "-", which refuses the command: "--verify" on
// a read and "--port" as the last argument both end there.
std::optional<TransferOptions> parseTransferOptions(const QStringList& args, bool writing) {
    TransferOptions o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--verbose") {
            o.verbose = true;
        } else if (a == u"--port" && hasValue) {
            o.port = args[++i];
        } else if (a == u"--phones" && hasValue) {
            const QString n = args[++i];
            if (n != u"6" && n != u"10") return std::nullopt;
            o.tenPhones = n == u"10";
        } else if (a == u"--give-up-after" && hasValue) {
            bool ok = false;
            // The ok flag has to be tested apart from the number: "abc" converts to 0, which is
            // itself a valid value and means never give up.
            o.giveUpAfter = args[++i].toInt(&ok);
            if (!ok || o.giveUpAfter < 0) return std::nullopt;
        } else if (a == u"--allow-defaults" && writing) {
            o.allowDefaults = true;
        } else if (a == u"--allow-incomplete" && writing) {
            o.allowIncomplete = true;
        } else if (a == u"--verify" && writing) {
            o.verify = true;
        } else if (a == u"--base" && writing && hasValue && o.base.isEmpty()) {
            // Taken only while base is empty, so a second --base is refused, as is a second
            // --template. A repeated --port or --phones replaces the earlier value instead.
            o.base = args[++i];
        } else if (a == u"--template" && writing && hasValue && o.templateFile.isEmpty()) {
            o.templateFile = args[++i];
        } else if (a.startsWith(u"-") || !o.file.isEmpty()) {
            // Refuses unknown options and a second file name alike.
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    // A template takes the place of the file: what it does not hold comes from the unit or the base.
    if (o.port.isEmpty() || o.file.isEmpty() == o.templateFile.isEmpty()) return std::nullopt;
    // Here the port is set and exactly one of file and templateFile is. A read cannot have set
    // templateFile, so it always has a file.
    return o;
}

// The handler keeps references to host, exchange and both flags, and the connection has no context
// object to end it early. They must therefore stay alive as long as pipe can deliver a signal;
// endNow is copied.
void handleInterrupts(SignalPipe& pipe, CtlHost& host, Exchange& exchange, bool& interrupted,
                      int& interruptedBy, std::function<void()> endNow) {
    QObject::connect(
        &pipe, &SignalPipe::received,
        [&host, &exchange, &interrupted, &interruptedBy, endNow](int signalNumber) {
            // Any second signal counts, whichever the first one was: SIGTERM after Ctrl+C ends the
            // program at once.
            if (interrupted) {
                endNow();
                return;
            }
            // stopOf looks at this flag before the cancel flag set below. Without it the run would
            // end as a plain cancel and the signal would not be named.
            interrupted = true;
            interruptedBy = signalNumber;
            host.stopping();
            // After SIGHUP the terminal is gone, so the hint to press Ctrl+C again is left out.
            host.say(signalNumber == SIGHUP
                         ? QStringLiteral("Terminal kapandı (SIGHUP): iptal ediliyor…")
                         : QStringLiteral("İptal ediliyor… (hemen çıkmak için Ctrl+C'ye yeniden basın)"));
            exchange.setIptal(true);
        });
}

// Only a final ".ini", in any case, is replaced: "unit.INI" gives "unit.hatali.ini", while
// "unit.cfg" keeps its ending and gives "unit.cfg.hatali.ini".
QString besideFile(const QString& file) {
    const bool ini = file.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive);
    return (ini ? file.chopped(4) : file) + QStringLiteral(".hatali.ini");
}

// Meant to be asked before a long read. The answer holds only for that moment, so readJob still
// handles a save that fails.
QString targetProblem(const QString& file) {
    const QFileInfo target(file);
    if (target.exists() && target.isDir()) return QStringLiteral("%1 bir klasör; dosya adı verin").arg(file);
    // The absolute path gives a bare name such as "unit.ini" a folder to check, the current one.
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("%1 klasörü yok").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir()) return QStringLiteral("%1 bir klasör değil").arg(folder.filePath());
    // A save writes a new file beside the old one and renames it: the folder must take new files.
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("%1 klasörüne yazılamıyor").arg(folder.filePath());
    // What the save itself would refuse (a FIFO or a device at the path), told before the read, not after.
    return checkSaveTarget(file).error();
}

QString itemName(const TransferItem& item, const Configuration& config) {
    QString key;
    // Setting::None and Table::Count stand for "not a setting" and "not a table cell", so an item
    // is tried as a setting, then as a cell, then as the information parameter.
    if (item.setting != Setting::None)
        key = lookupScalarKey(item.setting);
    else if (item.table != Table::Count)
        key = lookupCellKey(item.table, item.field, config.rowId(item.table, item.row));
    else if (item.parameter == kInfoParameter)
        key = QStringLiteral("(yalnızca günlükte gösterilir)");
    return key.isEmpty() ? QString::number(item.parameter)
                         : QStringLiteral("%1 %2").arg(item.parameter).arg(key);
}

// The mark holds only parameter numbers, so each is looked up among the items of a read to get
// back the setting or cell that itemName needs.
QStringList unreadNames(const IncompleteMark& mark, const Configuration& config) {
    const QList<TransferItem> items = readItems(config, true);
    const auto nameOf = [&](int parameter) {
        for (const TransferItem& item : items)
            if (item.parameter == parameter) return itemName(item, config);
        // A number that no item carries is still listed, as a bare number, rather than dropped
        // from the names.
        return QString::number(parameter);
    };
    return nameFirstCountRest(mark.unread, nameOf, [](qsizetype rest) {
        return QStringLiteral("… ve %1 parametre daha").arg(rest);
    });
}

QString keyPlace(const FileKeyRef& key) {
    QString place = QStringLiteral("[%1] %2").arg(key.section, key.key);
    // A line of 0 or less means the place in the file is not known: the result is then "[modbus]
    // baud" alone.
    if (key.line > 0) place += QStringLiteral(", satır %1").arg(key.line);
    return place;
}

void printReadError(QTextStream& err, const QString& error, const ReadReport& report, const QString& file) {
    printNotes(err, report, file);
    err << shown(error) << '\n';
    // Not each error has a place in the file; without one the second line is left out.
    if (report.stoppedAt) err << QStringLiteral("  yeri: ") << keyPlace(*report.stoppedAt) << '\n';
    err.flush();
}

// An empty file name, the default in printReadError, gives "Uyarı: NOTE" without a name and its
// colon.
void printNotes(QTextStream& err, const ReadReport& report, const QString& file) {
    for (const QString& note : report.notes)
        err << shown(file.isEmpty() ? QStringLiteral("Uyarı: ") + note
                                    : QStringLiteral("Uyarı: %1: %2").arg(file, note))
            << '\n';
    err.flush();
}

Outcome readJob(const Run& run, const QString& file) {
    Configuration config;
    // Made before readAll so that it watches the whole read, and kept until stopOf has asked it
    // whether it gave up.
    NoAnswerGuard guard(run.device.exchange(), run.giveUpAfter, stopOnNoAnswer(run));
    TransferContext ctx{config, run.device, run.host, run.tenPhones, run.defaultPassword};
    const ReadResult r = readAll(ctx);
    CtlHost& host = run.host;
    // Either sign is enough to leave, and this comes before the backup and the save, so a
    // half-filled config reaches neither.
    if (const Stop stop = stopOf(run, guard); stop != Stop::None || r.cancelled) {
        return {Failed, QStringLiteral("%1: %2 yazılmadı.").arg(stopReason(stop, run), file)};
    }
    // A complete read is also kept among the backups, first, so that it survives a target that cannot be
    // written after all (a full disk); a backup that fails never fails the read.
    BackupResult backup;
    if (r.failures == 0) {
        backup = saveBackup(config, run.backupFolder);
        if (!backup.ok()) host.say(backupWarning(backup));
    }
    const QString target = r.failures > 0 ? besideFile(file) : file;
    // The mark goes along with the settings. When a load reports such an incomplete read,
    // loadForWrite refuses the file unless --allow-incomplete is given.
    if (const Result<> saved = saveConfigurationFile(target, config, r.mark()); !saved) {
        host.say(saved.error());
        // The path is empty when no backup was made, as after a read with failures; there is then
        // nothing to point the user to.
        if (backup.ok() && !backup.path.isEmpty())
            host.say(QStringLiteral("Okunan ayarlar yedekte: %1").arg(backup.path));
        return {Failed, QStringLiteral("Okuma bitti ama sonuç %1 dosyasına kaydedilemedi.").arg(target)};
    }
    if (r.failures == 0) return {Ok, QStringLiteral("Okuma tamamlandı: %1 kaydedildi.").arg(file)};
    listItems(host, QStringLiteral("Okunamayan parametreler"), host.failedItems(), config);
    // The status is Failed although a file was saved, so a script does not take the partial result
    // for a full one. The count fills %1 first, then both paths go in by one call, so a "%3"
    // inside a path is not taken for a placeholder.
    return {Failed, QStringLiteral("Okuma bitti, %1 parametre okunamadı: sonuç %2 dosyasına kaydedildi, %3 "
                                   "değiştirilmedi.")
                        .arg(r.failures)
                        .arg(target, file)};
}

// The order of the checks below matters: stopped, store skipped, store failed, some parameters
// failed, then success. Each message relies on the earlier cases being ruled out.
Outcome writeJob(const Run& run, const Configuration& config, const QSet<int>* only, bool verify) {
    NoAnswerGuard guard(run.device.exchange(), run.giveUpAfter, stopOnNoAnswer(run));
    // config is const, while the context, which reads fill through the same type, needs one it
    // could change.
    Configuration sent = config; // the write only reads it
    TransferContext ctx{sent, run.device, run.host, run.tenPhones, run.defaultPassword};
    const WriteResult r = writeAll(ctx, WriteOptions{only, verify});
    CtlHost& host = run.host;
    // Comes before the check for a stop, so a write that broke off still names the parameters that
    // had failed by then.
    listItems(host, QStringLiteral("Yazılamayan parametreler"), host.failedItems(), config);
    if (const Stop stop = stopOf(run, guard); stop != Stop::None || r.cancelled) {
        return {Failed, QStringLiteral("%1: yazma yarıda kaldı, cihaz ayarları EEPROM'a kaydetmedi.")
                            .arg(stopReason(stop, run))};
    }
    if (r.storeSkipped) {
        QStringList lines;
        for (const Mismatch& m : r.mismatches)
            lines << QStringLiteral("%1: \"%2\" yazıldı, cihazda \"%3\"")
                         .arg(itemName(m.item, config), m.expected, m.found);
        listLines(host, QStringLiteral("Cihazda yazıldığı gibi olmayan değerler"), lines);
        return {Failed, QStringLiteral("Doğrulama başarısız: %1 değer cihazda yazıldığı gibi değil; ayarlar "
                                       "EEPROM'a kaydedilmedi, cihaz kayıtlı ayarlarını koruyor.")
                            .arg(r.mismatches.size())};
    }
    // Must come before the test of failures, whose message says that the unit stored the other
    // parameters.
    if (r.storeFailed)
        return {Failed, QStringLiteral(
                            "Yazma bitti ama cihaz ayarları EEPROM'a kaydedemedi (%1 parametre yazılamadı).")
                            .arg(r.failures)};
    if (r.failures > 0)
        return {Failed,
                QStringLiteral("Yazma bitti, %1 parametre yazılamadı; cihaz diğerlerini EEPROM'a kaydetti.")
                    .arg(r.failures)};
    // With 3 parameters written and verified the line reads "değişen 3 parametre cihaza yazıldı,
    // doğrulandı ve EEPROM'a kaydedildi".
    if (only)
        return {Ok, QStringLiteral("Yazma tamamlandı: değişen %1 parametre cihaza yazıldı%2 ve EEPROM'a "
                                   "kaydedildi.")
                        .arg(r.written)
                        .arg(r.verified ? QStringLiteral(", doğrulandı") : QString())};
    return {Ok, QStringLiteral("Yazma tamamlandı: ayarlar cihaza yazıldı%1 ve EEPROM'a kaydedildi.")
                    .arg(r.verified ? QStringLiteral(", doğrulandı") : QString())};
}

// Failures give PortError, not the Failed of readJob, so that diff can tell a unit that was not
// read from other results. config is fit for use only when nothing is returned.
std::optional<Outcome> readUnitJob(const Run& run, Configuration& config, const QString& notDone) {
    NoAnswerGuard guard(run.device.exchange(), run.giveUpAfter, stopOnNoAnswer(run));
    TransferContext ctx{config, run.device, run.host, run.tenPhones, run.defaultPassword};
    const ReadResult r = readAll(ctx);
    if (const Stop stop = stopOf(run, guard); stop != Stop::None || r.cancelled)
        return Outcome{PortError,
                       QStringLiteral("%1: cihaz okunamadı, %2.").arg(stopReason(stop, run), notDone)};
    // One unread parameter is enough to reject the read: its value in config is not the unit's,
    // and a comparison would report it as if it were.
    if (r.failures > 0) {
        listItems(run.host, QStringLiteral("Okunamayan parametreler"), run.host.failedItems(), config);
        return Outcome{PortError,
                       QStringLiteral("%1 parametre okunamadı: cihaz %2.").arg(r.failures).arg(notDone)};
    }
    // A backup that cannot be saved is only told to the user; the read still counts as done.
    if (const BackupResult b = saveBackup(config, run.backupFolder); !b.ok()) run.host.say(backupWarning(b));
    return std::nullopt;
}

Outcome templateWriteJob(const Run& run, const SiteTemplate& t, const Configuration* base, bool verify) {
    Configuration unit;
    // With a base the unit is not read at all, so the differences are only as right as the base: a
    // value changed in the unit since then goes unnoticed.
    if (base) {
        unit = *base;
    } else if (auto failed = readUnitJob(run, unit, QStringLiteral("şablon yazılmadı"))) {
        return *failed;
    }
    // unit stays as it was read, since the comparison needs the values from before and after the
    // template.
    Configuration after = unit;
    applyTemplate(t, after);
    const QList<Difference> differences = compareConfigurations(unit, after, {run.tenPhones, true});
    // Leaving here means no write and no EEPROM store for a unit that already matches.
    if (differences.isEmpty())
        return {Ok, QStringLiteral("Cihaz şablonun değerlerini zaten tutuyor: bir şey yazılmadı.")};
    run.host.say(QStringLiteral("Yazılacak farklar (%1):").arg(differences.size()));
    for (const QString& line : differenceLines(differences))
        run.host.say(QStringLiteral("  ") + line);
    const QSet<int> only = parametersOf(differences);
    QList<ValueChange> changes = changesOnTheWay(after, run.tenPhones);
    // changesOnTheWay looks at the whole configuration, but only the differing parameters are
    // sent. If 822 alone differs, a change to any other parameter is dropped from the warning.
    changes.removeIf([&](const ValueChange& c) { return !only.contains(c.item.parameter); });
    for (const QString& line : changeLines(changes, after))
        run.host.say(line);
    // only lives in this function, which is enough because writeJob finishes with it before
    // returning.
    return writeJob(run, after, &only, verify);
}

QStringList templateProblemLines(const QString& file, const SiteTemplate& t) {
    QStringList lines;
    // An empty list is the sign that the template may be used.
    if (t.isValid()) return lines;
    lines << QStringLiteral(
                 "%1 şablon olarak kullanılamaz: %2 anahtar reddedildi, cihaza bir şey gönderilmedi.")
                 .arg(shown(file))
                 .arg(t.problems.size());
    for (const QString& line : problemLines(t))
        lines << QStringLiteral("  ") + line;
    return lines;
}

QStringList differenceLines(const QList<Difference>& differences) {
    QStringList lines;
    for (const Difference& d : differences)
        lines << shown(differenceLine(d));
    return lines;
}

// Prints the message itself, so a caller only has to return its status. A folder at the path
// counts as existing and is left for the load to deal with.
bool fileMissing(const QString& file, Io& io) {
    if (QFileInfo::exists(file)) return false;
    io.err << QStringLiteral("Dosya yok: %1").arg(file) << '\n';
    io.err.flush();
    return true;
}

std::optional<int> loadFile(const QString& file, const QString& defaultPassword, Io& io,
                            Configuration& config, ReadReport& report, int errorStatus) {
    if (fileMissing(file, io)) return Usage;
    // Runs after the check for a missing file, which thus leaves config untouched, and before the
    // load, so that keys absent from the file already have a value.
    Yeni(config, defaultPassword);
    if (const Result<> loaded = loadConfigurationFile(file, config, defaultPassword, &report); !loaded) {
        printReadError(io.err, loaded.error(), report, file);
        return errorStatus;
    }
    printNotes(io.err, report, file);
    return std::nullopt;
}

std::optional<int> loadForWrite(const TransferOptions& o, const QString& defaultPassword, Io& io,
                                Configuration& config, bool asBase, ReadReport* out) {
    ReadReport report;
    if (const auto bad = loadFile(o.file, defaultPassword, io, config, report, Failed)) return bad;
    // Copied before the refusals below, so the caller has the report even when the file may not be
    // sent; a file that does not load leaves *out alone.
    if (out) *out = report;
    if (report.incomplete && asBase) {
        // What the unit holds of the parameters the base lacks is not known: they are sent as well.
        io.err << shown(
                      QStringLiteral("Uyarı: %1 eksik bir okumadan kaydedilmiş (%2); okunamayan %3 parametre "
                                     "de yazılacak.")
                          .arg(o.file, incompleteHeadline(*report.incomplete))
                          .arg(report.incomplete->unread.size()))
               << '\n';
    } else if (report.incomplete) {
        const QStringList named = unreadNames(*report.incomplete, config);
        if (!o.allowIncomplete) {
            io.err << shown(
                          QStringLiteral("%1 eksik bir okumadan kaydedilmiş (%2): okunamayan ayarlar dosyada "
                                         "cihazdakiler değil. Cihaza bir şey gönderilmedi; yine de yazmak "
                                         "için --allow-incomplete verin.")
                              .arg(o.file, incompleteHeadline(*report.incomplete)))
                   << '\n';
            for (const QString& line : named)
                io.err << QStringLiteral("  ") << shown(line) << '\n';
            io.err.flush();
            return Failed;
        }
        io.err << shown(QStringLiteral("Uyarı: %1 eksik bir okumadan kaydedilmiş (%2); okunamayan ayarların "
                                       "dosyadaki değerleri yazılacak.")
                            .arg(o.file, incompleteHeadline(*report.incomplete)))
               << '\n';
    }
    // Separate from the check for an incomplete read, and made for a base too. A file that is both
    // incomplete and short of keys needs both --allow-incomplete and --allow-defaults.
    if (!report.filled.isEmpty()) {
        const QString first = keyPlace(report.filled.front());
        if (!o.allowDefaults) {
            io.err << QStringLiteral(
                          "%1 tam bir yapılandırma değil: %2 anahtar eksik ya da boş, ilki %3. Cihaza "
                          "bir şey gönderilmedi; varsayılanlarla yazmak için --allow-defaults verin.")
                          .arg(o.file)
                          .arg(report.filled.size())
                          .arg(first)
                   << '\n';
            io.err.flush();
            return Failed;
        }
        io.err << QStringLiteral(
                      "Uyarı: %1 anahtar eksik ya da boş (ilki %2); varsayılan değerleri yazılacak.")
                      .arg(report.filled.size())
                      .arg(first)
               << '\n';
    }
    // Nothing returned means the file may be sent, though warnings may have been printed on the
    // way.
    return std::nullopt;
}

QStringList changeLines(const QList<ValueChange>& changes, const Configuration& config) {
    QStringList lines;
    if (changes.isEmpty()) return lines;
    // Lists each change, with no cut after the first few as listLines makes, so the count in the
    // title matches the lines below it.
    lines << QStringLiteral("Cihaza dosyadaki gibi ulaşmayacak değerler (%1):").arg(changes.size());
    for (const ValueChange& c : changes)
        lines << QStringLiteral("  %1: %2").arg(itemName(c.item, config), describeChange(c));
    for (QString& line : lines)
        line = shown(line);
    return lines;
}

} // namespace zn::ctl
