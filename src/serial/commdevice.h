#pragma once
// The device of one opening of a serial port: the descriptor, opened for this program alone and set up as
// a raw line, the line settings it had before (given back when it closes), reads and writes, and the
// sampling of modem lines and error counters. It does no waiting of its own: the component watches the
// descriptor from its thread's event loop.
#include "comtypes.h"
#include "portdevice.h"

#include <QByteArray>
#include <QString>
#include <termios.h>

namespace zn {

class TCommDevice : public PortDevice {
  public:
    // Opens and prepares the device at devicePath: raw 9600 8N1, DTR and RTS low, both queues emptied.
    explicit TCommDevice(const QString& devicePath);
    // Gives the line its settings of before the opening back, lets the device go and closes it.
    ~TCommDevice() override;
    TCommDevice(const TCommDevice&) = delete;
    TCommDevice& operator=(const TCommDevice&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int descriptor() const override { return m_fd; }
    // The error code (serialdev::errorText) of the step that failed to open the device or to apply
    // SetParams; 0 when none failed.
    int LastError() const { return m_error; }

    // Applies speed and framing; 0 or the errno why the driver did not take them.
    int SetParams(quint32 baud, int dataBits, TParity parity, TStopBit stopBits);
    // Appends every byte waiting to data. False when the device has gone away (hang-up, EIO): what was
    // read before that is still appended.
    bool ReadWaiting(QByteArray& data) override;
    // Writes all bytes, waiting for room in the driver's queue; the number written.
    qint64 WriteBytes(const char* data, qint64 count) override;

    // True where the driver reports modem lines or counts line errors, which must then be sampled.
    bool hasLineSampling() const override { return m_hasModemLines || m_countsErrors; }
    // The event bits (commev) for modem lines that changed and line errors counted since the last sample;
    // *modemBefore gets the modem-status word as it was before the change.
    quint32 sampleLines(quint32* modemBefore) override;

  private:
    int m_fd = -1;
    int m_error = 0;
    termios m_saved{};
    bool m_hasModemLines = false;
    bool m_countsErrors = false;
    quint32 m_modemStatus = 0;
    quint64 m_lineErrors = 0;
};

} // namespace zn
