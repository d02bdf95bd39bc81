#pragma once
// The system calls behind one serial port: opening it for this program alone, raw 8-bit line settings,
// modem lines and error counters, reads and writes on the non-blocking descriptor. Steps that can fail
// return 0 or the errno of the call that failed, so callers can show the system's own reason.
#include "comtypes.h"

#include <QByteArray>
#include <QString>
#include <termios.h>

namespace zn::serialdev {

struct LineSettings {
    quint32 baud = 9600;
    int dataBits = 8;
    TParity parity = ptNONE;
    TStopBit stopBits = sbONE;
};

// The error code of a path that is this program's own terminal (its controlling terminal, "/dev/tty", or
// the terminal of its standard input, output or error): never used as a port, so the protocol does not go
// to the screen and the user's terminal is not left raw. errorText() says so.
constexpr int kOwnTerminal = -1;

// Opens path read-write, non-blocking, as no controlling terminal, and takes it for this program alone
// (an exclusive flock and TIOCEXCL). A port another program holds gives EBUSY; the program's own terminal
// gives kOwnTerminal and is left untouched. On failure nothing stays open.
int openPort(const QString& path, int* fd);
// Gives the line the settings in restore (when given) back, gives the exclusive use back and closes fd.
void closePort(int fd, const termios* restore);
// True when fd is the program's own terminal (see kOwnTerminal).
bool isOwnTerminal(int fd);

// Raw 8-bit-clean line, no flow control, local line (CLOCAL|CREAD), no hang-up on close, the given speed
// and framing; then reads the settings back, so a rate or framing the driver refuses gives EINVAL.
int configure(int fd, const LineSettings& settings);

// Character size, parity and stop bits as termios c_cflag bits; false for a framing termios cannot express.
bool framingFlags(const LineSettings& settings, unsigned* flags);

// Lowers DTR and RTS. Terminals without modem lines (pseudo-terminals) are left as they are.
void lowerDtrRts(int fd);
// Drops whatever waits in the input and output queues.
void purge(int fd);

// The modem lines as a modem-status word; false where the driver has no modem lines.
bool readModemStatus(int fd, quint32* word);
// Framing, parity and overrun errors the driver has counted since it started; false where it counts none.
bool readLineErrorCount(int fd, quint64* count);

// Appends every byte already waiting to data. False when the device is gone (a hang-up or an error such
// as EIO); the bytes read before that are still appended.
bool readAvailable(int fd, QByteArray& data);
// Writes all count bytes, waiting for room in the output queue whenever it is full; gives up when no byte
// has been taken for stallMs. The number written.
qint64 writeAll(int fd, const char* data, qint64 count, int stallMs);

// The system's text for an errno value, or the text of kOwnTerminal.
QString errorText(int err);

} // namespace zn::serialdev
