// Opening and closing TComPort on a real pseudo-terminal: events, line settings, the errors of ports that
// cannot be opened, the settings a closed port is given back, and the terminal the program runs in, which
// is never taken as a port. The test holds the master side; the component opens the slave.
#include "portfixture.h"
#include "serial/custombaud.h"
#include "serial/serialdevice.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zn;

class TestComPortOpen : public QObject {
    Q_OBJECT
  private slots:
    void defaultsAfterConstruction();
    void openRaisesOnPortOpenOnceAndMakesLineRaw();
    void framingMapsToTermiosFlags_data();
    void framingMapsToTermiosFlags();
    void lineSettingsReachTheDriver_data();
    void lineSettingsReachTheDriver();
    void refusedLineSettingsFailToOpen_data();
    void refusedLineSettingsFailToOpen();
    void missingPortFailsWithSystemReasonAndLeavesNoThread_data();
    void missingPortFailsWithSystemReasonAndLeavesNoThread();
    void portHeldByAnotherComPortFailsToOpen();
    void portHeldRefusesAnotherProgramsPlainOpen();
    void closeTwiceRaisesOnPortCloseOnce();
    void closedPortGetsItsLineSettingsBack_data();
    void closedPortGetsItsLineSettingsBack();
    void programsOwnTerminalIsRefusedAndLeftAlone_data();
    void programsOwnTerminalIsRefusedAndLeftAlone();
    void destructionClosesOpenPort();
};

void TestComPortOpen::defaultsAfterConstruction() {
    TComPort port;
    QCOMPARE(port.Port(), QStringLiteral("COM1"));
    QCOMPARE(port.Baud(), 9600u);
    QCOMPARE(port.DataBits(), 8);
    QCOMPARE(port.Parity(), ptNONE);
    QCOMPARE(port.StopBits(), sbONE);
    QCOMPARE(port.WinQSizeIn(), 8192u);
    QCOMPARE(port.WinQSizeOut(), 8192u);
    QCOMPARE(port.ReceiveMode(), rmTERM);
    QVERIFY(!port.IsOpen());
}

