#pragma once
// "Aç" and "Kaydet" once the file has been chosen: the configuration file moved with the status texts and
// progress that both commands show, free of widgets. The window asks for the file; zn580ctl names it.
#include "config/configuration.h"
#include "configfile/configfile.h"
#include "configfile/inifile.h"
#include "transfer/host.h"

namespace zn {

// The first steps of both commands: progress 0 of 100 and an empty status text.
void beginFileCommand(TransferHost& host, TerminalLog& log);

// Status texts, marked for translation and shown in the user's language (toString()); the QStrings are their
// Turkish sources.
inline constexpr Text kOpenDoneText = QT_TRANSLATE_NOOP("zn580", "Dosya açıldı.");
inline constexpr Text kSaveDoneText = QT_TRANSLATE_NOOP("zn580", "Kaydedildi.");
inline const QString kOpenDone = kOpenDoneText.source();
inline const QString kSaveDone = kSaveDoneText.source();

// The status text of a file command that an error ended: "Dosya açılamadı: <the error's first line>".
QString openFailedStatus(const QString& error);
QString saveFailedStatus(const QString& error);

// "Aç" of the file at path, already loaded into ini (a file that cannot be loaded is refused before the
// configuration is touched): resets the configuration ("Yeni"), then reads the file into it. Keys that were
// missing or empty are written back into the file with their defaults. Fails with the error that stopped
// the reading; either way the status line says how it ended (the progress stays at 0 after
// an error). *report (when given) gets what the reading met: the keys filled with defaults, what it
// changed or lost without the file saying so, the file's mark of an incomplete read.
Result<> runOpen(Configuration& config, const QString& path, IniFile& ini, const QString& defaultPassword,
                 TransferHost& host, TerminalLog& log, ReadReport* report = nullptr);

// "Kaydet": writes the configuration into the file at path, keeping the file's other lines. Fails with the
// error that stopped the save; either way the status line says how it ended. The file carries mark when
// the configuration is an incomplete read's.
Result<> runSave(const Configuration& config, const QString& path, TransferHost& host, TerminalLog& log,
                 const std::optional<IncompleteMark>& mark = std::nullopt);

} // namespace zn
