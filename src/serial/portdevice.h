#pragma once
// What TComPort holds while it is open: the device of one opening, behind a descriptor that the owning
// thread's event loop watches. A serial line (TCommDevice) and a serial line on the network (NetDevice) are
// the two kinds; the component treats both alike, so a far unit goes through the same reception, closing and
// events as one on the technician's own port.
#include <QByteArray>
#include <QtGlobal>

namespace zn {

class PortDevice {
  public:
    virtual ~PortDevice() = default;
    // The descriptor to watch for reading; readable also when the device has gone away.
    virtual int descriptor() const = 0;
    // Appends every data byte waiting to data. False when the device has gone away (a pulled adapter, a
    // connection closed by the far side): what was read before that is still appended.
    virtual bool ReadWaiting(QByteArray& data) = 0;
    // Writes all bytes, waiting for room a bounded time; the number written.
    virtual qint64 WriteBytes(const char* data, qint64 count) = 0;
    // True where modem lines or error counters must be sampled.
    virtual bool hasLineSampling() const { return false; }
    // The event bits (commev) found since the last sample; *modemBefore gets the modem-status word before.
    virtual quint32 sampleLines(quint32* modemBefore) {
        *modemBefore = 0;
        return 0;
    }
};

} // namespace zn
