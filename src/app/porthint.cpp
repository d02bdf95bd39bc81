/*
 * Turns the failure to open a port into Turkish lines of advice. withPortHint asks portErrorHint,
 * which hands network names to networkPortHint and sorts local devices by the error number
 * together with what the file system shows. A missing permission goes through portAccess and
 * permissionHint, a busy port through portHolders. No state is kept: each call looks at the
 * device, /proc and sysfs anew, so the advice describes the moment of the call, which may be later
 * than the failed opening.
 */
#include "app/porthint.h"

#include "serial/netlink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

// A sysfs attribute's one line ("0403"), empty when there is none.
QString attribute(const QString& path) {
    // Reads at most 64 bytes and trims the newline that sysfs puts after the value. A file that
    // cannot be opened gives the same empty text as an empty one, and plainWord refuses both.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.read(64)).trimmed();
}

// One line of a udev rule's value: only the characters an id or a kernel name has.
bool plainWord(const QString& s) {
    // These words end up between the quotes of a udev rule, so a quote, a space or a comma must
    // not get through. isLetterOrNumber alone would accept any script's letters, hence the ASCII
    // bound, and all_of is true for an empty text, hence the first test. "0403" and "ttyUSB0"
    // pass, "usb-port" does not.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(),
                                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; });
}

QString portsLine(const QStringList& ports) {
    if (ports.isEmpty())
        return QCoreApplication::translate(
            "zn580", "Bu bilgisayarda hiç seri port bulunamadı: USB dönüştürücünün takılı olduğunu "
                     "denetleyin, sonra \"Refresh\".");
    return QCoreApplication::translate("zn580", "Bu bilgisayardaki seri portlar: %1")
        .arg(ports.join(QStringLiteral(", ")));
}

} // namespace

QStringList portHolders(const QString& devicePath, const QString& procRoot) {
    // Links are followed so that a name such as /dev/serial/by-id/... is compared as the real
    // device, which is what the descriptor links in /proc point to. A path that does not exist
    // gives an empty text and so no holders.
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.isEmpty()) return {};
    QStringList holders;
    const QDir proc(procRoot);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        // /proc also has folders that are no process, such as "sys"; only a name that is a whole
        // number is taken for a pid.
        pid.toInt(&isPid);
        if (!isPid) continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // System is needed because Qt does not count a link to a device as a plain file. The fd
        // folder of a process the user may not look into lists as empty, so that process is passed
        // over without an error.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != target) continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            QString name =
                comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
            // The process may end between the two looks at its folder, or give no name; the pid is
            // still worth showing.
            if (name.isEmpty()) name = QStringLiteral("?");
            holders << QStringLiteral("%1 (pid %2)").arg(name, pid);
            // One matching descriptor is enough: a process that has the device open twice is
            // listed once.
            break;
        }
    }
    return holders;
}

PortAccess portAccess(const QString& devicePath, const QString& sysRoot) {
    // A device that cannot be looked at is taken for what Debian makes of a serial port: root:dialout, 0660.
    PortAccess access{QStringLiteral("dialout"), false, true, {}, {}};
    struct stat st {};
    // stat follows links, so the group and mode are those of the device itself. When it fails, the
    // values set above stand.
    if (::stat(QFile::encodeName(devicePath).constData(), &st) == 0) {
        // getgrgid gives null for a group without a name, and then the number serves: group 1234
        // becomes "1234". Its result lies in storage that the next call may overwrite, so the name
        // is copied out at once.
        const group* g = ::getgrgid(st.st_gid);
        access.group =
            g && g->gr_name && *g->gr_name ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
        access.groupIsRoot = st.st_gid == 0;
        // Both bits have to be set: mode 0660 gives true, 0640 gives false because the group could
        // not write.
        access.groupReadWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    }
    // The USB device is the nearest folder above the terminal's device that has the ids (the terminal's
    // device is the adapter's port or interface).
    const QString name = QFileInfo(QFileInfo(devicePath).canonicalFilePath()).fileName();
    // Resolving the "device" link gives the folder's real place in the device tree, where going up
    // one folder means going up to the parent device. It is empty for a terminal that has no such
    // link, and the loop below is then skipped.
    QString dir = QFileInfo(sysRoot + QStringLiteral("/class/tty/") + name + QStringLiteral("/device"))
                      .canonicalFilePath();
    const QString top = QFileInfo(sysRoot).canonicalFilePath();
    // For a USB adapter the walk may go from .../1-2/1-2:1.0/ttyUSB0 through 1-2:1.0 to 1-2, where
    // the ids are found on the third pass. It ends at sysRoot or after eight folders, leaving both
    // ids empty.
    for (int up = 0; !name.isEmpty() && !dir.isEmpty() && dir != top && up < 8; ++up) {
        const QString vendor = attribute(dir + QStringLiteral("/idVendor"));
        const QString product = attribute(dir + QStringLiteral("/idProduct"));
        // The two ids are stored together or not at all, so permissionHint needs to test only
        // vendorId.
        if (plainWord(vendor) && plainWord(product)) {
            access.vendorId = vendor;
            access.productId = product;
            break;
        }
        dir = QFileInfo(dir).absolutePath();
    }
    return access;
}

