#pragma once
#include <QStringList>

namespace zn::ui {

// The help text beside the e-mail settings: the format of "Diğer Ayarlar", its codes, notes, and two
// providers' settings as examples; 67 lines.
QStringList emailHelpLines();

} // namespace zn::ui
