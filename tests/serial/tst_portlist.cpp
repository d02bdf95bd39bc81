// The list of serial ports, taken from a fake sysfs tree laid out like the kernel's: class/tty entries are
// links into devices/, a port's "device" link leads to its parent device, whose "driver" link names the
// driver.
#include "fakesysfs.h"
#include "pty.h"
#include "serial/portlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zn;

// Checks how serialPorts turns a tree into an ordered list, how naturalLess compares names and
// what uartPresent says of a terminal. Each listing test builds its own FakeSysfs and passes a
// lambda as the UART check, so the result does not depend on the ports of the machine running it.
// Each _data slot supplies the rows for the slot named without that suffix. Only the last test
// opens a real terminal, through Pty.
class TestPortList : public QObject {
    Q_OBJECT
  private slots:
    void listsDevicesInNaturalOrderWithoutAbsentUarts();
    void noPortsGiveEmptyList_data();
    void noPortsGiveEmptyList();
    void naturalOrder_data();
    void naturalOrder();
    void terminalWithoutUartIsNotAPresentUart();
};

void TestPortList::listsDevicesInNaturalOrderWithoutAbsentUarts() {
    FakeSysfs sys;
    sys.addPort(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"));
    sys.addPort(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    sys.addPort(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    sys.addPort(QStringLiteral("ttyS10"), QStringLiteral("serial8250"));
    sys.addPort(QStringLiteral("ttyS2"), QStringLiteral("serial8250"));
    sys.addPort(QStringLiteral("ttyS1"), QStringLiteral("serial8250")); // a slot with no UART
    sys.addPort(QStringLiteral("ttyS0"), QStringLiteral("serial"));     // on-board port found by PnP
    sys.addPort(QStringLiteral("ttyAMA0"), QStringLiteral("uart-pl011"));
    sys.addPort(QStringLiteral("ttyX0"), QString()); // device without a driver bound
    sys.addVirtual(QStringLiteral("tty0"));
    sys.addVirtual(QStringLiteral("console"));
    sys.addVirtual(QStringLiteral("ptmx"));

    QStringList probed;
    // Stands in for the UART check: it notes each path it is asked about and denies only ttyS1.
    // That one refusal must remove ttyS1 from the list, while ttyS0, bound to another driver, must
    // be listed without being asked about.
    const auto probe = [&](const QString& path) {
        probed << path;
        return path != QStringLiteral("/dev/ttyS1");
    };
    QCOMPARE(serialPorts(sys.root(), probe),
             (QStringList{"ttyACM0", "ttyAMA0", "ttyS0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1"}));
    // The order in which ports are probed is not part of the contract, so the paths are sorted
    // before comparing. Plain text order puts ttyS10 before ttyS2 here.
    probed.sort();
    QCOMPARE(probed, (QStringList{"/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS2"})); // only 8250 ports are asked
}

void TestPortList::noPortsGiveEmptyList_data() {
    QTest::addColumn<bool>("withClassDir");
    QTest::newRow("only virtual terminals") << true;
    QTest::newRow("no sysfs at all") << false;
}

void TestPortList::noPortsGiveEmptyList() {
    QFETCH(bool, withClassDir);
    FakeSysfs sys;
    if (withClassDir) {
        sys.addVirtual(QStringLiteral("tty0"));
        sys.addVirtual(QStringLiteral("ttyS0")); // a name alone makes no port
    }
    // The second row points below the temporary root at a directory that was not created, so a
    // missing tree must give an empty list too. The check accepts everything, so it cannot be what
    // empties the list.
    const QString root = withClassDir ? sys.root() : sys.root() + QStringLiteral("/missing");
    QVERIFY(serialPorts(root, [](const QString&) { return true; }).isEmpty());
}

void TestPortList::naturalOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers as numbers")
        << QStringList{"ttyS10", "ttyS2", "ttyS1"} << QStringList{"ttyS1", "ttyS2", "ttyS10"};
    QTest::newRow("prefix first") << QStringList{"ttyUSB0", "ttyACM1", "ttyACM0"}
                                  << QStringList{"ttyACM0", "ttyACM1", "ttyUSB0"};
    // The first runs are equal in rfcomm1x9 and rfcomm1x10, so the second run decides: 9 comes
    // before 10, though as text "10" would come first.
    QTest::newRow("two number runs") << QStringList{"rfcomm1x10", "rfcomm1x9", "rfcomm01x2"}
                                     << QStringList{"rfcomm01x2", "rfcomm1x9", "rfcomm1x10"};
    QTest::newRow("shorter name first") << QStringList{"ttyS0a", "ttyS0"} << QStringList{"ttyS0", "ttyS0a"};
}

void TestPortList::naturalOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    std::sort(names.begin(), names.end(), naturalLess);
    QCOMPARE(names, sorted);
}

void TestPortList::terminalWithoutUartIsNotAPresentUart() {
    Pty pty;
    QVERIFY(pty.isValid());
    // A pseudo-terminal's slave side is a real terminal device with no UART behind it, so existing
    // as a terminal is not enough; the next check covers a path that does not exist.
    QVERIFY(!uartPresent(pty.slavePath()));
    QVERIFY(!uartPresent(QStringLiteral("/dev/ttyZN580-missing")));
}

std::unique_ptr<QObject> makePortListTests() {
    return std::make_unique<TestPortList>();
}

#include "tst_portlist.moc"