QStringList permissionHint(const QString& devicePath, const PortAccess& access) {
    if (access.joinable())
        return {
            QCoreApplication::translate(
                "zn580", "Bu portu kullanma izniniz yok: %1 \"%2\" grubunun, siz bu grupta değilsiniz.")
                .arg(devicePath, access.group),
            QCoreApplication::translate("zn580", "Kendinizi gruba ekleyin: sudo adduser $USER %1")
                .arg(access.group),
            QCoreApplication::translate(
                "zn580", "sonra oturumu kapatıp yeniden açın (grup üyeliği yeni oturumda geçerli olur).")};
    // Joining root's group would not even open a device of mode 0600, and would give the user much more
    // than a port: the device is to be given to "dialout" instead.
    const QString name = QFileInfo(devicePath).fileName();
    // The ids match the adapter under whatever ttyUSB number it gets; the kernel name is used only
    // without them. With "0403" and "6001" the rule's middle part is ATTRS{idVendor}=="0403",
    // ATTRS{idProduct}=="6001". A name that plainWord refuses is replaced by the pattern ttyUSB*.
    const QString match =
        !access.vendorId.isEmpty()
            ? QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\"")
                  .arg(access.vendorId, access.productId)
            : QStringLiteral("KERNEL==\"%1\"").arg(plainWord(name) ? name : QStringLiteral("ttyUSB*"));
    // The rule only hands the device to the group, so the lines after it also tell the user to
    // join that group. The rule itself is kept out of translation because it has to be typed
    // exactly as it stands.
    return {QCoreApplication::translate("zn580", "Bu portu kullanma izniniz yok: %1 yalnızca root'a açık.")
                .arg(devicePath),
            QCoreApplication::translate(
                "zn580", "Olağan çözüm, dönüştürücüyü bir udev kuralıyla \"dialout\" grubuna vermektir; "
                         "/etc/udev/rules.d/99-zn580.rules dosyasına şu satırı yazın:"),
            QStringLiteral("SUBSYSTEM==\"tty\", %1, GROUP=\"dialout\", MODE=\"0660\"").arg(match),
            QCoreApplication::translate(
                "zn580",
                "sonra sudo udevadm control --reload, dönüştürücüyü çıkarıp yeniden takın; kendinizi "
                "gruba ekleyin: sudo adduser $USER dialout"),
            QCoreApplication::translate(
                "zn580", "sonra oturumu kapatıp yeniden açın (grup üyeliği yeni oturumda geçerli olur).")};
}

