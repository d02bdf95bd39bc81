#pragma once
// The worker of one opening of a serial port. It owns the device and a stop descriptor, sleeps in poll()
// until the port has something to report, and hands each event to the thread this object lives in (the
// component's, which made it) with a blocking call, so that reading and every handler run there; the
// worker itself does nothing but wait.
#include "comtypes.h"

#include <QThread>
#include <functional>

namespace zn {

class TCommThread : public QThread {
    Q_OBJECT

  public:
    // Opens and prepares the device at devicePath; the thread is not started.
    explicit TCommThread(const QString& devicePath);
    ~TCommThread() override;

    bool IsOpen() const { return m_fd >= 0; }
    // errno of the step that failed to open the device or to apply SetParams; 0 when none failed.
    int LastError() const { return m_error; }

    // Applies speed and framing; 0 or the errno why the driver did not take them.
    int SetParams(quint32 baud, int dataBits, TParity parity, TStopBit stopBits);
    // Reads up to count bytes that are waiting; the number read.
    qint64 ReadBytes(char* buffer, qint64 count);
    // Writes all bytes, waiting for room in the driver's queue; the number written.
    qint64 WriteBytes(const char* data, qint64 count);
    // Drops the receive handler and wakes the worker to end its run. Safe at any time after construction.
    void Stop();

    // True while HandleEvent runs: the worker is then blocked until it returns.
    bool InHandOver() const { return m_inHandOver; }

    // Both run inside HandleEvent. Receive: the number of bytes waiting. Status: the event mask without the
    // receive bit, and the modem-status word sampled before the event.
    std::function<void(qint64 waiting)> ReceiveHandler;
    std::function<void(quint32 eventMask, quint32 modemStatus)> StatusHandler;

  protected:
    void run() override;

  private:
    Q_INVOKABLE void handOver();
    void HandleEvent();
    quint32 sampleLines();

    int m_fd = -1;
    int m_stopFd = -1;
    int m_error = 0;
    bool m_hasModemLines = false;
    bool m_countsErrors = false;
    quint32 m_modemStatus = 0; // latest sample (worker)
    quint64 m_lineErrors = 0;  // latest error count (worker)
    quint32 m_eventMask = 0;   // of the event being handed over
    quint32 m_eventModem = 0;  // modem-status word before that event
    bool m_inHandOver = false; // component's thread only
};

} // namespace zn
