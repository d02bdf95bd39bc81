#include "app/connection.h"

namespace zn {

Connection::Connection(TransferHost& host) : m_host(host) {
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
}

void Connection::Baglan(const QString& port) {
    CP1.setPort(port);
    CP1.Open(); // raises the open event before it returns
    exchange.GelenVeri.clear();
}

void Connection::Kes() {
    exchange.Gonder(QStringLiteral("<EXIT>"));
    CP1.Close();
}

void Connection::CP1PortOpen() {
    m_portAcik = true;
    Bilgi(m_host, log, QStringLiteral("Com Port Bağlandı"));
    if (onPortState) onPortState(true);
}

void Connection::CP1PortClose() {
    m_portAcik = false;
    Bilgi(m_host, log, QStringLiteral("Com Port Bağlantı Kesildi"));
    if (onPortState) onPortState(false);
    exchange.setIptal(true); // a running transfer stops exchanging
}

void Connection::CP1Error() {
    Bilgi(m_host, log, QStringLiteral("Com Port Hata"));
}

} // namespace zn
