#pragma once
// Automatic backups: every complete read of a unit is also kept as a configuration file in the user's data
// folder, named by the device name and the time, so that what a unit held before it was changed can always
// be found again. Only the newest ones are kept.
//
// A backup carries two marks that this program wrote it: its name starts with "zn580_" and its first line
// is kBackupMark (before any section, where the reading of a configuration never looks). Pruning removes
// only files that carry both, or that were written by the versions before the marks (the old name form,
// a regular file that starts as a new configuration file does); never the backup just written, never a
// link, nothing in a backups folder that is itself a link, and a file dated later than the new backup is
// neither counted nor removed (a clock set wrong, or a name made to look new, cannot push ours out).
#include "config/configuration.h"

#include <QDateTime>
#include <QString>

namespace zn {

inline constexpr int kBackupsKept = 200;

// The first line of every backup.
inline constexpr char kBackupMark[] = "; zn580 otomatik yedek\r\n";

// Whether head, the first bytes of a file, starts with the mark of a backup of this program, or (legacy)
// as a configuration file of the versions before the mark starts.
enum class BackupKind { None, Marked, Legacy };
BackupKind backupKindOf(QByteArrayView head);

// <user data folder>/zn580/backups ($XDG_DATA_HOME, by default ~/.local/share; see userDataHome): shared by
// the window and zn580ctl. Empty when the user has no home: no backup is saved then, and saveBackup says so.
QString defaultBackupFolder();

struct BackupResult {
    QString path;  // the file written, when it was
    QString error; // why no backup was written; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Saves config into folder (defaultBackupFolder() when empty) as "zn580_<device name>_<yyyyMMdd-HHmmss>.ini",
// made unique when that name is taken, then removes the oldest backups beyond `kept` (see above). Never
// throws; a failure is only reported.
BackupResult saveBackup(const Configuration& config, const QString& folder = {},
                        const QDateTime& when = QDateTime::currentDateTime(), int kept = kBackupsKept);

// The warning a read gives when its backup could not be written.
QString backupWarning(const BackupResult& r);

} // namespace zn
