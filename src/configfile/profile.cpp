#include "configfile/profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zn {

QString settingsFileFor(const QString& executablePath) {
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".ini");
}

QString settingsFilePath() {
    return settingsFileFor(QCoreApplication::applicationFilePath());
}

QString unableToWriteText(const QString& path) {
    return QStringLiteral("Unable to write to %1").arg(path);
}
QString unableToReadText(const QString& path) {
    return QStringLiteral("Unable to read %1").arg(path);
}

QString loadIni(const QString& path, IniFile& ini) {
    QFile f(path);
    if (!f.exists()) {
        ini.parse({});
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) return unableToReadText(path);
    ini.parse(f.readAll());
    if (f.error() != QFileDevice::NoError) return unableToReadText(path);
    return {};
}

QString saveIni(const QString& path, const IniFile& ini) {
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return unableToWriteText(path);
    // A configuration file holds passwords in clear text: a new one is for its owner's eyes only.
    if (isNew) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = ini.toBytes();
    // A small file sits in the write buffer until the end, and commit() alone does not report a failed
    // final flush (disk full, size limit): it would put a cut file in place of the old one.
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) return unableToWriteText(path);
    return {};
}

namespace {
QString resolve(const QString& fileName) {
    return fileName.isEmpty() ? settingsFilePath() : fileName;
}
} // namespace

QString ReadINI(const QString& section, const QString& key, const QString& def, const QString& fileName,
                QString* error) {
    const QString path = resolve(fileName);
    IniFile ini;
    QString err = loadIni(path, ini);
    QString value = err.isEmpty() ? ini.text(section.toLatin1(), key.toLatin1()) : QString();
    if (value.isEmpty()) {
        value = def;
        if (err.isEmpty()) {
            ini.setText(section.toLatin1(), key.toLatin1(), def);
            if (ini.isModified()) err = saveIni(path, ini);
        }
    }
    if (error) *error = err;
    return value;
}

bool WriteINI(const QString& section, const QString& key, const QString& value, const QString& fileName,
              QString* error) {
    const QString path = resolve(fileName);
    IniFile ini;
    QString err = loadIni(path, ini);
    if (err.isEmpty()) {
        if (!ini.setText(section.toLatin1(), key.toLatin1(), value))
            err = unableToWriteText(path);
        else
            err = saveIni(path, ini);
    }
    if (error) *error = err;
    return err.isEmpty();
}

} // namespace zn
