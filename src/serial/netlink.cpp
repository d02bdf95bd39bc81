#include "serial/netlink.h"

#include "serial/comerror.h"

#include <QElapsedTimer>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zn {

namespace {

const QString kTcp = QStringLiteral("tcp://");
const QString kRfc2217 = QStringLiteral("rfc2217://");

// A line that takes no byte for this long is stuck, as for a local line.
constexpr int kStallMs = 2000;

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int remaining(qint64 deadline) {
    return int(std::max<qint64>(0, deadline - nowMs()));
}

[[noreturn]] void fail(const QString& name, const QString& reason, int code) {
    throw EComError(QStringLiteral("TCOMPORT : cannot open ") + name + u'\r' + reason, code);
}

struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int result = 0;
    addrinfo* addresses = nullptr;
};

// getaddrinfo has no time limit of its own: it runs on a thread of its own, and a lookup that has not come
// back by the deadline is left to finish there (it frees what it finds).
addrinfo* resolve(const QString& name, const NetworkPort& p, qint64 deadline) {
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host = p.host.toStdString(), service = std::to_string(p.port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        std::lock_guard lock(lookup->mutex);
        if (lookup->abandoned) {
            if (result == 0) freeaddrinfo(found);
        } else {
            lookup->result = result;
            lookup->addresses = result == 0 ? found : nullptr;
        }
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_for(lock, std::chrono::milliseconds(remaining(deadline)),
                               [&] { return lookup->finished; })) {
        lookup->abandoned = true;
        fail(name, QStringLiteral("%1 adı zamanında çözülemedi").arg(p.host), neterr::NameNotResolved);
    }
    if (lookup->result != 0)
        fail(name,
             QStringLiteral("%1 adı çözülemedi (%2)")
                 .arg(p.host, QString::fromLocal8Bit(gai_strerror(lookup->result))),
             neterr::NameNotResolved);
    return lookup->addresses;
}

// Keeps a quiet connection checked, so a far side that vanished without a word (a cable pulled at the
// site) is noticed in about ten seconds, and small commands leave at once.
void tune(int fd) {
    const int on = 1, idle = 5, interval = 2, count = 3, userTimeoutMs = 10000;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
}

// One address: a non-blocking connect waited for until the deadline. The descriptor, or -1 with *err set.
int connectTo(const addrinfo* a, qint64 deadline, int* err) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
    if (errno != EINPROGRESS) {
        *err = errno;
        ::close(fd);
        return -1;
    }
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        const int ready = poll(&p, 1, remaining(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            *err = ETIMEDOUT;
            break;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        if (ready < 0)
            *err = errno;
        else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
            *err = errno;
        else if (soError != 0)
            *err = soError;
        else
            return fd;
        break;
    }
    ::close(fd);
    return -1;
}

QString parityName(quint8 v) {
    switch (v) {
    case telnet::value::ParityNone:
        return QStringLiteral("yok");
    case telnet::value::ParityOdd:
        return QStringLiteral("tek");
    case telnet::value::ParityEven:
        return QStringLiteral("çift");
    case telnet::value::ParityMark:
        return QStringLiteral("mark");
    case telnet::value::ParitySpace:
        return QStringLiteral("space");
    default:
        return QString::number(v);
    }
}

} // namespace

bool isNetworkPort(const QString& name) {
    return name.startsWith(kTcp, Qt::CaseInsensitive) || name.startsWith(kRfc2217, Qt::CaseInsensitive);
}

std::optional<NetworkPort> parseNetworkPort(const QString& name) {
    NetworkPort p;
    QStringView rest;
    if (name.startsWith(kTcp, Qt::CaseInsensitive)) {
        p.kind = NetworkPort::Kind::Raw;
        rest = QStringView(name).sliced(kTcp.size());
    } else if (name.startsWith(kRfc2217, Qt::CaseInsensitive)) {
        p.kind = NetworkPort::Kind::Rfc2217;
        rest = QStringView(name).sliced(kRfc2217.size());
    } else {
        return std::nullopt;
    }
    if (rest.endsWith(u'/')) rest.chop(1); // "tcp://host:3333/", as a browser would write it
    QStringView host, port;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0 || close + 1 >= rest.size() || rest[close + 1] != u':') return std::nullopt;
        host = rest.sliced(1, close - 1);
        port = rest.sliced(close + 2);
        if (!host.contains(u':')) return std::nullopt; // brackets hold an IPv6 literal only
    } else {
        const qsizetype colon = rest.lastIndexOf(u':');
        if (colon < 0) return std::nullopt;
        host = rest.first(colon);
        port = rest.sliced(colon + 1);
        if (host.contains(u':')) return std::nullopt; // an IPv6 literal without its brackets
    }
    if (host.isEmpty() || host.contains(u'/') || host.contains(u'@') || host.contains(u' '))
        return std::nullopt;
    for (QChar c : port)
        if (!c.isDigit() || c.unicode() > 0x7f) return std::nullopt;
    bool ok = false;
    const uint number = port.toUInt(&ok);
    if (!ok || number == 0 || number > 65535) return std::nullopt;
    p.host = host.toString();
    p.port = quint16(number);
    return p;
}

