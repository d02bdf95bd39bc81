#pragma once
// JobRunner: one job at a time (a read, a write, a sign-off) on the event loop of the thread that owns it,
// with no nested event loop. The job is a plain function, the same walk zn580ctl runs straight through, but
// it runs on a stack of its own (a Fiber) and every wait of its exchanges suspends it: the thread's own event
// loop goes on painting, taking clicks and delivering the port's bytes, and resumes the job when its reply
// came, its deadline passed or something woke it. Nothing the window does therefore runs inside a job, and a
// job never runs inside a window's handler.
//
// The runner is the Waiter of the exchange. A wait made outside a job (the thread's own stack) is handed to
// the clock given at construction as it is. On a virtual clock each wait first gives the event loop one
// turn, then runs the clock's events: tests see the window between every two exchanges.
#include "protocol/waiter.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace zn {

class Fiber;

class JobRunner : public QObject, public Waiter {
    Q_OBJECT
  public:
    explicit JobRunner(Waiter& clock, QObject* parent = nullptr);
    // A job still running is wound down first (every wait ends at once) so that its stack unwinds.
    ~JobRunner() override;

    bool running() const { return m_fiber != nullptr; }
    // Starts body at the event loop's next turn; false, and nothing started, while another job runs. The body
    // catches its own exceptions: none may cross the event loop.
    bool start(std::function<void()> body);
    // Lets a job still running end without waiting for its clock: every wait returns at once, until it has
    // ended. For an owner that goes away, after it set the exchange's cancel flag (an exchange that is not
    // cancelled would go on transmitting, each wait over at once).
    void windDown();
    // True while running on the job's own stack.
    bool insideJob() const;

    // Waiter
    qint64 nowMs() const override { return m_clock.nowMs(); }
    void waitUntil(qint64 deadlineMs, const std::function<bool()>& done) override;
    void wake() override;

  signals:
    // The job has ended; sent on the thread's own stack, never from inside the job.
    void finished();

  private:
    void queueStep();
    void step();

    Waiter& m_clock;
    VirtualClock* m_virtual = nullptr;
    std::unique_ptr<Fiber> m_fiber;
    const std::function<bool()>* m_done = nullptr; // what the job's wait waits for
    QTimer m_deadline;                             // the job's wait's deadline, in real time
    bool m_stepQueued = false;
    bool m_windingDown = false;
};

} // namespace zn
