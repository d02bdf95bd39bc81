#pragma once
// The configuration file: every setting and table cell under its section and key, in a fixed order.
#include "config/configuration.h"
#include "config/filekeys.h"
#include "configfile/incompletemark.h"
#include "configfile/inifile.h"
#include "text/result.h"

#include <QStringList>

#include <optional>

namespace zn {

// A key of the configuration file as the reader names it, and the line of the file that holds it (from 1;
// 0 when the file has no such line).
struct FileKeyRef {
    QString section;
    QString key;
    int line = 0;
};

// What a reading met, for callers that say more than the error text: the keys that took a value they did
// not hold, their default (missing keys, and empty keys whose default is not empty), in reading order; and
// the key whose value stopped the reading. Lines count in the file as it stands after the reading.
// notes: what the reading changed or lost without the file saying so (a NUL byte, UTF-8 without its mark,
// lines ending in CR alone, a value cut at 2,047 characters), one line each, worded for the user.
struct ReadReport {
    QList<FileKeyRef> filled;
    std::optional<FileKeyRef> stoppedAt;
    QStringList notes;
    // The file's mark of a read that did not give every parameter, when it carries one.
    std::optional<IncompleteMark> incomplete;
};

// What reading ini's bytes changed or lost ("3. satırda NUL karakteri atlandı", "dosya UTF-8 görünüyor ama
// BOM yok", "satır sonları yalnız CR: dosya boş okundu"), one line each.
QStringList readingNotes(const IniFile& ini);

// Writes every key of config into ini, in order, each value in its form; reals with decimalSeparator.
// Returns false, and stops, at the first value the file's encoding cannot carry.
[[nodiscard]] bool writeConfiguration(const Configuration& config, IniFile& ini, QChar decimalSeparator);

// The same for the named sections only (names as the file writes them, lower case), in file order.
[[nodiscard]] bool writeSections(const Configuration& config, IniFile& ini, QChar decimalSeparator,
                                 const QStringList& sections);

// Reads every key of ini into config (which holds the values of Yeni), in order. A missing or empty key
// takes its default, which is written into ini. Stops at the first value that does not convert and fails
// with its error text; the keys read before it keep what was read for them. *report (when given) tells
// which keys took their default and where the reading stopped.
Result<> readConfiguration(IniFile& ini, Configuration& config, const QString& defaultPassword,
                           ReadReport* report = nullptr);

// "Kaydet": writes config into the file at path, keeping the file's other lines; atomic. The file carries
// incomplete as its mark (see incompletemark.h); without one, a mark it had is removed.
Result<> saveConfigurationFile(const QString& path, const Configuration& config,
                               const std::optional<IncompleteMark>& incomplete = std::nullopt);

// "Aç" after its reset: reads the file at path into config. Defaults taken for missing or empty keys are
// written back into the file, also when the reading stops at a bad value. When they cannot be written,
// config holds what the keys before the first missing one gave, and it fails with "Unable to write to
// <path>".
Result<> openConfigurationFile(const QString& path, Configuration& config, const QString& defaultPassword,
                               ReadReport* report = nullptr);
// The same for a file already loaded into ini (loadIni), so that a file refused before any reading is
// known before the configuration is touched.
Result<> openConfigurationFile(const QString& path, IniFile& ini, Configuration& config,
                               const QString& defaultPassword, ReadReport* report = nullptr);

// Reads the file at path into config as "Aç" does, but never changes the file: the defaults of missing or
// empty keys stay in memory. For a file that is only looked at or sent to the unit.
Result<> loadConfigurationFile(const QString& path, Configuration& config, const QString& defaultPassword,
                               ReadReport* report = nullptr);

} // namespace zn
