/*
 * Translates within one fixed context; an untranslated text comes back unchanged.
 */
#include "ui/texts.h"

#include <QCoreApplication>

namespace zn::ui {

QString translated(const char* source) {
    return QCoreApplication::translate(texts::kContext, source);
}

} // namespace zn::ui
