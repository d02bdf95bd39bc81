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

// A port that is no serial device: tests put the simulated unit on a virtual clock in its place. open()
// calls opened() before it returns, or throws EComError; close() calls closed() when it was open, and so
// does a line that goes away by itself.
class PortStandIn : public Link {
  public:
    virtual void open(const QString& port) = 0;
    virtual void close() = 0;
    std::function<void()> opened;
    std::function<void()> closed;
};

class Connection {
    struct Parts;

  public:
    explicit Connection(TransferHost& host);
    // The serial port, its exchanges waiting on jobWaiter (the window's job runner) instead of a waiter of
    // its own.
    Connection(TransferHost& host, Waiter& jobWaiter);
    // The connection over a stand-in for the port, waiting on clock (a virtual clock in tests); CP1 then
    // stays closed.
    Connection(TransferHost& host, PortStandIn& port, Waiter& clock);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Bağlan": opens port at 38400 baud, 8 data bits, no parity, one stop bit, raw reception; then empties
    // GelenVeri. Throws EComError with the system's reason when the port cannot be opened.
    void Baglan(const QString& port);
    // "Kes": signs off with "<EXIT>", then closes the port.
    void Kes();
    // Closes without signing off.
    void close();

    bool PortAcik() const { return m_portAcik; }

    // Runs after the port opened or closed (the toolbar follows it).
    std::function<void(bool open)> onPortState;

    // The parts, built and torn down in a fixed order of their own (see Parts), so these names can stand in
    // any order.
    TComPort& CP1;
    Waiter& waiter;
    TerminalLog& log;
    Exchange& exchange;
    Device& device;

  private:
    Connection(TransferHost& host, Parts* parts);
    void CP1PortOpen();
    void CP1PortClose();
    void CP1Error();

    std::unique_ptr<Parts> m_parts;
    PortStandIn* m_standIn = nullptr;
    TransferHost& m_host;
    bool m_portAcik = false;
};

} // namespace zn
