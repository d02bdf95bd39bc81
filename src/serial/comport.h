#pragma once
// TComPort: one serial port as a component of the window's thread. It opens the port with its line
// settings, writes texts to it, and delivers received bytes, modem-line changes and line errors through
// its handlers, always on the thread it lives in. That thread's event loop watches the port's descriptor
// itself (a socket notifier, as Qt's own serial port does): no second thread, no hand-over between threads,
// and no CPU while the line is silent. Events are handled one at a time: while a handler runs (and perhaps
// processes events), further bytes wait in the driver.
#include "comerror.h"
#include "comtypes.h"
#include "link.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace zn {

class PortDevice;

class TComPort : public QObject, public Link {
    Q_OBJECT

  public:
    using TNotifyEvent = std::function<void(TComPort* Sender)>;
    using TStatusChanged = std::function<void(bool Status)>;

    explicit TComPort(QObject* owner = nullptr);
    ~TComPort() override; // closes the port when open

    // Opens Port and starts watching it, then raises OnPortOpen. Does nothing when open. Throws EComError
    // "TCOMPORT : cannot open <device path>\r<system's reason>" when the port cannot be opened or refuses
    // the line settings, or is the program's own terminal; the component then stays closed.
    void Open();
    // Stops watching the port, gives it its line settings of before the opening back, closes it and raises
    // OnPortClose. Does nothing when not open. A port that goes away while open is closed the same way, so
    // OnPortClose tells the program the port is gone.
    void Close();
    bool IsOpen() const { return m_open; }
    // Writes every byte of data; nothing (and no error) when closed. No terminator is added.
    void SendString(const QByteArray& data) override;

    // Settings; the line settings take effect at the next Open. A name that is not an absolute path is a
    // device under /dev ("ttyUSB0" is /dev/ttyUSB0); "tcp://HOST:PORT" and "rfc2217://HOST:PORT" name a
    // serial line on the network (NetDevice), opened within a few seconds or not at all.
    QString Port() const { return m_port; }
    void setPort(const QString& port) { m_port = port; }
    quint32 Baud() const { return m_baud; }
    void setBaud(quint32 baud) { m_baud = baud; }
    quint8 DataBits() const { return m_dataBits; }
    void setDataBits(quint8 bits) { m_dataBits = bits; }
    TParity Parity() const { return m_parity; }
    void setParity(TParity parity) { m_parity = parity; }
    TStopBit StopBits() const { return m_stopBits; }
    void setStopBits(TStopBit stopBits) { m_stopBits = stopBits; }
    // Kept for callers that set them; the Linux terminal layer sizes its own queues.
    quint32 WinQSizeIn() const { return m_qSizeIn; }
    void setWinQSizeIn(quint32 size) { m_qSizeIn = size; }
    quint32 WinQSizeOut() const { return m_qSizeOut; }
    void setWinQSizeOut(quint32 size) { m_qSizeOut = size; }
    TReceiveMode ReceiveMode() const { return m_receiveMode; }
    void setReceiveMode(TReceiveMode mode) { m_receiveMode = mode; }
    // "#" and decimal byte codes, "#13#10" for CR LF. A piece that is not a number, or a text that gives no
    // byte, throws EComError and leaves the terminator at CR LF.
    QString Terminator() const;
    void setTerminator(const QString& text);

    // The device a port name stands for (a network port's name as it is).
    static QString devicePath(const QString& port);

    TNotifyEvent OnPortOpen;
    TNotifyEvent OnPortClose;
    TNotifyEvent OnError; // framing, parity or overrun error on the line; the port stays open
    // Each gets the line's state after the change (for ring: the indicator's state).
    TStatusChanged OnCTSChanged;
    TStatusChanged OnDSRChanged;
    TStatusChanged OnRingChanged;
    TStatusChanged OnRLSDChanged;
    // ReceiveCallBack (from Link) gets the bytes: each chunk as read in rmRAW, one line with its terminator
    // per receive event in rmTERM.

  private:
    void onReadable();
    void onSample();
    void DoReceive(const QByteArray& data);
    void DoStatus(quint32 eventMask, quint32 modemStatus);
    void notify(const TNotifyEvent& event);
    // Runs one event's handling; false (and nothing run) while another event is being handled.
    template <typename Handling> bool handleEvent(Handling handling);

    QString m_port = QStringLiteral("COM1");
    quint32 m_baud = 9600;
    quint8 m_dataBits = 8;
    TParity m_parity = ptNONE;
    TStopBit m_stopBits = sbONE;
    quint32 m_qSizeIn = 8192;
    quint32 m_qSizeOut = 8192;
    TReceiveMode m_receiveMode = rmTERM;
    QByteArray m_terminator = QByteArrayLiteral("\r\n");

    bool m_open = false;
    std::unique_ptr<PortDevice> m_device;
    QSocketNotifier m_readNotifier{QSocketNotifier::Read}; // on the open port's descriptor
    QTimer m_sampleTimer;    // modem lines and error counters, where the driver has them
    bool m_inEvent = false;  // an event's handling is running
    bool m_rearm = false;    // the notifier was paused during it
    quint64 m_opening = 0;   // counts openings, so a handler that closes and reopens is noticed
    QByteArray m_lineBuffer; // rmTERM: received text not yet delivered
};

} // namespace zn
