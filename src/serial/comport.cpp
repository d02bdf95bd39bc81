#include "comport.h"

#include "commthread.h"
#include "serialdevice.h"
#include "terminator.h"

#include <QDir>
#include <QEventLoop>

namespace zn {

namespace {

EComError cannotOpen(const QString& path, int err) {
    return EComError(QStringLiteral("TCOMPORT : cannot open ") + path + u'\r' + serialdev::errorText(err));
}

// Waits for the worker's run to end while serving the hand-overs it may still make, so that a worker
// blocked in one can finish.
void waitForRunEnd(TCommThread& worker) {
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    if (!worker.isFinished()) loop.exec();
    worker.wait();
}

} // namespace

TComPort::TComPort(QObject* owner) : QObject(owner) {}

TComPort::~TComPort() {
    Close();
}

QString TComPort::devicePath(const QString& port) {
    return QDir::isAbsolutePath(port) ? port : QStringLiteral("/dev/") + port;
}

void TComPort::Open() {
    if (m_open) return;
    const QString path = devicePath(m_port);
    auto worker = std::make_unique<TCommThread>(path);
    if (!worker->IsOpen()) throw cannotOpen(path, worker->LastError());
    if (const int err = worker->SetParams(m_baud, m_dataBits, m_parity, m_stopBits); err != 0)
        throw cannotOpen(path, err);
    worker->ReceiveHandler = [this](qint64 waiting) { DoReceive(waiting); };
    worker->StatusHandler = [this](quint32 mask, quint32 modem) { DoStatus(mask, modem); };
    connect(worker.get(), &QThread::finished, this, &TComPort::workerFinished);
    m_lineBuffer.clear(); // nothing of an earlier connection belongs to the first line of this one
    m_thread = std::move(worker);
    m_open = true;
    m_thread->start(QThread::HighPriority);
    notify(OnPortOpen);
}

void TComPort::Close() {
    if (!m_open) return;
    m_open = false;
    std::unique_ptr<TCommThread> worker = std::move(m_thread);
    worker->ReceiveHandler = nullptr;
    worker->StatusHandler = nullptr;
    worker->Stop();
    if (worker->InHandOver()) {
        // Closed from inside one of our handlers: the worker is blocked until that handler returns, so it
        // cannot be waited for here. It ends right after and then releases itself and the device.
        TCommThread* detached = worker.release();
        connect(detached, &QThread::finished, detached, &QObject::deleteLater);
    } else {
        waitForRunEnd(*worker);
    }
    notify(OnPortClose);
}

// The worker ended on its own: the device went away. Close through the normal path.
void TComPort::workerFinished() {
    if (m_open && m_thread && m_thread->isFinished()) Close();
}

void TComPort::SendString(const QByteArray& data) {
    if (m_open && m_thread) m_thread->WriteBytes(data.constData(), data.size());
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

void TComPort::DoReceive(qint64 waiting) {
    QByteArray data(waiting, Qt::Uninitialized);
    data.truncate(m_thread ? m_thread->ReadBytes(data.data(), waiting) : 0);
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
