#pragma once
// The serial ports of this machine, for the port box: every terminal that sysfs shows with a device and a
// driver (USB adapters ttyUSB*, ACM modems ttyACM*, on-board UARTs...), without the ttyS* slots the 8250
// driver reserves for UARTs that are not there. Names are given without "/dev/" ("ttyUSB0"), which is what
// TComPort::Open expects, in natural order (ttyS2 before ttyS10).
#include <QString>
#include <QStringList>
#include <functional>

namespace zn {

// Asked for each port of the 8250 driver with its device path: is a UART really there?
using UartProbe = std::function<bool(const QString& devicePath)>;

// Asks the device with TIOCGSERIAL; false when it cannot be opened or its UART type is unknown.
bool uartPresent(const QString& devicePath);

// The ports under sysRoot (normally "/sys"); an empty list when there are none or sysfs is not there.
QStringList serialPorts(const QString& sysRoot = QStringLiteral("/sys"),
                        const UartProbe& probe = uartPresent);

// Orders names with their digit runs compared as numbers: "ttyS2" before "ttyS10".
bool naturalLess(const QString& a, const QString& b);

} // namespace zn
