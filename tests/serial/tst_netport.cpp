// TComPort on a network port ("tcp://", "rfc2217://") against a scripted server on 127.0.0.1: the names it
// takes, why an opening fails (with the code the window's hint is chosen by), the far port's settings over
// RFC 2217, bytes carried unchanged both ways (0xFF included), and a far side that closes as a line that
// went away.
#include "netserver.h"
#include "portfixture.h"
#include "serial/netlink.h"
#include "serial/telnet.h"

#include <QTest>
#include <cerrno>

using namespace zn;
namespace t = zn::telnet;

namespace {

// Takes ints so that telnet codes above 127 can be listed beside characters and numbers; each is
// cut to one byte, so 255 becomes 0xFF.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out += char(b);
    return out;
}

// Builds one subnegotiation as the server sends it. The offset turns the client's command number
// into that of the server's reply, and only the value is escaped: a 0xFF inside it would otherwise
// read as IAC, while the framing IAC bytes must stay single.
QByteArray answer(int command, const QByteArray& value) {
    return bytes({t::IAC, t::SB, t::kComPortOption, command + t::kServerOffset}) + t::escape(value) +
           bytes({t::IAC, t::SE});
}

// What a server that speaks RFC 2217 as ser2net does answers to the settings: each of the four line
// settings with the value it took (baud as given here), SET-CONTROL and PURGE-DATA not at all.
QByteArray settingAnswers(quint32 baud) {
    // The baud goes out as four bytes, highest first: 38400 is 0x9600 and becomes 00 00 96 00,
    // 9600 is 0x2580 and becomes 00 00 25 80. The other three answers are fixed at 8 data bits, no
    // parity and one stop bit, so baud is the only setting a script can make differ.
    return answer(1, bytes({int(baud >> 24), int((baud >> 16) & 0xff), int((baud >> 8) & 0xff),
                            int(baud & 0xff)})) +
           answer(2, bytes({8})) + answer(3, bytes({1})) + answer(4, bytes({1}));
}

// The server's side of the negotiation in one piece: binary (0) and suppress-go-ahead (3) in both
// directions, then consent to the client's COM port option.
const QByteArray kAgree = bytes({t::IAC, t::DO, 0, t::IAC, t::WILL, 0, t::IAC, t::DO, 3, t::IAC, t::WILL, 3,
                                 t::IAC, t::DO, t::kComPortOption});
// The scripts take this purge of both queues as the end of the client's settings and answer only
// after it. If the component sent another setting later, the scripts would reply too early and the
// check of the collected settings could miss it.
const QByteArray kLastSetting = t::setByte(t::ComPort::PurgeData, t::value::PurgeBoth);

// What the scripted far side does with the connection.
enum class Far { Nothing, Silent, RefusesComPort, TakesOtherBaud, ClosesAtOnce };

// Outcome of one opening: an empty error with code 0 means that Open returned without throwing.
struct Opened {
    QString error;
    int code = 0;
};

Opened openWithCode(TComPort& port) {
    try {
        port.Open();
        return {};
    } catch (const EComError& e) {
        return {e.message(), e.code()};
    }
}

} // namespace

// Lets a Far value be stored in a column of the test data and fetched again. The macro specialises
// a Qt template, so it has to stand outside the namespace above.
Q_DECLARE_METATYPE(Far)

class TestNetPort : public QObject {
    Q_OBJECT
  private slots:
    void namesAreParsed_data();
    void namesAreParsed();
    void openingFailsWithItsReason_data();
    void openingFailsWithItsReason();
    void rfc2217SetsTheFarPortAndEscapes();
    void rawCarriesEveryByteAndFarCloseIsALostLine();
};

