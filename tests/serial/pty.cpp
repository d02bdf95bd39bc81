/*
 * Holds the master side of a pseudo-terminal so that a test can play the far end of a serial line.
 * The constructor obtains the descriptor the other methods work on; closeMaster gives it up, after
 * which isValid is false. Apart from that, inNewSession carries text back from a forked child
 * through a pipe, and two helpers measure this process.
 */
#include "pty.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

Pty::Pty() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return;
    char name[128] = {};
    // On failure closeMaster resets m_master to -1 and the slave path stays empty.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || ptsname_r(m_master, name, sizeof name) != 0) {
        closeMaster();
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
}

Pty::~Pty() {
    closeMaster();
}

void Pty::write(const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += n;
    }
}

QByteArray Pty::read(qsizetype count, int idleMs) {
    QByteArray got;
    char buffer[4096];
    while (got.size() < count) {
        pollfd p{m_master, POLLIN, 0};
        // idleMs starts anew with each round, so it limits the silence, not the whole read. A
        // hang-up without waiting bytes ends the loop.
        if (poll(&p, 1, idleMs) <= 0 || !(p.revents & POLLIN)) break;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, n);
    }
    return got;
}

int Pty::pending() const {
    int waiting = 0;
    return ioctl(m_master, FIONREAD, &waiting) == 0 ? waiting : -1;
}

void Pty::closeMaster() {
    if (m_master >= 0) ::close(m_master);
    // Makes a second call, such as the destructor's, do nothing.
    m_master = -1;
}

termios Pty::slaveSettings() const {
    termios tio{};
    tcgetattr(m_master, &tio);
    return tio;
}

int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QString inNewSession(const std::function<QString()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child < 0) return QStringLiteral("no fork");
    if (child == 0) {
        ::close(pipeFds[0]);
        const QByteArray out = setsid() < 0 ? QByteArray("no new session") : body().toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], out.constData(), size_t(out.size()));
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray got;
    char buffer[1024];
    // Read to the end before waitpid: a child whose text overfills the pipe could not exit
    // otherwise.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got.append(buffer, n);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child failed");
    return QString::fromUtf8(got);
}

qint64 processCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
