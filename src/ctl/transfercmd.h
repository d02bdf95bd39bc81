#pragma once
#include "ctl/commands.h"

namespace zn::ctl {

// zn580ctl read --port DEV [--phones 6|10] [--give-up-after N] [--verbose] FILE
int cmdRead(const QStringList& args, Io& io);
// zn580ctl write --port DEV [--phones 6|10] [--give-up-after N] [--allow-defaults] [--verbose] FILE
int cmdWrite(const QStringList& args, Io& io);

} // namespace zn::ctl
