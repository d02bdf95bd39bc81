// Opening and closing TComPort on a real pseudo-terminal: events, line settings, the errors of ports that
// cannot be opened, and the worker's life. The test holds the master side; the component opens the slave.
#include "portfixture.h"
#include "serial/custombaud.h"
#include "serial/serialdevice.h"

#include <QTest>
#include <memory>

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
    void closeTwiceRaisesOnPortCloseOnce();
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
    QTRY_COMPARE(workerThreads(), 0); // workers of earlier tests have left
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

void TestComPortOpen::closeTwiceRaisesOnPortCloseOnce() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    QTRY_COMPARE(workerThreads(), 1); // the worker names itself once running
    f.port.Close();
    f.port.Close();
    QCOMPARE(f.closes, 1);
    QVERIFY(!f.port.IsOpen());
    QTRY_COMPARE(workerThreads(), 0); // a thread may take a moment to leave after it is joined
    // A new opening makes a new worker.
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

std::unique_ptr<QObject> makeComPortOpenTests() {
    return std::make_unique<TestComPortOpen>();
}

#include "tst_comportopen.moc"
