#pragma once
// zn580ctl: the tool's jobs from a shell. Each command returns the process exit status.
#include "app/programsettings.h"

#include <QStringList>
#include <QTextStream>

namespace zn::ctl {

enum Exit { Ok = 0, Failed = 1, Usage = 2, PortError = 3 };

struct Io {
    QTextStream& out;
    QTextStream& err;
    QString settingsFile; // the program-settings file shared with the window
};

int run(const QStringList& args, Io& io);

// The program settings shared with the window; what in them cannot be used is said on standard error, one
// line each (the file, the key and what is used instead), and the run goes on with the defaults.
ProgramSettings programSettings(Io& io);

// A line for standard error or standard output that carries text from a file or the unit: control
// characters are shown escaped ("\x1b"), so a file cannot drive the terminal.
QString shown(const QString& line);

// Prints the one-line hint after a wrong invocation of command (empty: no command or an unknown one) and
// returns Usage. The manual itself is in manual.h.
int usage(Io& io, const QString& command = {});

} // namespace zn::ctl
