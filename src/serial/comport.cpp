#include "comport.h"

#include "commdevice.h"
#include "netlink.h"
#include "serialdevice.h"
#include "terminator.h"

#include <QDir>

namespace zn {

namespace {

// Modem lines and error counters have no event of their own on a terminal: they are sampled this often.
constexpr int kSamplePeriodMs = 150;

EComError cannotOpen(const QString& path, int err) {
    return EComError(QStringLiteral("TCOMPORT : cannot open ") + path + u'\r' + serialdev::errorText(err),
                     err);
}

} // namespace

TComPort::TComPort(QObject* owner) : QObject(owner) {
    m_readNotifier.setEnabled(false);
    connect(&m_readNotifier, &QSocketNotifier::activated, this, &TComPort::onReadable);
    m_sampleTimer.setInterval(kSamplePeriodMs);
    connect(&m_sampleTimer, &QTimer::timeout, this, &TComPort::onSample);
}

TComPort::~TComPort() {
    Close();
}

QString TComPort::devicePath(const QString& port) {
    if (isNetworkPort(port)) return port;
    return QDir::isAbsolutePath(port) ? port : QStringLiteral("/dev/") + port;
}

void TComPort::Open() {
    if (m_open) return;
    std::unique_ptr<PortDevice> device;
    if (isNetworkPort(m_port)) {
        device = NetDevice::open(m_port, {m_baud, m_dataBits, m_parity, m_stopBits});
    } else {
        const QString path = devicePath(m_port);
        auto line = std::make_unique<TCommDevice>(path);
        if (!line->IsOpen()) throw cannotOpen(path, line->LastError());
        if (const int err = line->SetParams(m_baud, m_dataBits, m_parity, m_stopBits); err != 0)
            throw cannotOpen(path, err);
        device = std::move(line);
    }
    m_lineBuffer.clear(); // nothing of an earlier connection belongs to the first line of this one
    m_device = std::move(device);
    m_open = true;
    ++m_opening;
    m_readNotifier.setSocket(m_device->descriptor());
    m_readNotifier.setEnabled(true);
    if (m_device->hasLineSampling()) m_sampleTimer.start();
    notify(OnPortOpen);
}

void TComPort::Close() {
    if (!m_open) return;
    m_open = false;
    m_readNotifier.setEnabled(false); // before the descriptor is closed
    m_sampleTimer.stop();
    m_rearm = false;
    m_device.reset();
    notify(OnPortClose);
}

template <typename Handling> bool TComPort::handleEvent(Handling handling) {
    if (m_inEvent) return false;
    struct Running {
        TComPort& port;
        explicit Running(TComPort& p) : port(p) { port.m_inEvent = true; }
        ~Running() {
            port.m_inEvent = false;
            if (port.m_rearm && port.m_open) port.m_readNotifier.setEnabled(true);
            port.m_rearm = false;
        }
    } running(*this);
    handling();
    return true;
}

// The descriptor is readable, or the line has hung up (which also wakes a read notifier).
void TComPort::onReadable() {
    if (!m_open) return;
    const bool handled = handleEvent([this] {
        const quint64 opening = m_opening;
        QByteArray data;
        const bool alive = m_device->ReadWaiting(data);
        if (alive || !data.isEmpty()) DoReceive(data);
        // Gone (adapter pulled, far side of a pseudo-terminal closed): the hang-up stays raised, so watching
        // on would spin. Close through the normal path, unless a handler has already closed this opening.
        if (!alive && m_open && m_opening == opening) Close();
    });
    if (!handled) {
        // Inside another event's handler, which processes events: the bytes wait in the driver until
        // it returns, and the notifier rests meanwhile so that it does not fire again and again.
        m_readNotifier.setEnabled(false);
        m_rearm = true;
    }
}

void TComPort::onSample() {
    if (!m_open) return;
    // While another event is handled the change stays to be found: the next sample compares with this one.
    handleEvent([this] {
        quint32 modemBefore = 0;
        if (const quint32 mask = m_device->sampleLines(&modemBefore); mask != 0) DoStatus(mask, modemBefore);
    });
}

void TComPort::SendString(const QByteArray& data) {
    if (m_open && m_device) m_device->WriteBytes(data.constData(), data.size());
}

QString TComPort::Terminator() const {
    return formatTerminator(m_terminator);
}

void TComPort::setTerminator(const QString& text) {
    try {
        m_terminator = parseTerminator(text);
    } catch (const EComError&) {
        m_terminator =
            QByteArrayLiteral("\r\n"); // never left empty: an empty marker would hold every byte back
        throw;
    }
}

void TComPort::DoReceive(const QByteArray& data) {
    if (!m_open || !ReceiveCallBack) return;
    const auto callback = ReceiveCallBack; // a copy: the callback may replace itself
    if (m_receiveMode == rmRAW) {
        callback(data);
        return;
    }
    m_lineBuffer += data;
    const qsizetype end = m_lineBuffer.indexOf(m_terminator);
    if (end < 0) return;
    const QByteArray line = m_lineBuffer.left(end + m_terminator.size());
    m_lineBuffer.remove(0, line.size()); // a further complete line waits for the next receive event
    callback(line);
}

void TComPort::DoStatus(quint32 eventMask, quint32 modemStatus) {
    // The word was sampled before the change, so its inverse is the line's state after it.
    const auto raise = [&](quint32 bit, const TStatusChanged& handler, quint32 on) {
        if ((eventMask & bit) && handler) {
            const auto h = handler;
            h(!(modemStatus & on));
        }
    };
    raise(commev::Cts, OnCTSChanged, modemst::CtsOn);
    raise(commev::Dsr, OnDSRChanged, modemst::DsrOn);
    raise(commev::Rlsd, OnRLSDChanged, modemst::RlsdOn);
    raise(commev::Ring, OnRingChanged, modemst::RingOn);
    if (eventMask & commev::Err) notify(OnError);
}

void TComPort::notify(const TNotifyEvent& event) {
    if (event) {
        const auto handler = event;
        handler(this);
    }
}

} // namespace zn
