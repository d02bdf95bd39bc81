#pragma once
#include "ctl/commands.h"

namespace zn::ctl {

// zn580ctl read --port DEV [--phones 6|10] [--give-up-after N] [--verbose] FILE
int cmdRead(const QStringList& args, Io& io);
// zn580ctl write --port DEV [--phones 6|10] [--give-up-after N] [--allow-defaults] [--verbose] FILE
//   [--base BASE] [--verify] FILE
int cmdWrite(const QStringList& args, Io& io);
// zn580ctl diff A B, or diff --port DEV [--phones 6|10] [--give-up-after N] [--verbose] FILE: the
// differences on standard output; 0 equal, 1 different, 2 usage or file errors, 3 the unit not read.
int cmdDiff(const QStringList& args, Io& io);

} // namespace zn::ctl
