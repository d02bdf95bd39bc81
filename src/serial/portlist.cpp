/*
 * Builds the port list from sysfs's terminal folders: an entry needs a device folder and a driver
 * link, and one whose driver name contains "serial8250" must also pass the probe. The names are
 * sorted with naturalLess before they are returned, so two listings of the same ports compare
 * equal.
 */
#include "portlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zn {

bool uartPresent(const QString& devicePath) {
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming this program's controlling terminal.
    const int fd =
        ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool known = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return known;
}

QStringList serialPorts(const QString& sysRoot, const UartProbe& probe) {
    const QDir classDir(sysRoot + QStringLiteral("/class/tty"));
    QStringList ports;
    for (const QString& name : classDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Virtual terminals, consoles and pseudo-terminals have no device behind them.
        const QString device = classDir.filePath(name + QStringLiteral("/device"));
        const QFileInfo driver(device + QStringLiteral("/driver"));
        if (!QFileInfo(device).isDir() || !driver.isSymLink()) continue;
        const QString driverName = QFileInfo(driver.symLinkTarget()).fileName();
        // The probe gets a path under "/dev/" whatever sysRoot is, so a listing from another root
        // needs a probe of its own.
        if (driverName.contains(QLatin1String("serial8250")) && !probe(QStringLiteral("/dev/") + name))
            continue;
        ports << name;
    }
    std::sort(ports.begin(), ports.end(), naturalLess);
    return ports;
}

bool naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare the runs as numbers without converting: drop leading zeros, then length, then digits.
            QStringView na = QStringView(a).mid(i, ei - i), nb = QStringView(b).mid(j, ej - j);
            // One digit is always left, so "00" becomes "0" and equals it.
            while (na.size() > 1 && na.front() == u'0')
                na = na.mid(1);
            while (nb.size() > 1 && nb.front() == u'0')
                nb = nb.mid(1);
            // Without leading zeros the longer run is the larger number: for "ttyS2" and "ttyS10"
            // the sizes are 1 and 2, so ttyS2 comes first. No run is too long for this.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (const int c = na.compare(nb); c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with nothing left goes first: "ttyS" before
    // "ttyS0".
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b; // equal under these rules ("tty01" and "tty1"): keep a strict, stable order
}

} // namespace zn
