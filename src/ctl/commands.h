#pragma once
// zn580ctl: the tool's jobs from a shell. Each command returns the process exit status.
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

// Prints the one-line hint after a wrong invocation of command (empty: no command or an unknown one) and
// returns Usage. The manual itself is in manual.h.
int usage(Io& io, const QString& command = {});

} // namespace zn::ctl
