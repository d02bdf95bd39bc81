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

// Who may open a device, as the advice about a missing permission needs it.
struct PortAccess {
    QString group;               // the device file's group by name ("dialout"), or its number
    bool groupIsRoot = false;    // group 0: joining it would give a user root's files, and is no advice
    bool groupReadWrite = false; // the group may read and write the device
    // The USB adapter behind the port, from sysfs ("0403", "6001"); empty when it is no USB device.
    QString vendorId, productId;
    // Whether a user may get the device by joining its group: a group other than root that may read and
    // write it.
    bool joinable() const { return !groupIsRoot && groupReadWrite && !group.isEmpty(); }
};

// The owner group and mode of devicePath and the vendor and product id of its USB adapter, read under
// sysRoot (normally "/sys") through class/tty/<the device's name>/device.
PortAccess portAccess(const QString& devicePath, const QString& sysRoot = QStringLiteral("/sys"));

// The lines about a missing permission: join the group when it is one a user may join; otherwise the device
// is open to root only, and a udev rule for the adapter that gives it to "dialout" (with its vendor and
// product id when known) and membership of that group are the usual fix.
QStringList permissionHint(const QString& devicePath, const PortAccess& access);

// The lines under the error for devicePath (a full path, "/dev/ttyUSB0"), given the system's error number
// of the failed opening (0 when unknown: what the file system shows then decides) and the machine's serial
// ports as "Refresh" lists them; a network port's name gets networkPortHint. Empty when there is nothing
// to add.
QString portErrorHint(const QString& devicePath, int error, const QStringList& ports,
                      const QString& sysRoot = QStringLiteral("/sys"));

// The lines under the error of a network port ("tcp://...", "rfc2217://...") that would not open, given the
// error's code (a system error number or a neterr code): is the server running, is the port right, is a
// firewall in the way, does the server speak RFC 2217.
QString networkPortHint(const QString& name, int error);

// The error text with the hint under it, separated by an empty line.
QString withPortHint(const QString& message, const QString& devicePath, int error, const QStringList& ports);

} // namespace zn
