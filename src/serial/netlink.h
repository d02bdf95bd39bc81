#pragma once
// A unit's serial line reached over the network, through an Ethernet-to-serial converter or a computer
// running ser2net: "tcp://HOST:PORT" carries the bytes as they are (the converter's own line settings
// apply), "rfc2217://HOST:PORT" speaks Telnet with the COM-PORT-OPTION and sets the far port to the
// component's line settings. NetDevice is the device of one opening, as TCommDevice is for a local line:
// a non-blocking socket that the component's event loop watches, whose close by the far side is a line
// that went away.
#include "portdevice.h"
#include "serialdevice.h"
#include "telnet.h"

#include <QString>
#include <memory>
#include <optional>

namespace zn {

struct NetworkPort {
    enum class Kind { Raw, Rfc2217 };
    Kind kind = Kind::Raw;
    QString host; // without the brackets of an IPv6 literal
    quint16 port = 0;
};

// True for a name that starts with "tcp://" or "rfc2217://" (in any case): never a device path.
bool isNetworkPort(const QString& name);
// The parts of a network port name; nullopt for any other name and for one without a host or with a port
// number outside 1..65535. An IPv6 literal is written in brackets: "tcp://[::1]:3333".
std::optional<NetworkPort> parseNetworkPort(const QString& name);

// Error codes of EComError for a network port that are no system error numbers (those that are, such as
// ECONNREFUSED or ETIMEDOUT, are passed on as they are).
namespace neterr {
constexpr int BadName = -20;         // the name is no "tcp://HOST:PORT" or "rfc2217://HOST:PORT"
constexpr int NameNotResolved = -21; // the host name has no address (or none came in time)
constexpr int NoComPort = -22;       // the server does not take the COM-PORT-OPTION (or says nothing)
constexpr int FarSettings = -23;     // the server did not take the line settings
} // namespace neterr

class NetDevice : public PortDevice {
  public:
    struct Limits {
        int connectMs = 4000;   // name resolution and connecting together
        int negotiateMs = 2000; // the Telnet negotiation and the far port's settings
    };
    // Connects to the server that name names and, for "rfc2217://", negotiates and sets the far port to
    // settings, with DTR and RTS low, no flow control and both queues emptied, as a local port is opened.
    // Throws EComError "TCOMPORT : cannot open NAME\rREASON" with the system's error number or a neterr
    // code; the whole opening never takes longer than the two limits together.
    static std::unique_ptr<NetDevice> open(const QString& name, const serialdev::LineSettings& settings,
                                           Limits limits);
    static std::unique_ptr<NetDevice> open(const QString& name, const serialdev::LineSettings& settings) {
        return open(name, settings, Limits{});
    }
    ~NetDevice() override;
    NetDevice(const NetDevice&) = delete;
    NetDevice& operator=(const NetDevice&) = delete;

    int descriptor() const override { return m_fd; }
    bool ReadWaiting(QByteArray& data) override;
    qint64 WriteBytes(const char* data, qint64 count) override;

    bool telnet() const { return m_kind == NetworkPort::Kind::Rfc2217; }
    // The far port's answers to the line settings, as the server gave them (empty for raw TCP).
    const QList<telnet::ComPortAnswer>& settingAnswers() const { return m_settingAnswers; }

  private:
    NetDevice(int fd, NetworkPort::Kind kind) : m_fd(fd), m_kind(kind) {}
    void negotiate(const QString& name, const serialdev::LineSettings& settings, qint64 deadline);
    bool sendAll(const QByteArray& bytes);
    void acknowledgeAtOnce();

    int m_fd = -1;
    NetworkPort::Kind m_kind;
    telnet::Session m_session;
    QList<telnet::ComPortAnswer> m_settingAnswers;
};

} // namespace zn
