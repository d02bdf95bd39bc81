#include "protocol/jobrunner.h"

#include "protocol/fiber.h"

#include <QtGlobal>

namespace zn {

JobRunner::JobRunner(Waiter& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_virtual(dynamic_cast<VirtualClock*>(&clock)) {
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &JobRunner::step);
}

JobRunner::~JobRunner() {
    windDown();
}

bool JobRunner::insideJob() const {
    return m_fiber && Fiber::current() == m_fiber.get();
}

bool JobRunner::start(std::function<void()> body) {
    if (m_fiber) return false;
    m_windingDown = false;
    m_fiber = std::make_unique<Fiber>(std::move(body));
    queueStep();
    return true;
}

void JobRunner::windDown() {
    if (!m_fiber || insideJob()) return;
    m_windingDown = true;
    // A job that never started has nothing on its stack.
    while (m_fiber && m_fiber->started() && !m_fiber->finished())
        m_fiber->resume();
    m_fiber.reset();
    m_deadline.stop();
    m_windingDown = false;
}

void JobRunner::queueStep() {
    if (m_stepQueued) return;
    m_stepQueued = true;
    QMetaObject::invokeMethod(this, &JobRunner::step, Qt::QueuedConnection);
}

// Resumes the job from the event loop, and tells of its end there.
void JobRunner::step() {
    m_stepQueued = false;
    m_deadline.stop();
    if (!m_fiber) return;
    if (Fiber::current()) {
        // Never inside a fiber's own calls (an event loop some code ran there): from the outermost loop only.
        queueStep();
        return;
    }
    m_fiber->resume();
    if (!m_fiber || !m_fiber->finished()) return;
    const bool escaped = bool(m_fiber->error());
    m_fiber.reset();
    // An exception must not cross the event loop: the job is expected to have caught its own.
    if (escaped) qCritical("a job ended with an exception it did not catch");
    emit finished();
}

void JobRunner::waitUntil(qint64 deadlineMs, const std::function<bool()>& done) {
    if (!insideJob()) {
        m_clock.waitUntil(deadlineMs, done);
        return;
    }
    Fiber& fiber = *m_fiber;
    if (m_windingDown) return;
    if (m_virtual) {
        // One turn of the event loop, then the clock's own events up to what is awaited.
        queueStep();
        fiber.suspend();
        if (!m_windingDown) m_clock.waitUntil(deadlineMs, done);
        return;
    }
    while (!m_windingDown && !done()) {
        const qint64 left = deadlineMs - m_clock.nowMs();
        if (left <= 0) return;
        m_done = &done;
        m_deadline.start(int(std::min<qint64>(left, 1 << 30)));
        fiber.suspend(); // until wake() found done() true, or the deadline
        m_done = nullptr;
    }
}

// Data arrived or a cancel was set: the job's wait is resumed once what it waits for holds (a reply arriving
// in pieces costs one turn, not one a piece).
void JobRunner::wake() {
    m_clock.wake();
    if (m_done && !insideJob() && (*m_done)()) queueStep();
}

} // namespace zn
