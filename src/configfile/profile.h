#pragma once
// Loading and saving INI files, and the one-key operations ReadINI and WriteINI that open and release the
// file on every call. An empty file name means the program-settings file (settingsFilePath()).
#include "configfile/inifile.h"
#include "text/result.h"

#include <QString>

class QFileDevice;

namespace zn {

// The executable's path with the extension of its file name replaced by ".ini" (added when it has none).
QString settingsFileFor(const QString& executablePath);

// Files whose presence beside a program keeps its program-settings file beside it. The build writes the
// first next to every program it builds (the install rules leave it out); a user who wants a portable
// set-up (a copy on a stick, a folder of its own) puts the second there.
inline constexpr char kBuildTreeMarker[] = "zn580-build-tree";
inline constexpr char kPortableMarker[] = "zn580.portable";

// Where the program-settings file lives: beside the executable in a build tree or a portable set-up (its
// folder holds one of the markers above) while that folder is writable; otherwise, and always for an
// installed program whatever its prefix and whoever runs it (root under sudo too), in the user's
// configuration folder, so nothing is ever written among the installed programs. The window and zn580ctl
// follow the same rule.
//
// besidePath under that rule, otherwise the file of the same name in fallbackFolder, which is created
// when missing. Empty when the file is not kept beside and fallbackFolder is empty (the user has no home):
// the program then runs on its defaults and saves no settings.
QString settingsFileIn(const QString& besidePath, const QString& fallbackFolder);

// The user's home: homeVariable ($HOME) when it is an absolute path, else passwordHome (the home the
// password database gives the user: HOME is unset under `env -i` and some service managers) when that is an
// absolute path to a folder. The root of the file system counts as no home: settings there would be
// everyone's business. Empty when there is none.
QString userHome(const QString& homeVariable, const QString& passwordHome);
// An XDG base folder: xdgVariable when it is an absolute path (a relative one is ignored, as the XDG rule
// says, rather than taken from whatever folder the program was started in), else home + "/" + underHome
// (".config", ".local/share"); empty without a home.
QString xdgBaseFolder(const QString& xdgVariable, const QString& home, const QString& underHome);
// The same for this process: $XDG_CONFIG_HOME and $XDG_DATA_HOME, $HOME and the password database's home of
// the effective user.
QString userConfigHome();
QString userDataHome();

// The user's configuration folder for zn580 ($XDG_CONFIG_HOME/zn580, by default ~/.config/zn580): shared by
// the window and zn580ctl, whichever of them runs. Empty when the user has no home (see userHome).
QString userSettingsFolder();
// The program-settings file of this program: settingsFileFor(the executable) by the rule above.
QString settingsFilePath();
// The program-settings file named name (e.g. "zn580.ini", the one the window keeps and zn580ctl shares),
// beside the executable or in userSettingsFolder() by the rule above.
QString settingsFilePath(const QString& name);
// The warning when settingsFilePath() is empty: no settings are read or saved.
QString noSettingsFolderText();

// The system's words for the last failure of f ("File too large"), or of errno when f has none: a failed
// flush leaves Qt's own text at "Unknown error".
QString failureReason(const QFileDevice& f);

QString unableToWriteText(const QString& path);
QString unableToReadText(const QString& path);

// A configuration file is a few tens of kilobytes; anything larger than this is not one.
constexpr qint64 kMaxIniFileSize = qint64(4) << 20;

// Loads path into ini; a missing file loads as empty. Only a regular file (or a link to one) of at most
// kMaxIniFileSize bytes is read: a FIFO, a device or a folder is refused without being opened, so nothing
// blocks and nothing is read without end. Fails when the file exists but cannot be read (so it is never
// mistaken for an empty one and overwritten).
Result<> loadIni(const QString& path, IniFile& ini);
// The same for the file a save is about to replace: a refusal is worded as the save's ("Unable to write
// to <path>: not a regular file").
Result<> loadIniForSave(const QString& path, IniFile& ini);
// Writes ini to path at once or not at all: an interrupted or failed save leaves the old file whole. Only
// a regular file is replaced, through a link it is the link's target; it keeps its owner, group and mode.
// A link that another user owns, in a folder where everyone may create files (sticky or world-writable,
// such as /tmp), is not followed: the save is refused with a text naming the link. A new file is created
// readable and writable by its owner only. Fails with "Unable to write to <path>: <the system's reason>",
// a file-size limit included (the signal it raises does not end the program).
Result<> saveIni(const QString& path, const IniFile& ini);

// Who may read a file that a save creates or replaces.
enum class FileAccess {
    Shared,         // a new file as the umask gives it (0666 less the umask); a replaced one keeps its mode
    PrivateWhenNew, // a new file readable and writable by its owner only; a replaced one keeps its mode
    Private,        // owner only, also when it replaces a file that others could read (a report with
                    // passwords in clear text)
};
// Writes bytes to path as saveIni writes a configuration (the same links refused, the end of the write
// checked, the file-size signal held, only a regular file replaced, all or nothing); access says who may
// read the file. Fails with "Unable to write to <path>: <the system's reason>".
Result<> saveFileBytes(const QString& path, const QByteArray& bytes, FileAccess access);

// Whether a and b name the same file (device and inode, links followed); false when either does not exist.
bool sameFile(const QString& a, const QString& b);
// What a save to path would meet before writing anything: a link planted by another user, a path that
// names something other than a regular file, or a folder that does not exist. Succeeds when the save may
// go ahead.
Result<> checkSaveTarget(const QString& path);

// Reads key in section; a missing or empty key gives def, which is then written into the file. It always
// gives a value: a file that cannot be read or a failed write leaves the text of the error in *error (when
// given), and the result is def all the same. Without a
// program-settings file (fileName empty and settingsFilePath() empty) the reads give their defaults and the
// writes keep nothing, without an error: that was said once when the settings were read.
QString ReadINI(const QString& section, const QString& key, const QString& def, const QString& fileName,
                QString* error = nullptr);
// The key's value as the file holds it, empty when it has none or cannot be read; never writes.
QString peekINI(const QString& section, const QString& key, const QString& fileName);

// Writes value under key in section, creating the file, section or key as needed; fails when the file
// cannot be written.
Result<> WriteINI(const QString& section, const QString& key, const QString& value, const QString& fileName);

} // namespace zn
