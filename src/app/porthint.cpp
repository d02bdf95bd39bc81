#include "app/porthint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

// The group a device file belongs to ("dialout" for serial ports on Debian), or "dialout" when it cannot
// be told.
QString deviceGroup(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        if (const group* g = ::getgrgid(st.st_gid); g && g->gr_name && *g->gr_name)
            return QString::fromLocal8Bit(g->gr_name);
    return QStringLiteral("dialout");
}

QString portsLine(const QStringList& ports) {
    if (ports.isEmpty())
        return QStringLiteral("Bu bilgisayarda hiç seri port bulunamadı: USB dönüştürücünün takılı olduğunu "
                              "denetleyin, sonra \"Refresh\".");
    return QStringLiteral("Bu bilgisayardaki seri portlar: %1").arg(ports.join(QStringLiteral(", ")));
}

} // namespace

QStringList portHolders(const QString& devicePath, const QString& procRoot) {
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.isEmpty()) return {};
    QStringList holders;
    const QDir proc(procRoot);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        pid.toInt(&isPid);
        if (!isPid) continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != target) continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                                          : QString();
            if (name.isEmpty()) name = QStringLiteral("?");
            holders << QStringLiteral("%1 (pid %2)").arg(name, pid);
            break;
        }
    }
    return holders;
}

QString portErrorHint(const QString& devicePath, int error, const QStringList& ports) {
    const QByteArray path = QFile::encodeName(devicePath);
    const bool exists = ::access(path.constData(), F_OK) == 0;
    if (error == 0 && exists && ::access(path.constData(), R_OK | W_OK) != 0) error = EACCES;

    QStringList lines;
    if (!exists || error == ENOENT) {
        lines << QStringLiteral("%1 diye bir aygıt yok: port adı yanlış ya da dönüştürücü takılı değil.")
                     .arg(devicePath)
              << portsLine(ports);
    } else if (error == ENODEV || error == ENXIO) {
        lines << QStringLiteral("%1 var ama arkasında aygıt yanıt vermiyor: dönüştürücü çıkarılmış olabilir.")
                     .arg(devicePath)
              << portsLine(ports);
    } else if (error == EACCES || error == EPERM) {
        const QString group = deviceGroup(devicePath);
        lines << QStringLiteral("Bu portu kullanma izniniz yok: %1 \"%2\" grubunun, siz bu grupta değilsiniz.")
                     .arg(devicePath, group)
              << QStringLiteral("Kendinizi gruba ekleyin: sudo adduser $USER %1").arg(group)
              << QStringLiteral("sonra oturumu kapatıp yeniden açın (grup üyeliği yeni oturumda geçerli olur).");
    } else if (error == EBUSY) {
        const QStringList holders = portHolders(devicePath);
        lines << (holders.isEmpty()
                      ? QStringLiteral("Port başka bir program tarafından kullanılıyor.")
                      : QStringLiteral("Port başka bir program tarafından kullanılıyor: %1.")
                            .arg(holders.join(QStringLiteral(", "))))
              << QStringLiteral("O programı (başka bir zn580 penceresi, zn580ctl, minicom, screen...) kapatıp "
                                "yeniden \"Bağlan\".");
    } else if (error == ENOTTY || error == EINVAL) {
        lines << QStringLiteral("%1 bir seri port değil.").arg(devicePath) << portsLine(ports);
    }
    return lines.join(u'\n');
}

QString withPortHint(const QString& message, const QString& devicePath, int error, const QStringList& ports) {
    const QString hint = portErrorHint(devicePath, error, ports);
    return hint.isEmpty() ? message : message + QStringLiteral("\r\r") + hint;
}

} // namespace zn
