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
    QRect geometry; // the normal (not maximised) place and size; empty when never kept
    bool maximised = false;
    QString page;            // the object name of the open page (tbTelefonListe)
    QString openFolder;      // where "Aç" looked last
    QString saveFolder;      // where "Kaydet" saved last
    QStringList recentFiles; // newest first, at most kRecentFilesKept

    // Puts path at the head of the recent files, once, keeping at most kRecentFilesKept. Only an absolute
    // path that the settings file gives back as it is (rememberable) is kept; false for any other, which
    // is not remembered.
    bool addRecentFile(const QString& path);
    void forgetRecentFile(const QString& path);
};

// Whether path can be a recent file: absolute, and read back from the settings file as written. A value
// is one line, its blanks at either end trimmed and one pair of quotes taken off, in Windows-1254, at most
// 2,047 characters: a path with a line break, a character the code page lacks, a blank at an end or
// another such would come back as a different path (or break the file's lines), so it is not remembered.
bool rememberable(const QString& path);

// Reads section "PENCERE" of fileName (the program-settings file when empty) without writing anything. Of
// the recent files only those the user can still open are taken (an absolute path to a readable file):
// one moved, deleted, made unreadable or written by hand as a relative path is left out in silence, and
// goes from the file at the next write.
WindowMemory readWindowMemory(const QString& fileName);
// Writes memory into section "PENCERE"; false and the error text in *error when it cannot be written.
bool writeWindowMemory(const WindowMemory& memory, const QString& fileName, QString* error = nullptr);

} // namespace zn::ui