// Rows that are not valid carry an empty host and port 0 only to fill the columns; the test
// returns before comparing them.
void TestNetPort::namesAreParsed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("raw by address") << "tcp://192.168.1.50:3333" << true << false << "192.168.1.50" << 3333;
    QTest::newRow("rfc2217 by name") << "rfc2217://saha-pc:3334" << true << true << "saha-pc" << 3334;
    QTest::newRow("scheme in capitals") << "RFC2217://host:1" << true << true << "host" << 1;
    QTest::newRow("IPv6 literal") << "tcp://[::1]:3333" << true << false << "::1" << 3333;
    // 65535 is the highest port accepted; the row with 65536 below checks the other side of that
    // limit.
    QTest::newRow("slash at the end") << "tcp://h:65535/" << true << false << "h" << 65535;
    QTest::newRow("no port") << "tcp://host" << false << false << "" << 0;
    QTest::newRow("empty port") << "tcp://host:" << false << false << "" << 0;
    QTest::newRow("port 0") << "tcp://host:0" << false << false << "" << 0;
    QTest::newRow("port too big") << "tcp://host:65536" << false << false << "" << 0;
    // A plain number conversion would accept "+33" as 33, so the parser has to insist on digits.
    QTest::newRow("port with a sign") << "tcp://host:+33" << false << false << "" << 0;
    QTest::newRow("no host") << "tcp://:3333" << false << false << "" << 0;
    // Without brackets it is unclear where the address ends and the port begins, so the name is
    // refused rather than split at the last colon.
    QTest::newRow("IPv6 without brackets") << "tcp://::1:3333" << false << false << "" << 0;
    QTest::newRow("brackets around a name") << "tcp://[host]:3333" << false << false << "" << 0;
    QTest::newRow("a path after it") << "tcp://host:3333/x" << false << false << "" << 0;
    QTest::newRow("a device") << "ttyUSB0" << false << false << "" << 0;
    QTest::newRow("a path") << "./tcp:/x" << false << false << "" << 0;
}

void TestNetPort::namesAreParsed() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(bool, rfc2217);
    QFETCH(QString, host);
    QFETCH(int, port);
    const auto p = parseNetworkPort(name);
    QCOMPARE(p.has_value(), valid);
    // A refused name gives an empty optional, which must not be dereferenced below.
    if (!valid) return;
    QVERIFY(isNetworkPort(name));
    QCOMPARE(p->kind == NetworkPort::Kind::Rfc2217, rfc2217);
    QCOMPARE(p->host, host);
    QCOMPARE(int(p->port), port);
    QCOMPARE(TComPort::devicePath(name), name); // never taken for a device under /dev
}

// The reason is only a fragment looked for in the message, whereas the code must match exactly: an
// errno value where the system or the connection failed, a neterr value where the name or the
// negotiation did.
void TestNetPort::openingFailsWithItsReason_data() {
    QTest::addColumn<QString>("name"); // "%1" is the server's port
    QTest::addColumn<Far>("far");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing listens") << "tcp://127.0.0.1:%1" << Far::Nothing << ECONNREFUSED
                                     << qt_error_string(ECONNREFUSED);
    QTest::newRow("nothing listens, rfc2217")
        << "rfc2217://127.0.0.1:%1" << Far::Nothing << ECONNREFUSED << qt_error_string(ECONNREFUSED);
    QTest::newRow("malformed name") << "tcp://127.0.0.1" << Far::Nothing << neterr::BadName
                                    << "Ağ portu adı anlaşılmadı";
    // The .invalid top-level domain is reserved and never resolves, so the row does not depend on
    // the network the test runs in.
    QTest::newRow("name without an address") << "tcp://zn580-no-such-host.invalid:%1" << Far::Nothing
                                             << neterr::NameNotResolved << "zn580-no-such-host.invalid adı";
    QTest::newRow("server says nothing")
        << "rfc2217://127.0.0.1:%1" << Far::Silent << neterr::NoComPort << "görüşmesine yanıt vermedi";
    QTest::newRow("server refuses the option")
        << "rfc2217://127.0.0.1:%1" << Far::RefusesComPort << neterr::NoComPort << "kabul etmedi";
    QTest::newRow("far port stays at 9600") << "rfc2217://127.0.0.1:%1" << Far::TakesOtherBaud
                                            << neterr::FarSettings << "hız 38400 yerine 9600 baud";
    QTest::newRow("server closes at once")
        << "rfc2217://127.0.0.1:%1" << Far::ClosesAtOnce << ECONNRESET << "Sunucu bağlantıyı kapattı";
}

