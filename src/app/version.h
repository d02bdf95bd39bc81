#pragma once
#include <QString>

namespace zn {

// The version the build gives the program, as "major.minor.patch"; empty when it carries none.
QString programVersion();

// "%d.%d.%d" from a version text of at least three dot-separated numbers (a fourth, the build, is not
// shown); "?.?.?" when the program carries no readable version.
QString FileVersionStr(const QString& version = programVersion());

} // namespace zn
