#pragma once
// Loading and saving INI files, and the one-key operations ReadINI and WriteINI that open and release the
// file on every call. An empty file name means the program-settings file beside the executable.
#include "configfile/inifile.h"

#include <QString>

namespace zn {

// The executable's path with the extension of its file name replaced by ".ini" (added when it has none).
QString settingsFileFor(const QString& executablePath);
// The program-settings file of this program.
QString settingsFilePath();

QString unableToWriteText(const QString& path);
QString unableToReadText(const QString& path);

// Loads path into ini; a missing file loads as empty. Returns an error text when the file exists but
// cannot be read (so it is never mistaken for an empty one and overwritten).
QString loadIni(const QString& path, IniFile& ini);
// Writes ini to path at once or not at all: an interrupted or failed save leaves the old file whole. A new
// file is created readable and writable by its owner only. Returns "Unable to write to <path>" on failure.
QString saveIni(const QString& path, const IniFile& ini);

// Reads key in section; a missing or empty key gives def, which is then written into the file. A failed
// write leaves the text of the error in *error (when given); the result is def all the same.
QString ReadINI(const QString& section, const QString& key, const QString& def, const QString& fileName,
                QString* error = nullptr);
// Writes value under key in section, creating the file, section or key as needed. Returns false and the
// error text in *error when the file cannot be written.
bool WriteINI(const QString& section, const QString& key, const QString& value, const QString& fileName,
              QString* error = nullptr);

} // namespace zn
