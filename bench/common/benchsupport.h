#pragma once
// What the serial benchmarks share: the process's CPU time, zn580-sim on its pseudo-terminal, and the
// bare blocking read/write loop they are measured against.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace bench {

// User and system CPU seconds of this process, all threads.
inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// How zn580-sim paces its replies: not at all, a reply line at a time, or a byte at a time (each at the
// moment a 38400-baud line has carried it).
enum class Pacing { Off, Lines, Bytes };

inline const char* pacingName(Pacing p) {
    return p == Pacing::Off ? "not paced" : p == Pacing::Lines ? "paced by lines" : "paced by bytes";
}

// zn580-sim on its own pseudo-terminal for the life of this object.
class Simulator {
  public:
    Simulator(const QString& program, Pacing pacing) {
        m_proc.start(program, pacing == Pacing::Off     ? QStringList{}
                              : pacing == Pacing::Lines ? QStringList{QStringLiteral("--pace")}
                                                        : QStringList{QStringLiteral("--pace-bytes")});
        if (m_proc.waitForReadyRead(5000)) path = QString::fromLocal8Bit(m_proc.readLine()).trimmed();
    }
    ~Simulator() {
        m_proc.terminate();
        if (!m_proc.waitForFinished(3000)) m_proc.kill();
    }
    QString path;

  private:
    QProcess m_proc;
};

// A raw, blocking terminal at 38400 baud, or -1.
inline int openRawTerminal(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    cfsetspeed(&tio, B38400);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// One exchange of the bare loop: write the command, read until a ">" has come. Adds what it read to
// bytes and the reads to chunks.
inline bool bareExchange(int fd, const QByteArray& command, qint64& bytes, int& chunks) {
    if (::write(fd, command.constData(), size_t(command.size())) != command.size()) return false;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes += n;
        ++chunks;
        if (std::memchr(buffer, '>', size_t(n))) return true;
    }
}

} // namespace bench