void TestComPortOpen::openRaisesOnPortOpenOnceAndMakesLineRaw() {
    PortFixture f;
    QVERIFY(f.pty.isValid());
    QCOMPARE(openError(f.port), QString());
    QCOMPARE(openError(f.port), QString()); // already open: nothing happens
    QVERIFY(f.port.IsOpen());
    QCOMPARE(f.opens, 1);
    QCOMPARE(f.closes, 0);

    const termios tio = f.pty.slaveSettings();
    QCOMPARE(tio.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | BRKINT | PARMRK), tcflag_t(0));
    QCOMPARE(tio.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(tio.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(tio.c_cflag & (HUPCL | CRTSCTS), tcflag_t(0));
}

void TestComPortOpen::framingMapsToTermiosFlags_data() {
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("expressible");
    QTest::addColumn<uint>("flags");
    QTest::newRow("8N1") << 8 << int(ptNONE) << int(sbONE) << true << uint(CS8);
    QTest::newRow("7E1") << 7 << int(ptEVEN) << int(sbONE) << true << uint(CS7 | PARENB);
    QTest::newRow("8O2") << 8 << int(ptODD) << int(snTWO) << true << uint(CS8 | PARENB | PARODD | CSTOPB);
    QTest::newRow("mark") << 8 << int(ptMARK) << int(sbONE) << true << uint(CS8 | PARENB | CMSPAR | PARODD);
    QTest::newRow("space") << 6 << int(ptSPACE) << int(sbONE) << true << uint(CS6 | PARENB | CMSPAR);
    QTest::newRow("1.5 stop bits with 5 bits")
        << 5 << int(ptNONE) << int(sbONE5) << true << uint(CS5 | CSTOPB);
    QTest::newRow("1.5 stop bits with 8 bits") << 8 << int(ptNONE) << int(sbONE5) << false << 0u;
    QTest::newRow("9 data bits") << 9 << int(ptNONE) << int(sbONE) << false << 0u;
    QTest::newRow("4 data bits") << 4 << int(ptNONE) << int(sbONE) << false << 0u;
}

void TestComPortOpen::framingMapsToTermiosFlags() {
    QFETCH(int, dataBits);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    QFETCH(bool, expressible);
    QFETCH(uint, flags);
    unsigned actual = 0;
    QCOMPARE(serialdev::framingFlags({38400, dataBits, TParity(parity), TStopBit(stopBits)}, &actual),
             expressible);
    QCOMPARE(actual, flags);
}

// A pseudo-terminal keeps speed and stop bits but always carries 8 bits without parity.
void TestComPortOpen::lineSettingsReachTheDriver_data() {
    QTest::addColumn<quint32>("baud");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<uint>("framing"); // CSIZE, PARENB, CSTOPB as the driver holds them
    QTest::newRow("the unit's line") << 38400u << int(sbONE) << uint(CS8);
    QTest::newRow("9600") << 9600u << int(sbONE) << uint(CS8);
    QTest::newRow("115200, two stop bits") << 115200u << int(snTWO) << uint(CS8 | CSTOPB);
    QTest::newRow("rate without a termios code") << 250000u << int(sbONE) << uint(CS8);
}

void TestComPortOpen::lineSettingsReachTheDriver() {
    QFETCH(quint32, baud);
    QFETCH(int, stopBits);
    QFETCH(uint, framing);
    PortFixture f;
    f.port.setBaud(baud);
    f.port.setStopBits(TStopBit(stopBits));
    QCOMPARE(openError(f.port), QString());
    QCOMPARE(uint(f.pty.slaveSettings().c_cflag & (CSIZE | PARENB | CSTOPB)), framing);
    quint32 actual = 0;
    QCOMPARE(readCustomBaud(f.pty.master(), &actual), 0);
    QCOMPARE(actual, baud);
}

void TestComPortOpen::refusedLineSettingsFailToOpen_data() {
    QTest::addColumn<quint32>("baud");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("9 data bits") << 38400u << 9 << int(ptNONE) << int(sbONE);
    QTest::newRow("1.5 stop bits with 8 bits") << 38400u << 8 << int(ptNONE) << int(sbONE5);
    QTest::newRow("no speed") << 0u << 8 << int(ptNONE) << int(sbONE);
    // Taken by tcsetattr but not kept by the driver: found when the settings are read back.
    QTest::newRow("parity the driver drops") << 38400u << 8 << int(ptEVEN) << int(sbONE);
    QTest::newRow("size the driver drops") << 38400u << 7 << int(ptNONE) << int(sbONE);
}

void TestComPortOpen::refusedLineSettingsFailToOpen() {
    QFETCH(quint32, baud);
    QFETCH(int, dataBits);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    PortFixture f;
    f.port.setBaud(baud);
    f.port.setDataBits(quint8(dataBits));
    f.port.setParity(TParity(parity));
    f.port.setStopBits(TStopBit(stopBits));
    QCOMPARE(openError(f.port), cannotOpen(f.pty.slavePath(), EINVAL));
    QVERIFY(!f.port.IsOpen());
    QCOMPARE(f.opens, 0);
    // The device was let go: with settings it can take, it opens.
    f.port.setBaud(38400);
    f.port.setDataBits(8);
    f.port.setParity(ptNONE);
    f.port.setStopBits(sbONE);
    QVERIFY(tryOpen(f.port));
}

void TestComPortOpen::missingPortFailsWithSystemReasonAndLeavesNoThread_data() {
    QTest::addColumn<QString>("port");
    QTest::newRow("name under /dev") << "ttyZN580-missing";
    QTest::newRow("absolute path") << "/dev/ttyZN580-missing";
}

void TestComPortOpen::missingPortFailsWithSystemReasonAndLeavesNoThread() {
    QFETCH(QString, port);
    const int threadsBefore = threadCount();
    TComPort com;
    int opens = 0;
    com.OnPortOpen = [&](TComPort*) { ++opens; };
    com.setPort(port);
    QCOMPARE(openError(com), cannotOpen(QStringLiteral("/dev/ttyZN580-missing"), ENOENT));
    QVERIFY(!com.IsOpen());
    QCOMPARE(opens, 0);
    QCOMPARE(threadCount(), threadsBefore); // no thread was started
}

void TestComPortOpen::portHeldByAnotherComPortFailsToOpen() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    TComPort second;
    second.setPort(f.pty.slavePath());
    QCOMPARE(openError(second), cannotOpen(f.pty.slavePath(), EBUSY));
    QVERIFY(!second.IsOpen());
    // The holder is undisturbed, and once it lets go the port can be taken.
    f.pty.write("still here");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("still here"));
    f.port.Close();
    QVERIFY(tryOpen(second));
}

