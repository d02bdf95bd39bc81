#pragma once
// The simulated unit behind the same link interface as the serial port, on a virtual clock: each reply chunk
// is scheduled at the instant its plan gives, so whole exchanges and their time-outs run in virtual time.
#include "protocol/waiter.h"
#include "serial/link.h"
#include "sim/simunit.h"

#include <functional>
#include <memory>

namespace zn::sim {

class SimLink : public Link {
  public:
    SimLink(SimUnit& unit, VirtualClock& clock);
    ~SimLink() override;

    // Hands the bytes to the unit; commands are cut at CR LF. Ignored once the line has gone away.
    void SendString(const QByteArray& data) override;

    // True once the hang-up has been played on the clock: sends are ignored and nothing arrives any more.
    bool isClosed() const { return m_closed; }
    // Runs on the clock at the moment the line goes away, as a port's hang-up would reach its owner.
    std::function<void()> onLineGone;

    SimUnit& unit() { return m_unit; }

  private:
    void play(const ReplyPlan& plan);

    SimUnit& m_unit;
    VirtualClock& m_clock;
    bool m_closed = false;
    qint64 m_lineFreeAt = 0; // when the last reply scheduled is through
    // Scheduled actions hold a weak reference, so a link destroyed before they fall due is left alone.
    std::shared_ptr<SimLink*> m_self;
};

} // namespace zn::sim
