#pragma once
// Text from a file or a unit shown on a terminal or written to a log: a control character in it (ESC,
// BEL, a C1 control such as CSI) would drive the terminal instead of being seen, so each one is written as
// "\x1b" and the like. A backslash stays as it is.
#include <QString>

namespace zn {

enum class LineBreaks { Escaped, Kept };

// text with every C0 control character but the tab (and, with LineBreaks::Kept, the line feed), DEL and
// every C1 control character written as "\xNN".
QString escapedControls(QStringView text, LineBreaks breaks = LineBreaks::Escaped);

} // namespace zn
