#pragma once
// What the window remembers from one run to the next: its place, size and maximised state, the page that
// was open, the folder of the last "Aç" and of the last "Kaydet" (each its own), and the last eight files
// opened or saved. Kept in the program-settings file in section "PENCERE", beside "AYAR", whose keys stay as
// they are.
#include <QRect>
#include <QString>
#include <QStringList>

namespace zn::ui {

inline constexpr int kRecentFilesKept = 8;

struct WindowMemory {
    QRect geometry;         // the normal (not maximised) place and size; empty when never kept
    bool maximised = false;
    QString page;           // the object name of the open page (tbTelefonListe)
    QString openFolder;     // where "Aç" looked last
    QString saveFolder;     // where "Kaydet" saved last
    QStringList recentFiles; // newest first, at most kRecentFilesKept

    // Puts path at the head of the recent files, once, keeping at most kRecentFilesKept.
    void addRecentFile(const QString& path);
    void forgetRecentFile(const QString& path);
};

// Reads section "PENCERE" of fileName (the program-settings file when empty) without writing anything.
WindowMemory readWindowMemory(const QString& fileName);
// Writes memory into section "PENCERE"; false and the error text in *error when it cannot be written.
bool writeWindowMemory(const WindowMemory& memory, const QString& fileName, QString* error = nullptr);

} // namespace zn::ui
