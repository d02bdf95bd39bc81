// TComPort over a real pseudo-terminal: the test writes and reads the master side, the component opens the
// slave path like any serial device. Waits are QTRY polls that end as soon as the event has come.
#include "pty.h"
#include "serial/comport.h"
#include "serial/custombaud.h"
#include "serial/serialdevice.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <thread>

using namespace zn;

namespace {

// One pseudo-terminal and a component on its slave, counting what the component reports.
struct PortFixture {
    explicit PortFixture(TReceiveMode mode = rmRAW)
    {
        port.setPort(pty.slavePath());
        port.setBaud(38400);
        port.setReceiveMode(mode);
        port.ReceiveCallBack = [this](const QByteArray& data) { received << data; };
        port.OnPortOpen = [this](TComPort* sender) { opens += sender == &port; };
        port.OnPortClose = [this](TComPort* sender) { closes += sender == &port; };
    }
    QByteArray receivedBytes() const { return received.join(); }

    Pty pty;
    TComPort port;
    QList<QByteArray> received;
    int opens = 0;
    int closes = 0;
};

QString cannotOpen(const QString& path, int err)
{
    return QStringLiteral("TCOMPORT : cannot open ") + path + u'\r' + qt_error_string(err);
}

// The message Open failed with, or an empty text when it opened. (An exception escaping a test function
// would end the whole test run.)
QString openError(TComPort& port)
{
    try {
        port.Open();
        return QString();
    } catch (const EComError& e) {
        return e.message();
    }
}

bool tryOpen(TComPort& port)
{
    return openError(port).isEmpty();
}

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

} // namespace

class TestComPort : public QObject {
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
    void allByteValuesSurviveBothWays();
    void longTextIsWrittenCompletely();
    void sendWhileClosedWritesNothing();
    void termModeDeliversOneLinePerReceiveEvent();
    void termModeJoinsPartsAcrossReceiveEvents();
    void partLineOfEarlierConnectionIsDropped();
    void closeTwiceRaisesOnPortCloseOnce();
    void destructionClosesOpenPort();
    void closeFromInsideReceiveCallBackDoesNotHang();
    void farSideHangUpClosesPortWithoutSpinning();
};

