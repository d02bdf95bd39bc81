#pragma once
// The parameters a simulated unit starts with. The values are believable (within every setting's and
// field's range, lookup values that an item carries, plain ASCII that survives the tool's text filter) and
// differ from the tool's reset values wherever the type allows, so a test can see that a read replaced
// every setting and every table cell.
#include "config/parammap.h"

#include <QMap>
#include <QString>

namespace zn::sim {

struct SimParameter {
    WireType type;
    QString value; // the text on the wire: reals with ".", integers in decimal
    bool readable = true;
    bool writable = true;
};

// Table text cells longer than the table's 16 characters, to show the cut on reading: the last row of each
// table that has a text field (input 24, input alarm 40's text, Modbus alarm 20's text, register 8's name).
inline constexpr int kLongTextParameters[] = {421, 681, 746, 796};

// Parameter 11, read only: what the unit says about itself.
inline constexpr QLatin1StringView kFirmwareInfo("SIM-ZN580 FW 2.14 (2024-03-11)");

// Every parameter the tool uses: 0 (store, write only), 10, 11 (read only), 18 and 23 to 1360 except 683 to
// 722. Numbers not in the map are unknown to the unit.
QMap<int, SimParameter> initialParameters();

} // namespace zn::sim
