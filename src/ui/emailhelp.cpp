/*
 * Splits the translated help text at its newlines, keeping blank lines as empty entries.
 */
#include "ui/emailhelp.h"

#include "ui/texts.h"

namespace zn::ui {

QStringList emailHelpLines() {
    return translated(texts::kEmailHelp).split(u'\n');
}

} // namespace zn::ui
