#include "transfer/backup.h"

#include "configfile/configfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace zn {
namespace {

// "<name>_<yyyyMMdd-HHmmss>[-n].ini": only files of this form are backups and may be removed.
const QRegularExpression& backupName() {
    static const QRegularExpression re(QStringLiteral("^.*_(\\d{8}-\\d{6})(?:-(\\d+))?\\.ini$"));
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

void prune(QDir dir, int kept) {
    struct Entry {
        QString stamp;
        int serial;
        QString name;
    };
    QList<Entry> entries;
    for (const QString& name : dir.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        const auto m = backupName().match(name);
        if (m.hasMatch()) entries.append({m.captured(1), m.captured(2).toInt(), name});
    }
    if (entries.size() <= kept) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.stamp, a.serial, a.name) > std::tie(b.stamp, b.serial, b.name);
    });
    for (qsizetype i = kept; i < entries.size(); ++i)
        dir.remove(entries[i].name);
}

} // namespace

QString defaultBackupFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zn580/backups");
}

BackupResult saveBackup(const Configuration& config, const QString& folder, const QDateTime& when, int kept) {
    const QString where = folder.isEmpty() ? defaultBackupFolder() : folder;
    if (!QDir().mkpath(where)) return {{}, QStringLiteral("%1 klasörü oluşturulamadı").arg(where)};
    const QDir dir(where);
    const QString base =
        safeName(config.text(Setting::cxcihazisim)) + u'_' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base + QStringLiteral(".ini");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = QStringLiteral("%1-%2.ini").arg(base).arg(n);
    const QString path = dir.filePath(name);
    if (const QString err = saveConfigurationFile(path, config); !err.isEmpty()) return {path, err};
    prune(dir, std::max(1, kept));
    return {path, {}};
}

QString backupWarning(const BackupResult& r) {
    return QStringLiteral("Uyarı: yedek kaydedilemedi: %1").arg(r.error);
}

} // namespace zn
