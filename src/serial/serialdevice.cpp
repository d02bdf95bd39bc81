#include "serialdevice.h"

#include "custombaud.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zn::serialdev {

namespace {

// The fixed termios speed code for baud, or B0 when the rate has none.
speed_t speedCode(quint32 baud) {
    static const struct {
        quint32 rate;
        speed_t code;
    } table[] = {{50, B50},           {75, B75},           {110, B110},         {134, B134},
                 {150, B150},         {200, B200},         {300, B300},         {600, B600},
                 {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
                 {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
                 {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
                 {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
                 {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
                 {3500000, B3500000}, {4000000, B4000000}};
    for (const auto& entry : table)
        if (entry.rate == baud) return entry.code;
    return B0;
}

// On UARTs whose driver keeps a custom divisor, B38400 can stand for another rate: switch that off.
int clearCustomDivisor(int fd) {
    serial_struct info{};
    if (ioctl(fd, TIOCGSERIAL, &info) != 0 || (info.flags & ASYNC_SPD_MASK) == 0)
        return 0; // no such driver, or nothing to clear
    info.flags &= ~ASYNC_SPD_MASK;
    return ioctl(fd, TIOCSSERIAL, &info) == 0 ? 0 : errno;
}

} // namespace

bool framingFlags(const LineSettings& s, unsigned* flags) {
    static const unsigned sizes[] = {CS5, CS6, CS7, CS8};
    if (s.dataBits < 5 || s.dataBits > 8) return false;
    unsigned f = sizes[s.dataBits - 5];
    switch (s.parity) {
    case ptNONE:
        break;
    case ptODD:
        f |= PARENB | PARODD;
        break;
    case ptEVEN:
        f |= PARENB;
        break;
    case ptMARK:
        f |= PARENB | CMSPAR | PARODD;
        break;
    case ptSPACE:
        f |= PARENB | CMSPAR;
        break;
    default:
        return false;
    }
    switch (s.stopBits) {
    case sbONE:
        break;
    case snTWO:
        f |= CSTOPB;
        break;
    // Termios has no 1.5 stop bits. UARTs of the 8250 family send 1.5 when asked for two with 5-bit
    // characters, which is also the only size the classic interface allows 1.5 with.
    case sbONE5:
        if (s.dataBits != 5) return false;
        f |= CSTOPB;
        break;
    default:
        return false;
    }
    *flags = f;
    return true;
}

int openPort(const QString& path, int* fd) {
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return errno;
    int err = 0;
    if (isOwnTerminal(handle))
        err = kOwnTerminal; // checked before the lock: nothing is done to the user's terminal
    else if (flock(handle, LOCK_EX | LOCK_NB) != 0)
        err = errno == EWOULDBLOCK ? EBUSY : errno; // held by another program: say "busy", as TIOCEXCL does
    else if (ioctl(handle, TIOCEXCL) != 0)
        err = errno; // also ENOTTY for a path that is no terminal
    if (err != 0) {
        ::close(handle);
        return err;
    }
    *fd = handle;
    return 0;
}

bool isOwnTerminal(int fd) {
    // The controlling terminal ("/dev/tty" or its own path) belongs to this program's session.
    pid_t session = 0;
    if (ioctl(fd, TIOCGSID, &session) == 0 && session == getsid(0)) return true;
    struct stat port {};
    if (fstat(fd, &port) != 0 || !S_ISCHR(port.st_mode)) return false;
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat s {};
        if (isatty(stream) && fstat(stream, &s) == 0 && S_ISCHR(s.st_mode) && s.st_rdev == port.st_rdev)
            return true;
    }
    return false;
}

void closePort(int fd, const termios* restore) {
    // As found before the opening: a terminal left raw would show no echo and take no Ctrl+C. Where the
    // device has gone away this fails, and there is nothing left to restore.
    if (restore) tcsetattr(fd, TCSANOW, restore);
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

int configure(int fd, const LineSettings& s) {
    unsigned framing = 0;
    if (s.baud == 0 || !framingFlags(s, &framing)) return EINVAL;
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return errno;
    cfmakeraw(&tio);
    tio.c_iflag &= ~(IXOFF | IXANY | INPCK | IGNPAR);
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | HUPCL);
    tio.c_cflag |= CLOCAL | CREAD | framing;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    const speed_t code = speedCode(s.baud);
    if (code != B0) {
        if (code == B38400)
            if (int err = clearCustomDivisor(fd); err != 0) return err;
        cfsetispeed(&tio, code);
        cfsetospeed(&tio, code);
    }
    if (tcsetattr(fd, TCSANOW, &tio) != 0) return errno;
    if (code == B0)
        if (int err = setCustomBaud(fd, s.baud); err != 0) return err;

    // tcsetattr succeeds when any part was taken: check that all of it was.
    termios back{};
    if (tcgetattr(fd, &back) != 0) return errno;
    const tcflag_t checked = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | HUPCL | CLOCAL | CREAD;
    if ((back.c_cflag & checked) != (tio.c_cflag & checked)) return EINVAL;
    if (code != B0) return cfgetospeed(&back) == code ? 0 : EINVAL;
    quint32 actual = 0;
    if (int err = readCustomBaud(fd, &actual); err != 0) return err;
    // Drivers report the rate their divisor really gives; within 2% a receiver still samples correctly.
    return std::abs(qint64(actual) - qint64(s.baud)) * 50 <= qint64(s.baud) ? 0 : EINVAL;
}

void lowerDtrRts(int fd) {
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines); // ENOTTY/EINVAL where there are no modem lines
}

void purge(int fd) {
    tcflush(fd, TCIOFLUSH);
}

bool readModemStatus(int fd, quint32* word) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) != 0) return false;
    *word = ((bits & TIOCM_CTS) ? modemst::CtsOn : 0) | ((bits & TIOCM_DSR) ? modemst::DsrOn : 0) |
            ((bits & TIOCM_RNG) ? modemst::RingOn : 0) | ((bits & TIOCM_CAR) ? modemst::RlsdOn : 0);
    return true;
}

bool readLineErrorCount(int fd, quint64* count) {
    serial_icounter_struct counters{};
    if (ioctl(fd, TIOCGICOUNT, &counters) != 0) return false;
    *count = quint64(unsigned(counters.frame)) + unsigned(counters.parity) + unsigned(counters.overrun) +
             unsigned(counters.buf_overrun);
    return true;
}

bool readAvailable(int fd, QByteArray& data) {
    // One read a wake-up as a rule: a second only when the first filled the whole buffer.
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            data.append(buffer, n);
            if (size_t(n) < sizeof buffer) return true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing more waiting (EAGAIN); a raw terminal's read gives 0 or fails otherwise only once
            // the line has hung up or the device is gone.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
}

qint64 writeAll(int fd, const char* data, qint64 count, int stallMs) {
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, size_t(count - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) break; // the device refuses (EIO when it went away)
        pollfd p{fd, POLLOUT, 0};
        const int ready = poll(&p, 1, stallMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            break; // the queue did not drain in time, or the line is gone
    }
    return done;
}

QString errorText(int err) {
    if (err == kOwnTerminal) return QStringLiteral("Bu, programın çalıştığı terminal; seri port değil");
    return qt_error_string(err);
}

} // namespace zn::serialdev