std::unique_ptr<NetDevice> NetDevice::open(const QString& name, const serialdev::LineSettings& settings,
                                           Limits limits) {
    const auto p = parseNetworkPort(name);
    if (!p)
        fail(name,
             QStringLiteral("Ağ portu adı anlaşılmadı: tcp://ADRES:PORT ya da rfc2217://ADRES:PORT "
                            "biçiminde yazılır"),
             neterr::BadName);
    const qint64 connectDeadline = nowMs() + limits.connectMs;
    addrinfo* addresses = resolve(name, *p, connectDeadline);
    int fd = -1;
    int err = ENOENT;
    // Each address in turn ("localhost" may be ::1 and 127.0.0.1), all within the one limit.
    for (const addrinfo* a = addresses; a && fd < 0; a = a->ai_next)
        fd = connectTo(a, connectDeadline, &err);
    freeaddrinfo(addresses);
    if (fd < 0) {
        if (err == ETIMEDOUT)
            fail(name,
                 QStringLiteral("%1 saniyede bağlantı kurulamadı (%2)")
                     .arg(limits.connectMs / 1000.0, 0, 'g', 2)
                     .arg(serialdev::errorText(ETIMEDOUT)),
                 ETIMEDOUT);
        fail(name, serialdev::errorText(err), err);
    }
    tune(fd);
    std::unique_ptr<NetDevice> device(new NetDevice(fd, p->kind));
    if (device->telnet()) device->negotiate(name, settings, nowMs() + limits.negotiateMs);
    return device;
}

NetDevice::~NetDevice() {
    if (m_fd >= 0) ::close(m_fd);
}

