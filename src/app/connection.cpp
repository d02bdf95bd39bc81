#include "app/connection.h"

#include <QCoreApplication>
#include <optional>

namespace zn {

// The port, waiter and log first; the exchange on them, the typed access on the exchange. Torn down the other
// way round.
struct Connection::Parts {
    TComPort port;
    EventLoopWaiter ownWaiter;
    TerminalLog log;
    Link* link;
    Waiter* waiter;
    std::optional<Exchange> exchange;
    std::optional<Device> device;

    Parts(Link* otherLink = nullptr, Waiter* otherWaiter = nullptr)
        : link(otherLink ? otherLink : &port), waiter(otherWaiter ? otherWaiter : &ownWaiter) {
        exchange.emplace(*link, *waiter, log);
        device.emplace(*exchange);
    }
    ~Parts() {
        device.reset();
        exchange.reset();
    }
};

Connection::Connection(TransferHost& host) : Connection(host, new Parts) {}

Connection::Connection(TransferHost& host, Waiter& jobWaiter)
    : Connection(host, new Parts(nullptr, &jobWaiter)) {}

Connection::Connection(TransferHost& host, PortStandIn& port, Waiter& clock)
    : Connection(host, new Parts(&port, &clock)) {
    m_standIn = &port;
    port.opened = [this] { CP1PortOpen(); };
    port.closed = [this] { CP1PortClose(); };
    port.ReceiveCallBack = [this](const QByteArray& data) { exchange.CP1ReceiveCallBack(data); };
}

// Every member takes its part from the one object given, so the order in which they are declared and
// initialised does not matter; nothing here can throw once the parts exist.
Connection::Connection(TransferHost& host, Parts* parts)
    : CP1(parts->port), waiter(*parts->waiter), log(parts->log), exchange(*parts->exchange),
      device(*parts->device), m_parts(parts), m_host(host) {
    CP1.setBaud(38400);
    CP1.setDataBits(8);
    CP1.setParity(ptNONE);
    CP1.setStopBits(sbONE);
    CP1.setWinQSizeIn(8192);
    CP1.setWinQSizeOut(8192);
    CP1.setReceiveMode(rmRAW);
    CP1.OnPortOpen = [this](TComPort*) { CP1PortOpen(); };
    CP1.OnPortClose = [this](TComPort*) { CP1PortClose(); };
    CP1.OnError = [this](TComPort*) { CP1Error(); };
    CP1.ReceiveCallBack = [this](const QByteArray& data) { exchange.CP1ReceiveCallBack(data); };
}

Connection::~Connection() {
    // Closing while the handlers still point here; the close event must not reach a half-destroyed host.
    CP1.OnPortClose = nullptr;
    CP1.Close();
    if (m_standIn) {
        m_standIn->closed = nullptr;
        m_standIn->close();
        m_standIn->opened = nullptr;
        m_standIn->ReceiveCallBack = nullptr;
    }
}

void Connection::close() {
    if (m_standIn)
        m_standIn->close();
    else
        CP1.Close();
}

void Connection::Baglan(const QString& port) {
    if (m_standIn) {
        m_standIn->open(port);
    } else {
        CP1.setPort(port);
        CP1.Open(); // raises the open event before it returns
    }
    exchange.GelenVeri.clear();
}

void Connection::Kes() {
    exchange.Gonder(QStringLiteral("<EXIT>"));
    close();
}

void Connection::CP1PortOpen() {
    m_portAcik = true;
    Bilgi(m_host, log, QCoreApplication::translate("zn580", "Com Port Bağlandı"));
    if (onPortState) onPortState(true);
}

void Connection::CP1PortClose() {
    m_portAcik = false;
    Bilgi(m_host, log, QCoreApplication::translate("zn580", "Com Port Bağlantı Kesildi"));
    if (onPortState) onPortState(false);
    exchange.setIptal(true); // a running transfer stops exchanging
}

void Connection::CP1Error() {
    Bilgi(m_host, log, QCoreApplication::translate("zn580", "Com Port Hata"));
}

} // namespace zn
