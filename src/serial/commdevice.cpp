#include "commdevice.h"

#include "serialdevice.h"

#include <cerrno>

namespace zn {

TCommDevice::TCommDevice(const QString& devicePath) {
    int fd = -1;
    m_error = serialdev::openPort(devicePath, &fd);
    if (m_error != 0) return;
    // Kept before anything is changed, so closing gives the line back as this program found it.
    if (tcgetattr(fd, &m_saved) != 0) {
        m_error = errno;
        serialdev::closePort(fd, nullptr);
        return;
    }
    // Raw 9600 8N1 from the first moment, so nothing is echoed or translated before SetParams.
    if ((m_error = serialdev::configure(fd, serialdev::LineSettings{})) != 0) {
        serialdev::closePort(fd, &m_saved);
        return;
    }
    m_fd = fd;
    serialdev::lowerDtrRts(m_fd);
    serialdev::purge(m_fd); // what waited in the driver before the opening belongs to nobody here
    // A pseudo-terminal has neither: then nothing needs sampling.
    m_hasModemLines = serialdev::readModemStatus(m_fd, &m_modemStatus);
    m_countsErrors = serialdev::readLineErrorCount(m_fd, &m_lineErrors);
}

TCommDevice::~TCommDevice() {
    if (m_fd >= 0) serialdev::closePort(m_fd, &m_saved);
}

int TCommDevice::SetParams(quint32 baud, int dataBits, TParity parity, TStopBit stopBits) {
    m_error = serialdev::configure(m_fd, {baud, dataBits, parity, stopBits});
    return m_error;
}

bool TCommDevice::ReadWaiting(QByteArray& data) {
    return serialdev::readAvailable(m_fd, data);
}

qint64 TCommDevice::WriteBytes(const char* data, qint64 count) {
    // A line that takes no byte for this long is stuck; the caller's thread must not hang on it.
    constexpr int kStallMs = 2000;
    return serialdev::writeAll(m_fd, data, count, kStallMs);
}

quint32 TCommDevice::sampleLines(quint32* modemBefore) {
    quint32 mask = 0;
    quint32 modem = m_modemStatus;
    if (m_hasModemLines && serialdev::readModemStatus(m_fd, &modem)) {
        const quint32 changed = modem ^ m_modemStatus;
        mask |= (changed & modemst::CtsOn ? commev::Cts : 0) | (changed & modemst::DsrOn ? commev::Dsr : 0) |
                (changed & modemst::RlsdOn ? commev::Rlsd : 0) |
                (changed & modemst::RingOn ? commev::Ring : 0);
    }
    *modemBefore = m_modemStatus;
    m_modemStatus = modem;
    quint64 errors = m_lineErrors;
    if (m_countsErrors && serialdev::readLineErrorCount(m_fd, &errors) && errors != m_lineErrors)
        mask |= commev::Err;
    m_lineErrors = errors;
    return mask;
}

} // namespace zn
