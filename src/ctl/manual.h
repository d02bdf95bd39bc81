#pragma once
// zn580ctl's manual: the commands, options, exit statuses and examples, described once and printed as the
// text of --help, of COMMAND --help, as the one-line hint after a wrong invocation, and as the man page.
#include <QString>
#include <QStringList>

namespace zn::ctl {

// The names of the commands, in the order the manual gives them.
QStringList commandNames();

// zn580ctl --help: every command with its options, the exit statuses, the files and examples.
QString helpText();
// zn580ctl COMMAND --help; empty for a name that is no command.
QString commandHelpText(const QString& command);
// One line after a wrong invocation of command (empty: no command, or one that does not exist): how the
// command is used and where the help is.
QString hintLine(const QString& command);
// The manual page zn580ctl(1) in roff, from the same descriptions; version goes into its footer.
QString manPage(const QString& version);

} // namespace zn::ctl
