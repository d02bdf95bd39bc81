#pragma once
// What a technician can do about a port that would not open. The error box keeps the serial component's own
// first line ("TCOMPORT : cannot open ..."); these lines, in Turkish, go under it: whether the device is
// there at all (and which serial ports are), whether the user lacks the permission (and how to get it),
// whether another program holds the port (and which one, when it can be seen).
#include <QString>
#include <QStringList>

namespace zn {

// The programs (as "name (pid N)") that have devicePath open, found through procRoot/<pid>/fd; only the
// processes this user may look into are seen.
QStringList portHolders(const QString& devicePath, const QString& procRoot = QStringLiteral("/proc"));

// The lines under the error for devicePath (a full path, "/dev/ttyUSB0"), given the system's error number
// of the failed opening (0 when unknown: what the file system shows then decides) and the machine's serial
// ports as "Refresh" lists them. Empty when there is nothing to add.
QString portErrorHint(const QString& devicePath, int error, const QStringList& ports);

// The error text with the hint under it, separated by an empty line.
QString withPortHint(const QString& message, const QString& devicePath, int error, const QStringList& ports);

} // namespace zn
