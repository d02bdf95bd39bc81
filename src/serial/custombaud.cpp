/*
 * Both functions fetch the driver's current termios2 record first, so changing the speed keeps
 * framing and modes.
 */
#include "custombaud.h"

#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace zn {

int setCustomBaud(int fd, quint32 baud) {
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0) return errno;
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    // BOTHER selects the numeric speeds below; the shifted copy does so for input.
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = baud;
    tio.c_ospeed = baud;
    return ioctl(fd, TCSETS2, &tio) == 0 ? 0 : errno;
}

int readCustomBaud(int fd, quint32* baud) {
    struct termios2 tio {};
    // On failure *baud stays unwritten.
    if (ioctl(fd, TCGETS2, &tio) != 0) return errno;
    *baud = tio.c_ospeed;
    return 0;
}

} // namespace zn