// Another program that simply opens the device, with no lock of its own, is turned away while the port is
// held, and gets it once the port is closed. The exclusive mode does not bind root, so the other program
// runs as an ordinary user (the test, when it runs as root, opens the device to everyone first).
void TestComPortOpen::portHeldRefusesAnotherProgramsPlainOpen() {
    PortFixture f;
    if (geteuid() == 0) QVERIFY(::chmod(QFile::encodeName(f.pty.slavePath()).constData(), 0666) == 0);
    const auto plainOpen = [&] {
        return inNewSession([&] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return QStringLiteral("setuid");
            const int fd = ::open(QFile::encodeName(f.pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
            if (fd < 0) return qt_error_string(errno);
            ::close(fd);
            return QStringLiteral("opened");
        });
    };
    QCOMPARE(openError(f.port), QString());
    QCOMPARE(plainOpen(), qt_error_string(EBUSY));
    f.pty.write("still mine"); // the holder is undisturbed
    QTRY_COMPARE(f.receivedBytes(), QByteArray("still mine"));
    f.port.Close();
    QCOMPARE(plainOpen(), QStringLiteral("opened"));
}

void TestComPortOpen::closeTwiceRaisesOnPortCloseOnce() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    f.port.Close();
    f.port.Close();
    QCOMPARE(f.closes, 1);
    QVERIFY(!f.port.IsOpen());
    // The device was let go at once, and a new opening receives again.
    TComPort other;
    other.setPort(f.pty.slavePath());
    QVERIFY(tryOpen(other));
    other.Close();
    QCOMPARE(openError(f.port), QString());
    f.pty.write("again");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("again"));
    QCOMPARE(f.opens, 2);
}

void TestComPortOpen::destructionClosesOpenPort() {
    Pty pty;
    int closes = 0;
    {
        TComPort port;
        port.setPort(pty.slavePath());
        port.OnPortClose = [&](TComPort*) { ++closes; };
        QCOMPARE(openError(port), QString());
    }
    QCOMPARE(closes, 1);
    TComPort next; // the device was let go
    next.setPort(pty.slavePath());
    QVERIFY(tryOpen(next));
}

namespace {

// A terminal as a user's shell leaves it: line editing, echo, signals, CR to LF, 9600 baud.
void makeCooked(int fd) {
    termios tio{};
    tcgetattr(fd, &tio);
    tio.c_iflag = ICRNL | IXON | BRKINT;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | CSTOPB)) | CS7 | CREAD | HUPCL;
    tio.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    tio.c_cc[VMIN] = 4;
    tio.c_cc[VTIME] = 3;
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tcsetattr(fd, TCSANOW, &tio);
}

// The settings as one comparable text.
QString settingsText(const termios& t) {
    return QStringLiteral("iflag %1 oflag %2 cflag %3 lflag %4 min %5 time %6 speed %7")
        .arg(t.c_iflag, 0, 8)
        .arg(t.c_oflag, 0, 8)
        .arg(t.c_cflag, 0, 8)
        .arg(t.c_lflag, 0, 8)
        .arg(t.c_cc[VMIN])
        .arg(t.c_cc[VTIME])
        .arg(cfgetospeed(&t));
}

