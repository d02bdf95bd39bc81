/*
 * Turns the window's remembered state into text keys of one INI section and back. Reading starts
 * from a default WindowMemory and takes over what it can use; the four geometry numbers count only
 * together. Writing goes key by key and stops at the first failure. Recent files are checked when
 * added and again when read, since a file can vanish between runs.
 */
#include "ui/windowstate.h"

#include "app/programsettings.h"
#include "configfile/inifile.h"
#include "configfile/profile.h"

#include <QDir>
#include <QFileInfo>

namespace zn::ui {
namespace {
const QString kSection = QStringLiteral("PENCERE");

// Indexes count from 0 and keys from 1: 0 gives "son1", 7 gives "son8".
QString recentKey(int i) {
    return QStringLiteral("son%1").arg(i + 1);
}
} // namespace

// Tries the round trip in memory: the path is set, serialised, parsed again and compared, so the
// INI code itself decides what survives.
bool rememberable(const QString& path) {
    if (!QDir::isAbsolutePath(path)) return false;
    const QByteArray section = kSection.toLatin1(), key = recentKey(0).toLatin1();
    IniFile written;
    if (!written.setText(section, key, path)) return false;
    return IniFile(written.toBytes()).text(section, key) == path;
}

bool WindowMemory::addRecentFile(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (!rememberable(clean)) return false;
    // Removing before prepending moves a known file to the front instead of listing it twice.
    recentFiles.removeAll(clean);
    recentFiles.prepend(clean);
    while (recentFiles.size() > kRecentFilesKept)
        recentFiles.removeLast();
    return true;
}

void WindowMemory::forgetRecentFile(const QString& path) {
    // Cleaned as in addRecentFile, or "/a/../b.ini" would not match the stored "/b.ini".
    recentFiles.removeAll(QDir::cleanPath(path));
}

WindowMemory readWindowMemory(const QString& fileName) {
    WindowMemory m;
    auto peek = [&](const char* key) { return peekINI(kSection, QLatin1StringView(key), fileName); };
    bool ok[4] = {};
    const int x = peek("sol").toInt(&ok[0]), y = peek("ust").toInt(&ok[1]);
    const int w = peek("genislik").toInt(&ok[2]), h = peek("yukseklik").toInt(&ok[3]);
    // Negative positions are accepted, but a size must be positive.
    if (ok[0] && ok[1] && ok[2] && ok[3] && w > 0 && h > 0) m.geometry = QRect(x, y, w, h);
    m.maximised = parseBoolSetting(peek("buyutulmus"), false);
    m.page = peek("sayfa");
    m.openFolder = peek("acklasoru");
    m.saveFolder = peek("kaydetklasoru");
    for (int i = 0; i < kRecentFilesKept; ++i) {
        const QString f = peekINI(kSection, recentKey(i), fileName);
        const QFileInfo info(f);
        if (QDir::isAbsolutePath(f) && info.isFile() && info.isReadable() && !m.recentFiles.contains(f))
            m.recentFiles << f;
    }
    return m;
}

bool writeWindowMemory(const WindowMemory& m, const QString& fileName, QString* error) {
    QList<std::pair<QString, QString>> keys;
    // With an empty geometry, the numbers already in the file stay.
    if (!m.geometry.isEmpty())
        keys << std::pair{QStringLiteral("sol"), QString::number(m.geometry.x())}
             << std::pair{QStringLiteral("ust"), QString::number(m.geometry.y())}
             << std::pair{QStringLiteral("genislik"), QString::number(m.geometry.width())}
             << std::pair{QStringLiteral("yukseklik"), QString::number(m.geometry.height())};
    keys << std::pair{QStringLiteral("buyutulmus"), m.maximised ? QStringLiteral("1") : QStringLiteral("0")}
         << std::pair{QStringLiteral("sayfa"), m.page} << std::pair{QStringLiteral("acklasoru"), m.openFolder}
         << std::pair{QStringLiteral("kaydetklasoru"), m.saveFolder};
    // Slots past the end of the list yield empty text, which blanks old entries: with three files,
    // "son4" to "son8" are cleared.
    for (int i = 0; i < kRecentFilesKept; ++i)
        keys << std::pair{recentKey(i), m.recentFiles.value(i)};
    for (const auto& [key, value] : keys) {
        // A key that is empty and not there yet is left out: the file holds only what there is to remember.
        if (value.isEmpty() && peekINI(kSection, key, fileName).isEmpty()) continue;
        if (const Result<> written = WriteINI(kSection, key, value, fileName); !written) {
            if (error) *error = written.error();
            return false;
        }
    }
    return true;
}

} // namespace zn::ui
