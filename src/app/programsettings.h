#pragma once
// The program's own settings, kept in section "AYAR" of the program-settings file.
#include <QString>

namespace zn {

struct ProgramSettings {
    QString port;            // "port": the last port name used
    bool tenPhones = true;   // "chv20": the ten-phone option
    QString defaultPassword; // "cihazsifre": the device password of a new configuration
};

// Reads the three keys, writing the default of any that is missing or empty. Start-up goes on whatever
// happens: a value that cannot be understood or written counts as its default, and *error (when given)
// gets the text of the first failure.
ProgramSettings readProgramSettings(const QString& fileName = {}, QString* error = nullptr);

// "-1" or "0", as the option is stored.
bool writeTenPhones(bool on, const QString& fileName = {}, QString* error = nullptr);
bool writePort(const QString& port, const QString& fileName = {}, QString* error = nullptr);

// "True"/"False" in any letter case, or a number (non-zero is on); anything else gives fallback.
bool parseBoolSetting(const QString& text, bool fallback);

} // namespace zn