QString settingsText(int fd) {
    termios tio{};
    tcgetattr(fd, &tio);
    return settingsText(tio);
}

} // namespace

// However the port is let go, its line gets back the settings it had before the opening.
void TestComPortOpen::closedPortGetsItsLineSettingsBack_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "close";
    QTest::newRow("destruction") << "destroy";
    QTest::newRow("line settings refused after the line was made raw") << "refused";
}

void TestComPortOpen::closedPortGetsItsLineSettingsBack() {
    QFETCH(QString, how);
    Pty pty;
    makeCooked(pty.master());
    const QString before = settingsText(pty.slaveSettings());
    auto port = std::make_unique<TComPort>();
    port->setPort(pty.slavePath());
    port->setBaud(38400);
    if (how == u"refused") {
        port->setParity(ptEVEN); // a pseudo-terminal drops parity: found only once the line is raw
        QVERIFY(!openError(*port).isEmpty());
    } else {
        QCOMPARE(openError(*port), QString());
        QVERIFY(settingsText(pty.slaveSettings()) != before); // raw and at 38400 while open
        if (how == u"close")
            port->Close();
        else
            port.reset();
    }
    QCOMPARE(settingsText(pty.slaveSettings()), before);
}

// The terminal the program runs in, under any name, is refused before anything is done to it: no lock,
// no raw mode. Each case runs in a child process with a session of its own, whose terminal is a
// pseudo-terminal of the test.
void TestComPortOpen::programsOwnTerminalIsRefusedAndLeftAlone_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("port"); // "%1" is the terminal's path, "%2" a folder to link in
    QTest::addColumn<bool>("refused");
    QTest::newRow("/dev/tty") << "controlling"
                              << "/dev/tty" << true;
    QTest::newRow("the controlling terminal's path") << "controlling"
                                                     << "%1" << true;
    QTest::newRow("its name under /dev") << "controlling"
                                         << "name" << true;
    QTest::newRow("a link to it") << "controlling"
                                  << "%2/link" << true;
    QTest::newRow("terminal of standard output only") << "stdout"
                                                      << "%1" << true;
    QTest::newRow("a terminal that is not the program's") << "none"
                                                          << "%1" << false;
}

void TestComPortOpen::programsOwnTerminalIsRefusedAndLeftAlone() {
    QFETCH(QString, setup);
    QFETCH(QString, port);
    QFETCH(bool, refused);
    Pty pty;
    QTemporaryDir dir;
    QVERIFY(pty.isValid() && dir.isValid());
    makeCooked(pty.master());
    QVERIFY(QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("link"))));
    QString name = port;
    name.replace(QStringLiteral("%1"), pty.slavePath()).replace(QStringLiteral("%2"), dir.path());
    if (name == u"name") name = pty.slavePath().mid(5); // "pts/N"
    const QString before = settingsText(pty.slaveSettings());

    const QString result = inNewSession([&] {
        const QByteArray path = pty.slavePath().toLocal8Bit();
        const int fd = ::open(path.constData(), O_RDWR | (setup == u"controlling" ? 0 : O_NOCTTY));
        if (fd < 0) return QStringLiteral("cannot open the terminal");
        if (setup == u"controlling" && ioctl(fd, TIOCSCTTY, 0) != 0) return QStringLiteral("no terminal");
        if (setup == u"stdout") dup2(fd, STDOUT_FILENO);
        TComPort com;
        com.setPort(name);
        const QString error = openError(com);
        com.Close();
        return error + u'|' + settingsText(fd);
    });
    const QString expectedError =
        refused ? QStringLiteral("TCOMPORT : cannot open ") + TComPort::devicePath(name) +
                      QStringLiteral("\rBu, programın çalıştığı terminal; seri port değil")
                : QString();
    QCOMPARE(result, expectedError + u'|' + before);
}

std::unique_ptr<QObject> makeComPortOpenTests() {
    return std::make_unique<TestComPortOpen>();
}

#include "tst_comportopen.moc"
