#pragma once
// Baud rates outside the fixed list of termios codes, set through the kernel's termios2 interface.
// Kept in a file of its own because its kernel header clashes with the C library's <termios.h>.
#include <QtGlobal>

namespace zn {

// Sets input and output speed of the open terminal fd to baud. 0 or the errno of the failing call.
int setCustomBaud(int fd, quint32 baud);

// Reads the output speed, in bits per second, the driver reports for fd. 0 or an errno.
int readCustomBaud(int fd, quint32* baud);

} // namespace zn
