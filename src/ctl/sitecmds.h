#pragma once
#include "ctl/commands.h"

namespace zn::ctl {

// zn580ctl report [--changed-only] [--show-passwords] [--phones 6|10] FILE OUT: OUT's extension chooses
// PDF, HTML or CSV. A PDF needs the QGuiApplication that main creates for this command.
int cmdReport(const QStringList& args, Io& io);
// zn580ctl template --pages LIST FILE OUT: the named sections of FILE as a template.
int cmdTemplate(const QStringList& args, Io& io);

} // namespace zn::ctl