void TestComPort::defaultsAfterConstruction()
{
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

void TestComPort::openRaisesOnPortOpenOnceAndMakesLineRaw()
{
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

void TestComPort::framingMapsToTermiosFlags_data()
{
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
    QTest::newRow("1.5 stop bits with 5 bits") << 5 << int(ptNONE) << int(sbONE5) << true << uint(CS5 | CSTOPB);
    QTest::newRow("1.5 stop bits with 8 bits") << 8 << int(ptNONE) << int(sbONE5) << false << 0u;
    QTest::newRow("9 data bits") << 9 << int(ptNONE) << int(sbONE) << false << 0u;
    QTest::newRow("4 data bits") << 4 << int(ptNONE) << int(sbONE) << false << 0u;
}

void TestComPort::framingMapsToTermiosFlags()
{
    QFETCH(int, dataBits);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    QFETCH(bool, expressible);
    QFETCH(uint, flags);
    unsigned actual = 0;
    QCOMPARE(serialdev::framingFlags({38400, dataBits, TParity(parity), TStopBit(stopBits)}, &actual), expressible);
    QCOMPARE(actual, flags);
}

// A pseudo-terminal keeps speed and stop bits but always carries 8 bits without parity.
void TestComPort::lineSettingsReachTheDriver_data()
{
    QTest::addColumn<quint32>("baud");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<uint>("framing"); // CSIZE, PARENB, CSTOPB as the driver holds them
    QTest::newRow("the unit's line") << 38400u << int(sbONE) << uint(CS8);
    QTest::newRow("9600") << 9600u << int(sbONE) << uint(CS8);
    QTest::newRow("115200, two stop bits") << 115200u << int(snTWO) << uint(CS8 | CSTOPB);
    QTest::newRow("rate without a termios code") << 250000u << int(sbONE) << uint(CS8);
}

void TestComPort::lineSettingsReachTheDriver()
{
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

void TestComPort::refusedLineSettingsFailToOpen_data()
{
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

void TestComPort::refusedLineSettingsFailToOpen()
{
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

void TestComPort::missingPortFailsWithSystemReasonAndLeavesNoThread_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("name under /dev") << "ttyZN580-missing";
    QTest::newRow("absolute path") << "/dev/ttyZN580-missing";
}

void TestComPort::missingPortFailsWithSystemReasonAndLeavesNoThread()
{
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

void TestComPort::portHeldByAnotherComPortFailsToOpen()
{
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

void TestComPort::allByteValuesSurviveBothWays()
{
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    const QByteArray bytes = allByteValues();
    f.pty.write(bytes);
    QTRY_COMPARE(f.receivedBytes().size(), bytes.size());
    QCOMPARE(f.receivedBytes(), bytes);
    f.port.SendString(bytes);
    QCOMPARE(f.pty.read(bytes.size()), bytes);
}

// Far more than the terminal's queues hold: the non-blocking descriptor fills up again and again.
void TestComPort::longTextIsWrittenCompletely()
{
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    QByteArray text;
    for (int i = 0; i < 1024; ++i)
        text += allByteValues();
    QByteArray arrived;
    std::thread reader([&] { arrived = f.pty.read(text.size(), 3000); });
    f.port.SendString(text);
    reader.join();
    QCOMPARE(arrived.size(), text.size());
    QVERIFY(arrived == text);
}

void TestComPort::sendWhileClosedWritesNothing()
{
    PortFixture f;
    f.port.SendString("never opened");
    QCOMPARE(openError(f.port), QString());
    f.port.Close();
    f.port.SendString("after close");
    QCOMPARE(f.pty.pending(), 0);
    QVERIFY(!f.port.IsOpen());
}

void TestComPort::termModeDeliversOneLinePerReceiveEvent()
{
    PortFixture f(rmTERM);
    QCOMPARE(openError(f.port), QString());
    f.pty.write("one\r\ntwo\r\n");
    QTRY_VERIFY(!f.received.isEmpty());
    QCOMPARE(f.received, QList<QByteArray> {"one\r\n"});
    // The second line comes with the next receive event.
    f.pty.write("t");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("two\r\n"));
    f.pty.write("hree\r\n");
    QTRY_COMPARE(f.received.size(), 3);
    QCOMPARE(f.received.at(2), QByteArray("three\r\n"));
}

void TestComPort::termModeJoinsPartsAcrossReceiveEvents()
{
    PortFixture f(rmTERM);
    f.port.setTerminator(QStringLiteral("#62")); // ">"
    QCOMPARE(openError(f.port), QString());
    f.pty.write("<A>\r\n<B"); // the first line proves this chunk was read; "\r\n<B" stays behind
    QTRY_COMPARE(f.received, QList<QByteArray> {"<A>"});
    f.pty.write("\r[OK]>");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("\r\n<B\r[OK]>"));
}

void TestComPort::partLineOfEarlierConnectionIsDropped()
{
    PortFixture f(rmTERM);
    QCOMPARE(openError(f.port), QString());
    f.pty.write("old\r\nstale");
    QTRY_COMPARE(f.received, QList<QByteArray> {"old\r\n"});
    f.port.Close();
    QCOMPARE(openError(f.port), QString());
    f.pty.write("new\r\n");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("new\r\n"));
}

void TestComPort::closeTwiceRaisesOnPortCloseOnce()
{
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

void TestComPort::destructionClosesOpenPort()
{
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

// A handler that closes the port runs while the worker waits for it: Close must not wait for the worker.
void TestComPort::closeFromInsideReceiveCallBackDoesNotHang()
{
    PortFixture f;
    f.port.ReceiveCallBack = [&](const QByteArray& data) {
        f.received << data;
        f.port.Close();
    };
    QCOMPARE(openError(f.port), QString());
    f.pty.write("bye");
    QTRY_COMPARE(f.closes, 1);
    QCOMPARE(f.received, QList<QByteArray> {"bye"});
    QVERIFY(!f.port.IsOpen());
    // The worker ends once the handler has returned and lets the device go.
    QTRY_COMPARE(workerThreads(), 0);
    QTRY_VERIFY(tryOpen(f.port));
}

void TestComPort::farSideHangUpClosesPortWithoutSpinning()
{
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    f.pty.write("last words");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("last words"));

    f.pty.closeMaster();
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = processCpuNs();
    QTRY_VERIFY_WITH_TIMEOUT(f.closes == 1, 1000);
    QVERIFY(!f.port.IsOpen());
    // A measuring window, not a wait for an event: a worker spinning on the hang-up would burn it all.
    while (wall.elapsed() < 300)
        QTest::qWait(20);
    const qint64 cpuNs = processCpuNs() - cpuStart;
    const qint64 wallNs = wall.nsecsElapsed();
    QVERIFY2(cpuNs * 5 < wallNs, qPrintable(QStringLiteral("CPU %1 ms in %2 ms").arg(cpuNs / 1e6).arg(wallNs / 1e6)));
    QCOMPARE(f.received.size(), 1); // nothing invented after the hang-up
    QCOMPARE(f.closes, 1);
    QTRY_COMPARE(workerThreads(), 0); // a thread may take a moment to leave after it is joined
}

std::unique_ptr<QObject> makeComPortTests()
{
    return std::make_unique<TestComPort>();
}

#include "tst_comport.moc"