QString networkPortHint(const QString& name, int error) {
    const auto p = parseNetworkPort(name);
    // A name that does not parse is shown as it was given.
    const QString where =
        p ? QCoreApplication::translate("zn580", "%1 adresinin %2 portu").arg(p->host).arg(p->port) : name;
    QStringList lines;
    // System error numbers and neterr codes share this one switch, so their values must stay
    // distinct. Two equal case labels would not compile, but a neterr code equal to an unlisted
    // system error would give that error the wrong advice.
    switch (error) {
    case neterr::BadName:
        lines << QCoreApplication::translate(
            "zn580", "Ağ portu tcp://ADRES:PORT ya da rfc2217://ADRES:PORT diye yazılır "
                     "(tcp://192.168.1.50:3333, rfc2217://saha-pc:3334; IPv6: tcp://[::1]:3333).");
        break;
    case neterr::NameNotResolved:
        lines << QCoreApplication::translate(
            "zn580", "Ad bir adrese çözülemedi: adı denetleyin ya da IP adresini yazın; bu bilgisayarın "
                     "ağ bağlantısı ve DNS ayarı çalışıyor mu?");
        break;
    case ECONNREFUSED:
        lines << QCoreApplication::translate("zn580",
                                             "%1 bağlantıyı reddetti: orada dinleyen bir sunucu yok.")
                     .arg(where)
              << QCoreApplication::translate(
                     "zn580", "ser2net (ya da dönüştürücü) çalışıyor mu, port numarası doğru mu? Dönüştürücü "
                              "bir seferde tek bağlantı alıyorsa başka bir program bağlı olabilir.");
        break;
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
        lines << QCoreApplication::translate("zn580", "%1 yanıt vermedi.").arg(where)
              << QCoreApplication::translate(
                     "zn580",
                     "Adres doğru mu, dönüştürücü ya da sunucu açık ve ağa bağlı mı? Aradaki bir güvenlik "
                     "duvarı bu portu engelliyor olabilir; bu bilgisayarın ağ bağlantısını da "
                     "denetleyin.");
        break;
    case neterr::NoComPort:
        lines << QCoreApplication::translate(
            "zn580", "Sunucu RFC 2217 konuşmuyor: dönüştürücü ham TCP (raw) kipindeyse tcp:// ile "
                     "bağlanın, ya da sunucuda RFC 2217'yi açın (ser2net: accepter: "
                     "telnet(rfc2217),tcp,PORT).");
        break;
    case neterr::FarSettings:
        lines << QCoreApplication::translate(
            "zn580", "Dönüştürücünün seri portunu elle 38400 baud, 8 veri biti, parite yok, 1 dur biti "
                     "(8N1), akış denetimi yok olarak ayarlayıp tcp:// ile bağlanın.");
        break;
    case ECONNRESET:
    case EPIPE:
        lines << QCoreApplication::translate(
            "zn580", "Sunucu bağlantıyı hemen kapattı: port başka bir bağlantıda kullanılıyor ya da "
                     "sunucu bu adresten bağlantı kabul etmiyor olabilir.");
        break;
    // Any other code, 0 included, gets the general questions, so a network port is never left
    // without a hint.
    default:
        lines << QCoreApplication::translate(
            "zn580", "Sunucu çalışıyor mu, adres ve port doğru mu, bir güvenlik duvarı engelliyor mu?");
    }
    return lines.join(u'\n');
}

QString portErrorHint(const QString& devicePath, int error, const QStringList& ports,
                      const QString& sysRoot) {
    if (isNetworkPort(devicePath)) return networkPortHint(devicePath, error);
    const QByteArray path = QFile::encodeName(devicePath);
    const bool exists = ::access(path.constData(), F_OK) == 0;
    // With no error number, the rights of an existing device decide: if this user may not both
    // read and write it, the case is handled as EACCES. A number that was given is not overruled
    // here.
    if (error == 0 && exists && ::access(path.constData(), R_OK | W_OK) != 0) error = EACCES;

    QStringList lines;
    // A missing device comes first whatever the error number says: if an adapter was busy at the
    // opening and has been unplugged since, the advice is about the missing device.
    if (!exists || error == ENOENT) {
        lines << QCoreApplication::translate(
                     "zn580", "%1 diye bir aygıt yok: port adı yanlış ya da dönüştürücü takılı değil.")
                     .arg(devicePath)
              << portsLine(ports);
    } else if (error == ENODEV || error == ENXIO) {
        lines << QCoreApplication::translate(
                     "zn580", "%1 var ama arkasında aygıt yanıt vermiyor: dönüştürücü çıkarılmış olabilir.")
                     .arg(devicePath)
              << portsLine(ports);
    } else if (error == EACCES || error == EPERM) {
        lines << permissionHint(devicePath, portAccess(devicePath, sysRoot));
    } else if (error == EBUSY) {
        // The list is empty when the holder belongs to a user whose processes cannot be looked
        // into; the line then says only that some program has the port.
        const QStringList holders = portHolders(devicePath);
        lines << (holders.isEmpty() ? QCoreApplication::translate(
                                          "zn580", "Port başka bir program tarafından kullanılıyor.")
                                    : QCoreApplication::translate(
                                          "zn580", "Port başka bir program tarafından kullanılıyor: %1.")
                                          .arg(holders.join(QStringLiteral(", "))))
              << QCoreApplication::translate(
                     "zn580", "O programı (başka bir zn580 penceresi, zn580ctl, minicom, screen...) kapatıp "
                              "yeniden \"Bağlan\".");
    } else if (error == ENOTTY || error == EINVAL) {
        lines << QCoreApplication::translate("zn580", "%1 bir seri port değil.").arg(devicePath)
              << portsLine(ports);
    }
    // An error that none of the branches knows leaves the list empty, and the joined text is empty
    // too, which withPortHint takes as nothing to add.
    return lines.join(u'\n');
}

QString withPortHint(const QString& message, const QString& devicePath, int error, const QStringList& ports) {
    const QString hint = portErrorHint(devicePath, error, ports);
    // The gap is two carriage returns, while the hint's own lines are joined by line feeds.
    return hint.isEmpty() ? message : message + QStringLiteral("\r\r") + hint;
}

} // namespace zn