// Each row starts the far side it names, tries to open a port at 38400 and checks message, code
// and state. With Far::Nothing no server is created, and the name points at a port where nobody
// listens.
void TestNetPort::openingFailsWithItsReason() {
    QFETCH(QString, name);
    QFETCH(Far, far);
    QFETCH(int, code);
    QFETCH(QString, reason);
    std::optional<ScriptedServer> server;
    quint16 port = ScriptedServer::closedPort();
    if (far != Far::Nothing) {
        server.emplace([far](int fd) {
            switch (far) {
            // The predicate is never satisfied, so the read holds the connection open up to its
            // limit while the client waits for an answer. Returning early would close the
            // connection and turn this into the ClosesAtOnce case.
            case Far::Silent:
                ScriptedServer::readUntil(
                    fd, [](const QByteArray&) { return false; }, 3000);
                break;
            case Far::RefusesComPort:
                ScriptedServer::readUntilContains(fd, bytes({t::IAC, t::WILL, t::kComPortOption}));
                ScriptedServer::send(fd, bytes({t::IAC, t::DONT, t::kComPortOption}));
                ScriptedServer::readUntil(
                    fd, [](const QByteArray&) { return false; }, 1000);
                break;
            // Agrees to everything and lets the client send all its settings, then confirms 9600
            // where 38400 was asked. The opening must fail on the value in the answer, not on a
            // missing one.
            case Far::TakesOtherBaud:
                ScriptedServer::readUntilContains(fd, bytes({t::IAC, t::WILL, t::kComPortOption}));
                ScriptedServer::send(fd, kAgree);
                ScriptedServer::readUntilContains(fd, kLastSetting);
                ScriptedServer::send(fd, settingAnswers(9600));
                ScriptedServer::readUntil(
                    fd, [](const QByteArray&) { return false; }, 1000);
                break;
            // ClosesAtOnce lands here: the script returns without reading, which ends the
            // connection in the middle of the negotiation.
            default:
                break;
            }
        });
        port = server->port();
    }
    // The malformed name has no place for a port number, and QString::arg warns when it finds no
    // marker to replace.
    const QString portName = name.contains(u"%1") ? name.arg(port) : name;
    TComPort component;
    component.setBaud(38400);
    component.setPort(portName);
    int opens = 0;
    component.OnPortOpen = [&opens](TComPort*) { ++opens; };
    const Opened o = openWithCode(component);
    // The message is the port's name as it was given, a carriage return, then the reason.
    QVERIFY2(o.error.startsWith(QStringLiteral("TCOMPORT : cannot open ") + portName + u'\r'),
             qPrintable(o.error));
    QVERIFY2(o.error.contains(reason), qPrintable(o.error));
    QCOMPARE(o.code, code);
    QVERIFY(!component.IsOpen());
    QCOMPARE(opens, 0);
}

