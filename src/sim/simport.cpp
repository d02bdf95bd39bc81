/*
 * Opens and closes a SimLink to the unit under one port name, passing its replies to
 * ReceiveCallBack while the port is open and closing when the line goes away.
 */
#include "sim/simport.h"

#include "serial/comerror.h"

#include <cerrno>

namespace zn::sim {

SimPort::SimPort(SimUnit& unit, VirtualClock& clock, QString name)
    : m_unit(unit), m_clock(clock), m_name(std::move(name)) {}

void SimPort::open(const QString& port) {
    if (m_open) return;
    if (port != m_name)
        throw EComError(QStringLiteral("TCOMPORT : cannot open %1\rNo such file or directory").arg(port),
                        ENOENT);
    if (m_unit.lineGone())
        throw EComError(QStringLiteral("TCOMPORT : cannot open %1\rNo such device").arg(port), ENODEV);
    m_link = std::make_unique<SimLink>(m_unit, m_clock);
    m_link->ReceiveCallBack = [this](const QByteArray& data) {
        if (m_open && ReceiveCallBack) ReceiveCallBack(data);
    };
    m_link->onLineGone = [this] { close(); };
    m_open = true;
    if (opened) opened();
}

// m_link stays alive here, since this call may come from inside its own onLineGone; the next
// successful open() replaces it.
void SimPort::close() {
    if (!m_open) return;
    m_open = false;
    if (closed) closed();
}

void SimPort::SendString(const QByteArray& data) {
    if (m_open) m_link->SendString(data);
}

} // namespace zn::sim
