#include "sim/ptyserver.h"

#include "text/cp1254.h"

#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace zn::sim {
namespace {
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
}
} // namespace

PtyServer::PtyServer(SimUnit& unit, QObject* parent) : QObject(parent), m_unit(unit) {}

PtyServer::~PtyServer() {
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

bool PtyServer::open(QString* error) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0) return *error = systemError("posix_openpt"), false;
    if (::grantpt(m_master) != 0) return *error = systemError("grantpt"), false;
    if (::unlockpt(m_master) != 0) return *error = systemError("unlockpt"), false;
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) return *error = systemError("ptsname"), false;
    m_slavePath = QString::fromLocal8Bit(name);

    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) return *error = systemError("open slave"), false;
    termios tio{};
    if (::tcgetattr(m_slave, &tio) != 0) return *error = systemError("tcgetattr"), false;
    ::cfmakeraw(&tio); // CR and LF pass unchanged, nothing is echoed
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0) return *error = systemError("tcsetattr"), false;

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyServer::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyServer::onWritable);
    return true;
}

void PtyServer::onReadable() {
    char buf[4096];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n <= 0) return; // EAGAIN, or EIO while the slave is between clients: wait for the next wake-up
    for (const ReplyPlan& plan : m_unit.receive(QByteArrayView(buf, n)))
        play(plan);
}

void PtyServer::play(const ReplyPlan& plan) {
    if (m_verbose) {
        QString line = QStringLiteral("=> ") + cp1254::decode(plan.command);
        if (plan.fault != Fault::None) line += QStringLiteral("   [%1]").arg(faultName(plan.fault));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    for (const ReplyChunk& chunk : plan.chunks) {
        if (chunk.delayMs <= 0)
            send(chunk.bytes);
        else
            QTimer::singleShot(int(chunk.delayMs), Qt::PreciseTimer, this,
                               [this, b = chunk.bytes] { send(b); });
    }
    if (!plan.hangUp) return;
    const qint64 last = plan.chunks.isEmpty() ? 0 : plan.chunks.last().delayMs;
    QTimer::singleShot(int(last), Qt::PreciseTimer, this, &PtyServer::hangUp);
}

void PtyServer::send(const QByteArray& bytes) {
    if (m_master < 0) return;
    m_out += bytes;
    onWritable();
}

void PtyServer::onWritable() {
    while (!m_out.isEmpty()) {
        const ssize_t n = ::write(m_master, m_out.constData(), size_t(m_out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the slave's queue is full: go on when the master can take more
        m_out.remove(0, n);
    }
    m_writeNotifier->setEnabled(!m_out.isEmpty());
}

void PtyServer::hangUp() {
    if (m_master < 0) return;
    delete m_readNotifier;
    delete m_writeNotifier;
    m_readNotifier = m_writeNotifier = nullptr;
    ::close(m_slave);
    ::close(m_master);
    m_slave = m_master = -1;
    emit lineGone();
}

} // namespace zn::sim
