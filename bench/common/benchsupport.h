#pragma once
// What the serial benchmarks share: the process's CPU time, zn580-sim on its pseudo-terminal, and the
// bare blocking read/write loop they are measured against.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

// zn580-sim on its own pseudo-terminal for the life of this object. Started without QProcess, whose
// pipes and child watcher would sit in the event loop of the process being measured and make every wait
// of the tool poll them too.
class Simulator {
  public:
    Simulator(const QString& program, Pacing pacing) {
        const QByteArray exe = QFile::encodeName(program);
        const char* option = pacing == Pacing::Lines   ? "--pace"
                             : pacing == Pacing::Bytes ? "--pace-bytes"
                                                       : nullptr;
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            char* const argv[] = {const_cast<char*>(exe.constData()), const_cast<char*>(option), nullptr};
            ::execv(exe.constData(), argv);
            ::_exit(127);
        }
        ::close(out[1]);
        QByteArray line;
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (m_pid > 0 && ::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        path = QString::fromLocal8Bit(line).trimmed();
    }
    ~Simulator() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        for (int i = 0; i < 300 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            ::usleep(10000);
        if (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    QString path;

  private:
    pid_t m_pid = -1;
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

// The same exchange the way an event loop must make it: the descriptor non-blocking, a wait in ppoll on it
// and on a wake-up descriptor with the exchange's deadline as timeout, then one read of what is waiting. The
// least CPU an event-driven wait can cost on this kernel; the tool's own work comes on top.
inline bool pollExchange(int fd, int wakeFd, const QByteArray& command, qint64& bytes, int& chunks) {
    if (::write(fd, command.constData(), size_t(command.size())) != command.size()) return false;
    char buffer[4096];
    pollfd p[2] = {{wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
    const timespec deadline{1, 0};
    for (;;) {
        if (::ppoll(p, 2, &deadline, nullptr) <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) return false;
        bytes += n;
        ++chunks;
        if (std::memchr(buffer, '>', size_t(n))) return true;
    }
}

// A wake-up descriptor for pollExchange (never written: it stands for the event loop's own).
inline int wakeDescriptor() {
    return ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

} // namespace bench
