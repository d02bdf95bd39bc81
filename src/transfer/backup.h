#pragma once
// Automatic backups: every complete read of a unit is also kept as a configuration file in the user's data
// folder, named by the device name and the time, so that what a unit held before it was changed can always
// be found again. Only the newest ones are kept.
#include "config/configuration.h"

#include <QDateTime>
#include <QString>

namespace zn {

inline constexpr int kBackupsKept = 200;

// <user data folder>/zn580/backups: shared by the window and zn580ctl.
QString defaultBackupFolder();

struct BackupResult {
    QString path;  // the file written, when it was
    QString error; // why no backup was written; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Saves config into folder (defaultBackupFolder() when empty) as "<device name>_<yyyyMMdd-HHmmss>.ini",
// made unique when that name is taken, then removes the oldest backups beyond `kept`. Never throws; a
// failure is only reported.
BackupResult saveBackup(const Configuration& config, const QString& folder = {},
                        const QDateTime& when = QDateTime::currentDateTime(), int kept = kBackupsKept);

// The warning a read gives when its backup could not be written.
QString backupWarning(const BackupResult& r);

} // namespace zn