// Blocking within the deadline, as a local port's opening blocks in the driver: the window opens the port
// in one step, and the opening is over before the first command is sent.
void NetDevice::negotiate(const QString& name, const serialdev::LineSettings& s, qint64 deadline) {
    using telnet::ComPort;
    namespace v = telnet::value;
    // Data before the far port is set belongs to nobody here, as a local port's queues are purged.
    QByteArray dropped;
    const auto receiveUntil = [&](const std::function<bool()>& done, const QString& silence) {
        while (!done()) {
            pollfd p{m_fd, POLLIN, 0};
            const int ready = poll(&p, 1, remaining(deadline));
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) fail(name, silence, neterr::NoComPort);
            char buffer[1024];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) fail(name, QStringLiteral("Sunucu bağlantıyı kapattı"), n == 0 ? ECONNRESET : errno);
            QByteArray reply;
            m_session.feed(QByteArrayView(buffer, n), dropped, reply);
            if (!reply.isEmpty() && !sendAll(reply))
                fail(name, QStringLiteral("Sunucu bağlantıyı kapattı"), ECONNRESET);
            m_settingAnswers += m_session.takeAnswers();
        }
    };

    if (!sendAll(m_session.start())) fail(name, QStringLiteral("Sunucu bağlantıyı kapattı"), ECONNRESET);
    receiveUntil([this] { return m_session.comPortAnswered(); },
                 QStringLiteral("Sunucu Telnet COM-PORT-OPTION (RFC 2217) görüşmesine yanıt vermedi"));
    if (!m_session.comPortAccepted())
        fail(name, QStringLiteral("Sunucu Telnet COM-PORT-OPTION'ı (RFC 2217) kabul etmedi"),
             neterr::NoComPort);

    quint8 parity = v::ParityNone;
    switch (s.parity) {
    case ptODD:
        parity = v::ParityOdd;
        break;
    case ptEVEN:
        parity = v::ParityEven;
        break;
    case ptMARK:
        parity = v::ParityMark;
        break;
    case ptSPACE:
        parity = v::ParitySpace;
        break;
    default:
        break;
    }
    const quint8 stop = s.stopBits == snTWO    ? v::StopTwo
                        : s.stopBits == sbONE5 ? v::StopOneAndHalf
                                               : v::StopOne;
    // The line settings, then DTR and RTS low and both queues emptied, as a local port is opened. A server
    // need not answer SET-CONTROL (ser2net on a pseudo-terminal does not): only the four settings are
    // waited for.
    QByteArray out =
        telnet::setBaudRate(s.baud) + telnet::setByte(ComPort::SetDataSize, quint8(s.dataBits)) +
        telnet::setByte(ComPort::SetParity, parity) + telnet::setByte(ComPort::SetStopSize, stop) +
        telnet::setByte(ComPort::SetControl, v::FlowNone) + telnet::setByte(ComPort::SetControl, v::DtrOff) +
        telnet::setByte(ComPort::SetControl, v::RtsOff) + telnet::setByte(ComPort::PurgeData, v::PurgeBoth);
    if (!sendAll(out)) fail(name, QStringLiteral("Sunucu bağlantıyı kapattı"), ECONNRESET);
    const auto answer = [this](ComPort c) -> const telnet::ComPortAnswer* {
        for (const auto& a : m_settingAnswers)
            if (a.command == quint8(c)) return &a;
        return nullptr;
    };
    receiveUntil(
        [&] {
            return answer(ComPort::SetBaudRate) && answer(ComPort::SetDataSize) &&
                   answer(ComPort::SetParity) && answer(ComPort::SetStopSize);
        },
        QStringLiteral("Sunucu uzak portun hızını ve çerçevesini (%1 baud, %2 veri biti) onaylamadı")
            .arg(s.baud)
            .arg(s.dataBits));
    QStringList refused;
    if (const quint32 baud = telnet::baudOf(*answer(ComPort::SetBaudRate)); baud != s.baud)
        refused << QStringLiteral("hız %1 yerine %2 baud").arg(s.baud).arg(baud);
    const auto byteOf = [&](ComPort c) {
        return answer(c)->value.isEmpty() ? 0 : quint8(answer(c)->value[0]);
    };
    if (const quint8 bits = byteOf(ComPort::SetDataSize); bits != s.dataBits)
        refused << QStringLiteral("veri biti %1 yerine %2").arg(s.dataBits).arg(bits);
    if (const quint8 par = byteOf(ComPort::SetParity); par != parity)
        refused << QStringLiteral("parite %1 yerine %2").arg(parityName(parity), parityName(par));
    if (const quint8 st = byteOf(ComPort::SetStopSize); st != stop)
        refused << QStringLiteral("dur biti kodu %1 yerine %2").arg(stop).arg(st);
    if (!refused.isEmpty())
        fail(name, QStringLiteral("Uzak port ayarları alınmadı: ") + refused.join(QStringLiteral(", ")),
             neterr::FarSettings);
}

bool NetDevice::sendAll(const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL: a connection the far side closed fails the write instead of ending the program.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        pollfd p{m_fd, POLLOUT, 0};
        const int ready = poll(&p, 1, kStallMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

// A reply comes in pieces (a line at a time from the unit's UART). A server that holds a small piece back
// until the one before is acknowledged (Nagle's rule, ser2net's and many converters' default) would wait
// for this side's delayed acknowledgement, up to 40 ms a piece: acknowledging each piece at once keeps
// the far line's pace. The kernel drops the quick mode again by itself, so it is set after every read.
void NetDevice::acknowledgeAtOnce() {
    const int on = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

bool NetDevice::ReadWaiting(QByteArray& data) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            acknowledgeAtOnce();
            if (telnet()) {
                QByteArray reply;
                m_session.feed(QByteArrayView(buffer, n), data, reply);
                m_session.takeAnswers(); // the answers to SET-CONTROL and PURGE-DATA, and notifications
                if (!reply.isEmpty()) sendAll(reply);
            } else {
                data.append(buffer, n);
            }
            if (size_t(n) < sizeof buffer) return true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing more waiting; 0 is the far side's close, any other failure a broken connection.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
}

qint64 NetDevice::WriteBytes(const char* data, qint64 count) {
    const QByteArrayView bytes(data, count);
    if (!telnet()) return sendAll(bytes.toByteArray()) ? count : 0;
    return sendAll(telnet::escape(bytes, m_session.sendingBinary())) ? count : 0;
}

} // namespace zn
