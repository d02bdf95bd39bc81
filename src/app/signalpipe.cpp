/*
 * Carries signals from a handler to the event loop through a pipe: onSignal writes one byte, the
 * notifier wakes drain, and drain emits received. The write end is a global because a handler gets
 * no object.
 */
#include "app/signalpipe.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zn {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> g_writeFd{-1};
struct sigaction g_previous[std::size(kSignals)];

void onSignal(int signalNumber) {
    // write may change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    const char b = char(signalNumber);
    if (const int fd = g_writeFd.load(); fd >= 0) [[maybe_unused]]
        const auto n = ::write(fd, &b, 1);
    errno = saved;
}

} // namespace

SignalPipe::SignalPipe(QObject* parent) : QObject(parent) {
    int fds[2];
    if (g_writeFd.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_readFd = fds[0];
    // Set before the handlers are installed, so that the first signal already finds the pipe.
    g_writeFd = fds[1];
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalPipe::drain);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
}

SignalPipe::~SignalPipe() {
    if (!m_notifier) return;
    // The earlier handlers return before the pipe is closed.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    const int writeFd = g_writeFd.exchange(-1);
    delete m_notifier;
    ::close(m_readFd);
    ::close(writeFd);
}

void SignalPipe::drain() {
    char b[16];
    ssize_t n;
    // The read end does not block, so the loop ends once the pipe is empty.
    while ((n = ::read(m_readFd, b, sizeof b)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit received(int(b[i]));
}

} // namespace zn
