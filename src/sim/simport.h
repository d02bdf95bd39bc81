#pragma once
// The simulated unit as a port that can be opened and closed by name, on a virtual clock: what the window
// and the programs' tests connect to when a transfer should run in virtual time.
#include "app/connection.h"
#include "sim/simlink.h"

namespace zn::sim {

class SimPort : public PortStandIn {
  public:
    // name is the only port name that opens; any other fails as a missing device would.
    SimPort(SimUnit& unit, VirtualClock& clock, QString name = QStringLiteral("SIM"));

    void open(const QString& port) override;
    void close() override;
    void SendString(const QByteArray& data) override;
    bool isOpen() const { return m_open; }

  private:
    SimUnit& m_unit;
    VirtualClock& m_clock;
    QString m_name;
    std::unique_ptr<SimLink> m_link; // a new line for each opening: a line that went away stays away
    bool m_open = false;
};

} // namespace zn::sim
