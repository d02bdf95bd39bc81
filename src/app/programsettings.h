#pragma once
// The program's own settings, kept in section "AYAR" of the program-settings file.
#include "text/result.h"

#include <QString>
#include <QStringList>

namespace zn {

struct ProgramSettings {
    QString port;              // "port": the last port name used
    bool tenPhones = true;     // "chv20": the ten-phone option
    QString defaultPassword;   // "cihazsifre": the device password of a new configuration
    bool verifyWrites = false; // "dogrula": writes read back before the store (off unless the file says on)
    // "baglantidaoku": the window reads the unit's name right after the port opens (on unless the file says
    // off), for a site where nothing may be sent on connecting.
    bool identifyOnConnect = true;
    // Whether the file named a port of its own before it was read; without one (a first start, or the
    // placeholder "COM1", which names no device here) the window may choose a plugged adapter instead.
    bool portChosen = false;
    // What could not be used, one line each, naming the file, the key and what is used instead: a file
    // that cannot be read (a folder, a FIFO, a device, over the size cap), a value that does not fit its
    // key, a default that could not be written. The window shows them in one box, zn580ctl one a line.
    QStringList warnings;
};

// Reads the keys, writing the default of any of the first three that is missing or empty ("dogrula" is
// only read: a file that never had it stays without it). Start-up goes on whatever
// happens: a value that cannot be understood or written counts as its default and is named among the
// warnings, and *error (when given) gets the text of the first failure to read or write the file.
ProgramSettings readProgramSettings(const QString& fileName = {}, QString* error = nullptr);

// Each stores one key; fails when the file cannot be written. "-1" or "0", as the option is stored.
Result<> writeTenPhones(bool on, const QString& fileName = {});
Result<> writePort(const QString& port, const QString& fileName = {});
// "1" or "0".
Result<> writeIdentifyOnConnect(bool on, const QString& fileName = {});
// "1" or "0".
Result<> writeVerifyWrites(bool on, const QString& fileName = {});

// "True"/"False" in any letter case, or a number (non-zero is on); anything else gives fallback.
bool parseBoolSetting(const QString& text, bool fallback);
// Whether text is one parseBoolSetting understands.
bool isBoolSetting(const QString& text);

} // namespace zn
