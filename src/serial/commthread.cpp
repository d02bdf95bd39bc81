#include "commthread.h"

#include "serialdevice.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zn {

namespace {
// How often modem lines and error counters are sampled, where the driver has them.
constexpr int kSamplePeriodMs = 150;

// ThreadSanitizer cannot see inside Qt, which is not instrumented, so it misses the order the blocking
// hand-over gives: the worker's writes before it, the component's reads in it, the worker's next writes
// after it. These marks state that order to it; in every other build they are empty.
#if defined(__SANITIZE_THREAD__)
#define ZN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZN_TSAN 1
#endif
#endif
#ifdef ZN_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void handOverRelease(void* p) {
    __tsan_release(p);
}
void handOverAcquire(void* p) {
    __tsan_acquire(p);
}
#else
void handOverRelease(void*) {}
void handOverAcquire(void*) {}
#endif
} // namespace

TCommThread::TCommThread(const QString& devicePath) {
    setObjectName(QStringLiteral("TCommThread")); // the thread's name in ps, top and debuggers
    int fd = -1;
    m_error = serialdev::openPort(devicePath, &fd);
    // Raw 9600 8N1 from the first moment, so nothing is echoed or translated before SetParams.
    if (m_error == 0 && (m_error = serialdev::configure(fd, serialdev::LineSettings{})) == 0) {
        m_stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_stopFd < 0) m_error = errno;
    }
    if (m_error != 0) {
        if (fd >= 0) serialdev::closePort(fd);
        return;
    }
    m_fd = fd;
    serialdev::lowerDtrRts(m_fd);
    serialdev::purge(m_fd);
    // A pseudo-terminal has neither: then the worker sleeps until data, a hang-up or a stop.
    m_hasModemLines = serialdev::readModemStatus(m_fd, &m_modemStatus);
    m_countsErrors = serialdev::readLineErrorCount(m_fd, &m_lineErrors);
}

TCommThread::~TCommThread() {
    if (isRunning()) {
        Stop();
        wait();
    }
    if (m_stopFd >= 0) ::close(m_stopFd);
    if (m_fd >= 0) serialdev::closePort(m_fd);
}

int TCommThread::SetParams(quint32 baud, int dataBits, TParity parity, TStopBit stopBits) {
    m_error = serialdev::configure(m_fd, {baud, dataBits, parity, stopBits});
    return m_error;
}

qint64 TCommThread::ReadBytes(char* buffer, qint64 count) {
    return count > 0 ? serialdev::readWaiting(m_fd, buffer, count) : 0;
}

qint64 TCommThread::WriteBytes(const char* data, qint64 count) {
    // A line that takes no byte for this long is stuck; the caller's thread must not hang on it.
    constexpr int kStallMs = 2000;
    return serialdev::writeAll(m_fd, data, count, kStallMs);
}

void TCommThread::Stop() {
    ReceiveHandler = nullptr;
    const quint64 one = 1;
    if (m_stopFd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(m_stopFd, &one, sizeof one);
    }
}

// Worker: the event bits for modem lines that changed and line errors counted since the last sample.
quint32 TCommThread::sampleLines() {
    quint32 mask = 0;
    quint32 modem = m_modemStatus;
    if (m_hasModemLines && serialdev::readModemStatus(m_fd, &modem)) {
        const quint32 changed = modem ^ m_modemStatus;
        mask |= (changed & modemst::CtsOn ? commev::Cts : 0) | (changed & modemst::DsrOn ? commev::Dsr : 0) |
                (changed & modemst::RlsdOn ? commev::Rlsd : 0) |
                (changed & modemst::RingOn ? commev::Ring : 0);
    }
    m_eventModem = m_modemStatus;
    m_modemStatus = modem;
    quint64 errors = m_lineErrors;
    if (m_countsErrors && serialdev::readLineErrorCount(m_fd, &errors) && errors != m_lineErrors)
        mask |= commev::Err;
    m_lineErrors = errors;
    return mask;
}

void TCommThread::run() {
    const int period = (m_hasModemLines || m_countsErrors) ? kSamplePeriodMs : -1;
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    for (;;) {
        const int ready = poll(fds, 2, period);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || fds[1].revents != 0) break; // stop requested (or poll itself failed)
        // The device went away (adapter pulled, far side of a pseudo-terminal closed). The hang-up stays
        // raised, so polling again would spin: end the run; the component closes through its normal path.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
        const quint32 mask = ((fds[0].revents & POLLIN) ? commev::RxChar : 0) | sampleLines();
        if (mask == 0) continue;
        m_eventMask = mask;
        handOverRelease(this);
        // Queued by name, so that Qt alone builds the call: nothing the worker writes here is read there
        // before the mark above is taken up.
        QMetaObject::invokeMethod(this, "handOver", Qt::BlockingQueuedConnection);
        handOverAcquire(this);
    }
}

// Component's thread: runs HandleEvent for the worker, which waits until it has returned.
void TCommThread::handOver() {
    handOverAcquire(this);
    m_inHandOver = true;
    HandleEvent();
    m_inHandOver = false;
    handOverRelease(this);
}

// Component's thread, while the worker waits for it.
void TCommThread::HandleEvent() {
    const qint64 waiting = serialdev::bytesWaiting(m_fd);
    quint32 mask = m_eventMask;
    if (mask & commev::RxChar) {
        // A copy: the handler may close the port, which drops the handlers.
        if (const auto receive = ReceiveHandler) receive(waiting);
        mask &= ~commev::RxChar;
    }
    if (mask != 0)
        if (const auto status = StatusHandler) status(mask, m_eventModem);
}

} // namespace zn