// Follows one session in order: negotiation, settings, a line to the server, a line back. The
// script gathers what the client sent, and the checks on it run after the script has ended.
void TestNetPort::rfc2217SetsTheFarPortAndEscapes() {
    // Declared before the server because its script fills them by reference; they must outlive it.
    QByteArray settings, data;
    ScriptedServer server([&](int fd) {
        settings = ScriptedServer::readUntilContains(fd, bytes({t::IAC, t::WILL, t::kComPortOption}));
        // Asks for an echo the client does not want, and for its signature.
        ScriptedServer::send(fd, kAgree + bytes({t::IAC, t::WILL, 1, t::IAC, t::SB, 44, 0, t::IAC, t::SE}));
        // Appended to the first read, since the client's bytes may be divided between the two
        // reads in any way; the checks below search the whole.
        settings += ScriptedServer::readUntilContains(fd, kLastSetting);
        // A byte before the settings are confirmed is dropped as a local port's opening purges its queue.
        ScriptedServer::send(fd, "stale" + settingAnswers(38400));
        data = ScriptedServer::readUntilContains(fd, "\r\n");
        // On the wire the answer holds a doubled 0xFF and a NOP command. The client must deliver
        // one 0xFF and no trace of the NOP, giving "<OK;\xff>" and the line end.
        ScriptedServer::send(fd, bytes({'<', 'O', 'K', ';', t::IAC, t::IAC, '>', t::IAC, t::NOP}) + "\r\n");
        // Keeps the connection up a little longer, so that the answer is not followed at once by a
        // close.
        ScriptedServer::readUntil(
            fd, [](const QByteArray&) { return false; }, 300);
    });
    TComPort port;
    port.setBaud(38400);
    port.setReceiveMode(rmRAW);
    port.setPort(server.url(QStringLiteral("rfc2217")));
    QByteArray received;
    // The answer may arrive in several pieces, so they are joined and the test waits for the line
    // end.
    port.ReceiveCallBack = [&received](const QByteArray& d) { received += d; };
    const Opened o = openWithCode(port);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QVERIFY(port.IsOpen());
    port.SendString(QByteArray("<YAZ;822;\xff>\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(received.contains("\r\n"), 10000);
    QCOMPARE(received, QByteArray("<OK;\xff>\r\n"));
    // The script writes settings and data while the client runs; they are compared only once it
    // has finished.
    QTRY_VERIFY_WITH_TIMEOUT(server.done(), 10000);
    // The far port as a local one is opened: 38400 8N1, no flow control, DTR and RTS low, queues purged.
    for (const QByteArray& command : {t::setBaudRate(38400), t::setByte(t::ComPort::SetDataSize, 8),
                                      t::setByte(t::ComPort::SetParity, t::value::ParityNone),
                                      t::setByte(t::ComPort::SetStopSize, t::value::StopOne),
                                      t::setByte(t::ComPort::SetControl, t::value::FlowNone),
                                      t::setByte(t::ComPort::SetControl, t::value::DtrOff),
                                      t::setByte(t::ComPort::SetControl, t::value::RtsOff), kLastSetting})
        QVERIFY2(settings.contains(command), qPrintable(command.toHex(' ')));
    // The server's offer to echo must be declined explicitly, and its empty signature request
    // answered with the client's own signature.
    QVERIFY(settings.contains(bytes({t::IAC, t::DONT, 1})));
    QVERIFY(settings.contains(t::comPortCommand(t::ComPort::Signature, t::Session::kSignature)));
    // The single 0xFF given to SendString travels doubled, as telnet requires of a data byte equal
    // to IAC.
    QCOMPARE(data, QByteArray("<YAZ;822;\xff\xff>\r\n"));
    QVERIFY(!received.contains("stale"));
}

// Without telnet, 0xFF is an ordinary byte: the same 256 values must pass each way with nothing
// doubled, removed or interpreted.
void TestNetPort::rawCarriesEveryByteAndFarCloseIsALostLine() {
    QByteArray got;
    ScriptedServer server([&](int fd) {
        // Reads by count, because no byte value could serve as an end mark when all of them occur
        // in the data.
        got = ScriptedServer::readUntil(fd, [](const QByteArray& g) { return g.size() >= 256; });
        ScriptedServer::send(fd, allByteValues());
        // and closes: the far side went away
    });
    TComPort port;
    port.setBaud(38400);
    port.setReceiveMode(rmRAW);
    port.setPort(server.url(QStringLiteral("tcp")));
    QByteArray received;
    int closes = 0;
    port.ReceiveCallBack = [&received](const QByteArray& d) { received += d; };
    port.OnPortClose = [&closes](TComPort*) { ++closes; };
    const Opened o = openWithCode(port);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    port.SendString(allByteValues());
    // Waits for the port to close by itself, not for the bytes. The comparison of received then
    // also shows that data sent just before the far side closed is delivered and not lost with the
    // line.
    QTRY_VERIFY_WITH_TIMEOUT(!port.IsOpen(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(server.done(), 10000);
    QCOMPARE(got, allByteValues());
    QCOMPARE(received, allByteValues());
    // A lost line raises OnPortClose just as Close does, and only once.
    QCOMPARE(closes, 1);
    port.SendString("after"); // nothing, no error, on a closed port
}

std::unique_ptr<QObject> makeNetPortTests() {
    return std::make_unique<TestNetPort>();
}

#include "tst_netport.moc"
