// The window on a far unit: a "tcp://" port typed into the box is remembered as any port, opened, read
// through, kept when the machine's port list changes, and lost like a pulled adapter when the far side
// closes; a refused one shows what to check. The far side is a raw TCP server in this process that relays
// to the simulated unit's pseudo-terminal.
#include "configfile/profile.h"
#include "testhelpers.h"
#include "uitest.h"

#include <QSocketNotifier>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zn;
using namespace zn::ui;

namespace {

// One TCP connection on 127.0.0.1 relayed, byte for byte, to a terminal device; all on the event loop.
class TcpRelay {
  public:
    explicit TcpRelay(const QString& device) : m_device(device) {
        m_listen = testhelpers::loopbackSocket(true, &m_port, SOCK_NONBLOCK);
        m_accept = std::make_unique<QSocketNotifier>(m_listen, QSocketNotifier::Read);
        QObject::connect(m_accept.get(), &QSocketNotifier::activated, [this] { accept(); });
    }
    ~TcpRelay() {
        drop();
        m_accept.reset();
        ::close(m_listen);
    }
    QString url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }
    bool connected() const { return m_client >= 0; }
    // The far side goes away: the connection and the device are closed.
    void drop() {
        m_fromClient.reset();
        m_fromDevice.reset();
        if (m_client >= 0) ::close(m_client);
        if (m_tty >= 0) ::close(m_tty);
        m_client = m_tty = -1;
    }

  private:
    void accept() {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        drop();
        m_client = fd;
        m_tty = ::open(QFile::encodeName(m_device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        m_fromClient = std::make_unique<QSocketNotifier>(m_client, QSocketNotifier::Read);
        m_fromDevice = std::make_unique<QSocketNotifier>(m_tty, QSocketNotifier::Read);
        QObject::connect(m_fromClient.get(), &QSocketNotifier::activated, [this] { copy(m_client, m_tty); });
        QObject::connect(m_fromDevice.get(), &QSocketNotifier::activated, [this] { copy(m_tty, m_client); });
    }
    void copy(int from, int to) {
        char buffer[4096];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0) {
            if (n == 0 || errno != EAGAIN) drop();
            return;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::send(to, buffer + done, size_t(n - done), MSG_NOSIGNAL);
            if (w > 0)
                done += w;
            else if (w < 0 && errno == ENOTSOCK)
                done += std::max<ssize_t>(0, ::write(to, buffer + done, size_t(n - done)));
            else if (w < 0 && errno != EAGAIN)
                return;
        }
    }

    QString m_device;
    int m_listen = -1, m_client = -1, m_tty = -1;
    quint16 m_port = 0;
    std::unique_ptr<QSocketNotifier> m_accept, m_fromClient, m_fromDevice;
};

} // namespace

class NetworkPortTests : public QObject {
    Q_OBJECT
  private slots:
    void typedNetworkPortIsRememberedAndReadThrough() {
        UiFixture f;
        TfMain& w = f.open();
        f.unit.setValue(822, QStringLiteral("UZAK-ZN580"));
        f.server = std::make_unique<sim::PtyServer>(f.unit);
        QString error;
        QVERIFY2(f.server->open(&error), qPrintable(error));
        TcpRelay far(f.server->slavePath());
        w.portBox()->setEditText(far.url());
        f.click("btnbaglan");
        QVERIFY2(f.script.messages.isEmpty(), qPrintable(f.script.messages.join(u'\n')));
        QVERIFY(w.connection().PortAcik());
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        QCOMPARE(ReadINI(QStringLiteral("AYAR"), QStringLiteral("port"), QString(), f.settingsFile()),
                 far.url());
        // The machine's serial ports change: the typed far port stays in the box and stays open.
        w.portsPlugged({QStringLiteral("ttyUSB0")});
        QCOMPARE(w.portBox()->currentText(), far.url());
        QVERIFY(w.connection().PortAcik());

        f.click("btnoku");
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("UZAK-ZN580"));
        QVERIFY(f.log().join(u'\n').contains(QStringLiteral("UZAK-ZN580"))); // the reply in the terminal log
        QVERIFY(w.incompleteRead().isEmpty());

        // The far side goes away: closed as a pulled adapter is.
        far.drop();
        QTRY_VERIFY_WITH_TIMEOUT(!w.connection().PortAcik(), 10000);
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlantı Kesildi")));
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
    }

    void refusedNetworkPortSaysWhatToCheck() {
        UiFixture f;
        TfMain& w = f.open();
        QString port;
        {
            TcpRelay gone(QStringLiteral("/dev/null"));
            port = gone.url(); // nothing listens there once it is gone
        }
        w.portBox()->setEditText(port);
        f.click("btnbaglan");
        QCOMPARE(f.script.messages.size(), 1);
        const QString box = f.script.messages[0];
        QVERIFY2(box.contains(QStringLiteral("TCOMPORT : cannot open ") + port), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("bağlantıyı reddetti")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("ser2net (ya da dönüştürücü) çalışıyor mu")), qPrintable(box));
        QVERIFY(!box.contains(QStringLiteral("diye bir aygıt yok"))); // no device advice for a far port
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QCOMPARE(ReadINI(QStringLiteral("AYAR"), QStringLiteral("port"), QString(), f.settingsFile()), port);
    }
};

std::unique_ptr<QObject> makeNetworkPortTests() {
    return std::make_unique<NetworkPortTests>();
}

#include "tst_networkport.moc"
