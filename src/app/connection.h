#pragma once
// The link to the unit as the program holds it: the serial port CP1 with the tool's line settings, the
// command exchange and typed access on top of it, the flags PortAcik and Iptal, and what happens when the
// port opens, closes or reports a line error. The window and zn580ctl both use it.
#include "protocol/device.h"
#include "protocol/exchange.h"
#include "protocol/terminallog.h"
#include "protocol/waiter.h"
#include "serial/comport.h"
#include "transfer/host.h"

#include <functional>
#include <memory>

namespace zn {

class Connection {
    struct Parts;

  public:
    explicit Connection(TransferHost& host);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Bağlan": opens port at 38400 baud, 8 data bits, no parity, one stop bit, raw reception; then empties
    // GelenVeri. Throws EComError with the system's reason when the port cannot be opened.
    void Baglan(const QString& port);
    // "Kes": signs off with "<EXIT>", then closes the port.
    void Kes();
    // Closes without signing off.
    void close() { CP1.Close(); }

    bool PortAcik() const { return m_portAcik; }

    // Runs after the port opened or closed (the toolbar follows it).
    std::function<void(bool open)> onPortState;

    // The parts, built and torn down in a fixed order of their own (see Parts), so these names can stand in
    // any order.
    TComPort& CP1;
    EventLoopWaiter& waiter;
    TerminalLog& log;
    Exchange& exchange;
    Device& device;

  private:
    Connection(TransferHost& host, Parts* parts);
    void CP1PortOpen();
    void CP1PortClose();
    void CP1Error();

    std::unique_ptr<Parts> m_parts;
    TransferHost& m_host;
    bool m_portAcik = false;
};

} // namespace zn
