#include "transfer/backup.h"

#include "config/values.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

const QString kPrefix = QStringLiteral("zn580_");
// How a configuration file written from nothing starts: what backups held before they had a mark.
const QByteArray kLegacyStart("[cihaz]\r\nisim=");

// "zn580_<name>_<yyyyMMdd-HHmmss>[-n].ini"; without the prefix, the name form of the versions before it.
const QRegularExpression& backupName() {
    static const QRegularExpression re(QStringLiteral("^(zn580_)?.*_(\\d{8}-\\d{6})(?:-(\\d+))?\\.ini$"));
    return re;
}

// The device name as part of a file name: letters, digits, "-" and "." kept, anything else "_".
QString safeName(const QString& name) {
    QString out;
    for (QChar c : name.trimmed())
        out += c.isLetterOrNumber() || c == u'-' || c == u'.' ? c : u'_';
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    out.truncate(40);
    return out.isEmpty() ? QStringLiteral("ZN580") : out;
}

// The kind of backup the file at path is: read without following a link and without blocking, a few
// bytes only.
BackupKind kindOfFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return BackupKind::None;
    struct stat st {};
    QByteArray head(64, Qt::Uninitialized);
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, head.data(), size_t(head.size()));
    ::close(fd);
    return n > 0 ? backupKindOf(QByteArrayView(head).first(n)) : BackupKind::None;
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

void prune(QDir dir, int kept, const QString& written, const QString& writtenStamp) {
    // A backups folder that is a link may lead among files that are not ours: nothing is removed there.
    if (isLink(QDir::cleanPath(dir.absolutePath()))) return;
    struct Entry {
        QString stamp;
        int serial;
        QString name;
    };
    QList<Entry> entries;
    for (const QString& name : dir.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::NoSymLinks)) {
        const auto m = backupName().match(name);
        if (!m.hasMatch() || name == written) continue;
        const QString stamp = m.captured(2);
        if (stamp > writtenStamp) continue; // dated in the future: never the oldest
        const BackupKind kind = kindOfFile(dir.filePath(name));
        const bool marked = !m.captured(1).isEmpty();
        if (kind == BackupKind::None || (kind == BackupKind::Marked) != marked) continue;
        entries.append({stamp, m.captured(3).toInt(), name});
    }
    const qsizetype keepOthers = qsizetype(kept) - 1; // the one just written is kept
    if (entries.size() <= keepOthers) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.stamp, a.serial, a.name) > std::tie(b.stamp, b.serial, b.name);
    });
    for (qsizetype i = keepOthers; i < entries.size(); ++i)
        dir.remove(entries[i].name);
}

} // namespace

BackupKind backupKindOf(QByteArrayView head) {
    if (head.startsWith(QByteArrayView(kBackupMark))) return BackupKind::Marked;
    if (head.startsWith(kLegacyStart)) return BackupKind::Legacy;
    return BackupKind::None;
}

QString defaultBackupFolder() {
    const QString base = userDataHome();
    return base.isEmpty() ? QString() : base + QStringLiteral("/zn580/backups");
}

BackupResult saveBackup(const Configuration& config, const QString& folder, const QDateTime& when, int kept) {
    const QString where = folder.isEmpty() ? defaultBackupFolder() : folder;
    if (where.isEmpty())
        return {{},
                QCoreApplication::translate(
                    "zn580", "yedek alınmadı: kullanıcının ev klasörü bulunamadı (HOME tanımsız ya da tam "
                             "bir yol değil, parola veritabanında da yok)")};
    if (!QDir().mkpath(where))
        return {{}, QCoreApplication::translate("zn580", "%1 klasörü oluşturulamadı").arg(where)};
    const QDir dir(where);
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = kPrefix + safeName(config.text(Setting::cxcihazisim)) + u'_' + stamp;
    QString name = base + QStringLiteral(".ini");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)) || isLink(dir.filePath(name)); ++n)
        name = QStringLiteral("%1-%2.ini").arg(base).arg(n);
    const QString path = dir.filePath(name);
    IniFile ini{QByteArray(kBackupMark)};
    if (!writeConfiguration(config, ini, regionalDecimalSeparator())) return {path, unableToWriteText(path)};
    if (const Result<> saved = saveIni(path, ini); !saved) return {path, saved.error()};
    prune(dir, std::max(1, kept), name, stamp);
    return {path, {}};
}

QString backupWarning(const BackupResult& r) {
    return QCoreApplication::translate("zn580", "Uyarı: yedek kaydedilemedi: %1").arg(r.error);
}

} // namespace zn
