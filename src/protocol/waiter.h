#pragma once
// How the command exchange waits for a reply, a cancel or a deadline. In the program it sleeps in a local
// event loop, so no CPU is spent while the unit is silent and the window stays alive; in tests a virtual
// clock jumps straight to the next scheduled event, so a nine-second time-out costs microseconds.
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

namespace zn {

class Waiter {
  public:
    virtual ~Waiter() = default;
    // Milliseconds on this waiter's clock.
    virtual qint64 nowMs() const = 0;
    // Returns as soon as done() holds or the clock reaches deadlineMs. done() is tested before waiting.
    virtual void waitUntil(qint64 deadlineMs, const std::function<bool()>& done) = 0;
    // Something done() looks at may have changed (data arrived, cancel was set): test it again now.
    virtual void wake() = 0;
};

// Virtual time: actions are scheduled at instants and run, in time order, while someone waits.
class VirtualClock : public Waiter {
  public:
    qint64 nowMs() const override { return m_now; }
    void waitUntil(qint64 deadlineMs, const std::function<bool()>& done) override;
    void wake() override {}

    // Runs action when the clock reaches atMs (at once in the next wait when atMs is not in the future).
    void schedule(qint64 atMs, std::function<void()> action);
    // Moves the clock forward by ms, running what falls due.
    void advance(qint64 ms);
    bool hasPending() const { return !m_events.empty(); }

  private:
    bool runNextDue(qint64 limit);
    qint64 m_now = 0;
    quint64 m_seq = 0;
    std::map<std::pair<qint64, quint64>, std::function<void()>> m_events; // (time, order) -> action
};

// Real time, in a local event loop woken by wake() or a single-shot timer at the deadline. Not copyable: an
// exchange holds on to its waiter, and a wait in progress points into it.
class EventLoopWaiter : public Waiter {
  public:
    EventLoopWaiter();
    ~EventLoopWaiter() override;
    EventLoopWaiter(const EventLoopWaiter&) = delete;
    EventLoopWaiter& operator=(const EventLoopWaiter&) = delete;
    qint64 nowMs() const override;
    void waitUntil(qint64 deadlineMs, const std::function<bool()>& done) override;
    void wake() override;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zn
