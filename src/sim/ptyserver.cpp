/*
 * Serves a SimUnit on a pseudo-terminal from the Qt event loop. Bytes arriving on the master go to
 * the unit, and the chunks of each plan it returns are sent at once or queued in m_due by absolute
 * monotonic time. One timerfd is armed for the earliest entry; when it fires, what is due is sent
 * and the timer is set again. Reply bytes pass through m_out, which holds what the master could
 * not take yet. open() has to succeed first, since it creates the descriptors and notifiers.
 */
#include "sim/ptyserver.h"

#include "text/cp1254.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

namespace zn::sim {
namespace {
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
}

// Reads the clock the timerfd runs on, so a value from here plus a delay can serve as an absolute
// expiry time.
qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

PtyServer::PtyServer(SimUnit& unit, QObject* parent) : QObject(parent), m_unit(unit) {}

PtyServer::~PtyServer() {
    delete m_timerNotifier;
    if (m_timer >= 0) ::close(m_timer);
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

bool PtyServer::open(QString* error) {
    // Non-blocking, so that an empty or full line returns to the event loop instead of stalling
    // it.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // On a failure from here on, whatever is already open stays in the members and the destructor
    // closes it.
    if (m_master < 0) return *error = systemError("posix_openpt"), false;
    if (::grantpt(m_master) != 0) return *error = systemError("grantpt"), false;
    if (::unlockpt(m_master) != 0) return *error = systemError("unlockpt"), false;
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) return *error = systemError("ptsname"), false;
    m_slavePath = QString::fromLocal8Bit(name);

    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) return *error = systemError("open slave"), false;
    termios tio{};
    if (::tcgetattr(m_slave, &tio) != 0) return *error = systemError("tcgetattr"), false;
    ::cfmakeraw(&tio); // CR and LF pass unchanged, nothing is echoed
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0) return *error = systemError("tcsetattr"), false;

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyServer::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A master with room counts as writable, so this notifier would fire without pause if it were
    // on while m_out is empty.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyServer::onWritable);

    m_timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timer < 0) return *error = systemError("timerfd_create"), false;
    m_timerNotifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
    connect(m_timerNotifier, &QSocketNotifier::activated, this, &PtyServer::onTimer);
    return true;
}

void PtyServer::onReadable() {
    char buf[4096];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n <= 0) return; // EAGAIN, or EIO while the slave is between clients: wait for the next wake-up
    for (const ReplyPlan& plan : m_unit.receive(QByteArrayView(buf, n)))
        play(plan);
}

void PtyServer::play(const ReplyPlan& plan) {
    if (m_verbose) {
        QString line = QStringLiteral("=> ") + cp1254::decode(plan.command);
        if (plan.fault != Fault::None) line += QStringLiteral("   [%1]").arg(faultName(plan.fault));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    // Delays count from now, when the command has been received.
    const qint64 now = monotonicNs();
    // One line carries one reply at a time: a reply due while an earlier one is still to come follows it,
    // as a unit busy with a late answer answers the next command after it.
    const qint64 first = plan.chunks.isEmpty() ? 0 : plan.chunks.first().delayUs * 1000;
    // The whole reply moves by one amount, which keeps the gaps between its chunks. In
    // milliseconds: with the line taken until 500, a command at 100 whose first chunk is due after
    // 20 gets a shift of 500 - 120 = 380. If its last chunk has a delay of 60, the line is next
    // free at 540.
    const qint64 shift = std::max<qint64>(0, m_lineFreeAt - (now + first));
    if (!plan.chunks.isEmpty()) m_lineFreeAt = now + plan.chunks.last().delayUs * 1000 + shift;
    for (const ReplyChunk& chunk : plan.chunks) {
        if (chunk.delayUs <= 0 && shift == 0)
            send(chunk.bytes);
        else
            m_due.emplace(std::make_pair(now + chunk.delayUs * 1000 + shift, m_seq++), Due{chunk.bytes});
    }
    if (plan.hangUp) {
        const qint64 last = plan.chunks.isEmpty() ? 0 : plan.chunks.last().delayUs;
        m_due.emplace(std::make_pair(now + last * 1000, m_seq++), Due{{}, true});
    }
    armTimer();
}

void PtyServer::onTimer() {
    quint64 expirations = 0;
    // Reading resets the expiration count that makes the descriptor readable. The count itself is
    // not needed, as the loop goes by the clock.
    [[maybe_unused]] const ssize_t n = ::read(m_timer, &expirations, sizeof expirations);
    const qint64 now = monotonicNs();
    // Entries due at the same instant leave in the order they were queued, by the sequence number
    // in the key.
    while (!m_due.empty() && m_due.begin()->first.first <= now) {
        const Due due = std::move(m_due.begin()->second);
        m_due.erase(m_due.begin());
        if (due.hangUp) {
            hangUp();
            return;
        }
        send(due.bytes);
    }
    armTimer();
}

void PtyServer::armTimer() {
    if (m_timer < 0) return;
    itimerspec spec{}; // all zero: disarmed
    if (!m_due.empty()) {
        // A zero time would disarm the timer, hence at least 1. A time already past fires at once.
        const qint64 at = std::max<qint64>(m_due.begin()->first.first, 1);
        spec.it_value.tv_sec = time_t(at / 1000000000);
        spec.it_value.tv_nsec = long(at % 1000000000);
    }
    ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void PtyServer::send(const QByteArray& bytes) {
    if (m_master < 0) return;
    m_out += bytes;
    onWritable();
}

void PtyServer::onWritable() {
    while (!m_out.isEmpty()) {
        const ssize_t n = ::write(m_master, m_out.constData(), size_t(m_out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the slave's queue is full: go on when the master can take more
        m_out.remove(0, n);
    }
    m_writeNotifier->setEnabled(!m_out.isEmpty());
}

// Called from onTimer, so neither notifier deleted here is the one whose signal is being handled.
// Replies still queued are dropped.
void PtyServer::hangUp() {
    m_due.clear();
    armTimer();
    if (m_master < 0) return;
    delete m_readNotifier;
    delete m_writeNotifier;
    m_readNotifier = m_writeNotifier = nullptr;
    ::close(m_slave);
    ::close(m_master);
    m_slave = m_master = -1;
    emit lineGone();
}

} // namespace zn::sim
