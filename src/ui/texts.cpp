#include "ui/texts.h"

namespace zn::ui {

QString translated(const char* source) {
    return QCoreApplication::translate(texts::kContext, source);
}

} // namespace zn::ui
