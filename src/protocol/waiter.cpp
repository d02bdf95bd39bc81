#include "protocol/waiter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zn {

void VirtualClock::schedule(qint64 atMs, std::function<void()> action) {
    m_events.emplace(std::make_pair(std::max(atMs, m_now), m_seq++), std::move(action));
}

bool VirtualClock::runNextDue(qint64 limit) {
    if (m_events.empty()) return false;
    auto it = m_events.begin();
    if (it->first.first > limit) return false;
    m_now = std::max(m_now, it->first.first);
    auto action = std::move(it->second);
    m_events.erase(it);
    action();
    return true;
}

void VirtualClock::waitUntil(qint64 deadlineMs, const std::function<bool()>& done) {
    while (!done()) {
        if (!runNextDue(deadlineMs)) {
            m_now = std::max(m_now, deadlineMs);
            return;
        }
    }
}

void VirtualClock::advance(qint64 ms) {
    const qint64 until = m_now + ms;
    while (runNextDue(until)) {
    }
    m_now = until;
}

struct EventLoopWaiter::Private {
    QElapsedTimer clock;
    QEventLoop* loop = nullptr;                  // the innermost wait's loop
    const std::function<bool()>* done = nullptr; // and what it waits for
};

EventLoopWaiter::EventLoopWaiter() : d(std::make_unique<Private>()) {
    d->clock.start();
}
EventLoopWaiter::~EventLoopWaiter() = default;

qint64 EventLoopWaiter::nowMs() const {
    return d->clock.elapsed();
}

void EventLoopWaiter::waitUntil(qint64 deadlineMs, const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QEventLoop* outerLoop = d->loop;
    const std::function<bool()>* outerDone = d->done;
    d->loop = &loop;
    d->done = &done;
    while (!done()) {
        const qint64 left = deadlineMs - nowMs();
        if (left <= 0) break;
        timer.start(int(std::min<qint64>(left, 1 << 30)));
        loop.exec(); // sleeps until an event arrives; wake() or the timer ends this pass
    }
    d->loop = outerLoop;
    d->done = outerDone;
}

// Ends the pass only when the wait is over, so a reply arriving in pieces costs one pass, not one a piece.
void EventLoopWaiter::wake() {
    if (d->loop && (*d->done)()) d->loop->quit();
}

} // namespace zn
