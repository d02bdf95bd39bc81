#include "sim/simlink.h"

namespace zn::sim {

SimLink::SimLink(SimUnit& unit, VirtualClock& clock)
    : m_unit(unit), m_clock(clock), m_self(std::make_shared<SimLink*>(this)) {}

SimLink::~SimLink() = default;

void SimLink::SendString(const QByteArray& data) {
    if (m_closed) return;
    for (const ReplyPlan& plan : m_unit.receive(data))
        play(plan);
}

void SimLink::play(const ReplyPlan& plan) {
    const qint64 now = m_clock.nowMs();
    const std::weak_ptr<SimLink*> self = m_self;
    // One line carries one reply at a time: a reply due while an earlier one is still to come follows it,
    // as a unit busy with a late answer answers the next command after it.
    const qint64 first = plan.chunks.isEmpty() ? 0 : plan.chunks.first().delayMs;
    const qint64 shift = std::max<qint64>(0, m_lineFreeAt - (now + first));
    if (!plan.chunks.isEmpty()) m_lineFreeAt = now + plan.chunks.last().delayMs + shift;
    for (const ReplyChunk& chunk : plan.chunks) {
        m_clock.schedule(now + chunk.delayMs + shift, [self, bytes = chunk.bytes] {
            const auto link = self.lock();
            if (!link || (*link)->m_closed) return;
            if ((*link)->ReceiveCallBack) (*link)->ReceiveCallBack(bytes);
        });
    }
    if (!plan.hangUp) return;
    const qint64 last = plan.chunks.isEmpty() ? 0 : plan.chunks.last().delayMs;
    m_clock.schedule(now + last, [self] {
        const auto link = self.lock();
        if (!link || (*link)->m_closed) return;
        (*link)->m_closed = true;
        if ((*link)->onLineGone) (*link)->onLineGone();
    });
}

} // namespace zn::sim
