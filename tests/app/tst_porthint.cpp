// The advice under a port that would not open for want of permission: a group is named only when a user
// may join it; a device open to root alone gets a udev rule for its adapter instead.
#include "app/porthint.h"
#include "serial/netlink.h"
#include "testhelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zn;

namespace {

// A sysfs tree in which ttyUSB7 is the port of a USB serial adapter: class/tty/ttyUSB7 leads into the
// adapter's interface, whose parent, the USB device, holds the vendor and product ids.
struct UsbSysfs {
    // The tree is deleted together with this member, so a UsbSysfs has to stay in scope for as
    // long as its root() is being read.
    QTemporaryDir dir;
    QString root() const { return dir.path(); }
    // A failed QVERIFY leaves only this function: the test is marked as failed, but the caller
    // carries on. Each name ends up under the same USB device 1-1. Adding one name twice fails,
    // because the links already exist.
    void add(const QString& name, const QByteArray& vendor, const QByteArray& product) {
        const QString usb = QStringLiteral("devices/pci0000:00/usb1/1-1");
        // Both %1 are replaced by the name, so ttyUSB7 gives 1-1:1.0/ttyUSB7/tty/ttyUSB7, nested
        // below the interface directory as the kernel does it.
        const QString tty = usb + QStringLiteral("/1-1:1.0/%1/tty/%1").arg(name);
        const QDir top(dir.path());
        QVERIFY(top.mkpath(tty) && top.mkpath(QStringLiteral("class/tty")));
        // The line feed imitates a sysfs attribute. portAccess has to drop it, since the tests
        // compare the ids with plain "10c4" and "ea60".
        testhelpers::writeFile(dir.filePath(usb + QStringLiteral("/idVendor")), vendor + '\n');
        testhelpers::writeFile(dir.filePath(usb + QStringLiteral("/idProduct")), product + '\n');
        // A relative link is resolved from the directory that holds it: from
        // 1-1:1.0/ttyUSB7/tty/ttyUSB7, two steps up is 1-1:1.0/ttyUSB7. The id files lie two
        // levels above that, so a search has to climb through the interface.
        QVERIFY(QFile::link(QStringLiteral("../.."), dir.filePath(tty + QStringLiteral("/device"))));
        QVERIFY(QFile::link(dir.filePath(tty), dir.filePath(QStringLiteral("class/tty/") + name)));
    }
};

} // namespace

// The advice is tested in layers: permissionHint with hand-made PortAccess values, portAccess
// against temporary files and a small sysfs tree, then portErrorHint and withPortHint for the
// finished text. Qt Test runs a slot ending in _data first and then calls its partner once per
// row.
class TestPortHint : public QObject {
    Q_OBJECT
  private slots:
    void aGroupIsNamedOnlyWhenAUserMayJoinIt_data();
    void aGroupIsNamedOnlyWhenAUserMayJoinIt();
    void accessIsReadFromTheDeviceAndItsAdapter();
    void aRootOnlyDeviceGetsTheRuleForItsAdapter();
    void aPortRefusedForWantOfPermissionGetsTheHint_data();
    void aPortRefusedForWantOfPermissionGetsTheHint();
    void aNetworkPortGetsWhatToCheckOnTheNetwork_data();
    void aNetworkPortGetsWhatToCheckOnTheNetwork();
};

// Each row describes a port's access and two lists of fragments: those in "says" must all occur in
// the hint, those in "never" must not. Values are matched to the columns by position, so a new
// column needs a value at the same place in each row.
void TestPortHint::aGroupIsNamedOnlyWhenAUserMayJoinIt_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("readWrite");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("never");
    // The advice for a group worth joining: name the group the user is not in, give the command
    // that adds them, and tell them to log out and in again, because a running session keeps its
    // old groups.
    const QStringList join{"\"dialout\" grubunun, siz bu grupta değilsiniz",
                           "Kendinizi gruba ekleyin: sudo adduser $USER dialout",
                           "oturumu kapatıp yeniden açın"};
    QTest::newRow("dialout, read and write")
        << "dialout" << false << true << "0403" << join << QStringList{"udev", "root"};
    // The advice for a device that joining its present group would not open: a udev rule moves it
    // to dialout with mode 0660. The adduser line is still expected, since the rule helps only
    // members of dialout.
    const QStringList rootOnly{"/dev/ttyUSB0 yalnızca root'a açık", "udev kuralıyla \"dialout\" grubuna",
                               "GROUP=\"dialout\", MODE=\"0660\"", "sudo adduser $USER dialout",
                               "oturumu kapatıp yeniden açın"};
    // The two literals join into one string, so the rule must appear unbroken and in this order.
    // The product id 6001 is supplied by the test body.
    const QStringList byIds{"SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
                            "GROUP=\"dialout\", MODE=\"0660\""};
    QTest::newRow("root:root 0600") << "root" << true << false << "0403" << rootOnly + byIds
                                    << QStringList{"adduser $USER root", "\"root\" grubunun"};
    // Mode 0660 would let a member of the group in, but that group is root. The udev rule is
    // expected all the same, and never the advice to join root.
    QTest::newRow("root:root 0660") << "root" << true << true << "0403" << rootOnly + byIds
                                    << QStringList{"adduser $USER root"};
    // A group without both read and write access cannot open the port even for its members, so
    // joining tty must not be suggested.
    QTest::newRow("a group that may only write")
        << "tty" << false << false << "0403" << rootOnly << QStringList{"adduser $USER tty"};
    // Without a vendor id there is nothing to match the adapter by, so the rule falls back on the
    // kernel's name for the port and must not mention idVendor.
    QTest::newRow("no USB adapter behind it")
        << "root" << true << false << ""
        << rootOnly + QStringList{"SUBSYSTEM==\"tty\", KERNEL==\"ttyUSB0\", "} << QStringList{"idVendor"};
}

void TestPortHint::aGroupIsNamedOnlyWhenAUserMayJoinIt() {
    QFETCH(QString, group);
    QFETCH(bool, root);
    QFETCH(bool, readWrite);
    QFETCH(QString, vendor);
    QFETCH(QStringList, says);
    QFETCH(QStringList, never);
    // The product id follows the vendor id: both are set or both are empty, as with a port that
    // has no adapter.
    const PortAccess access{group, root, readWrite, vendor,
                            vendor.isEmpty() ? QString() : QStringLiteral("6001")};
    const QString hint = permissionHint(QStringLiteral("/dev/ttyUSB0"), access).join(u'\n');
    for (const QString& part : says)
        QVERIFY2(hint.contains(part), qPrintable(part + QStringLiteral("\n---\n") + hint));
    for (const QString& part : never)
        QVERIFY2(!hint.contains(part), qPrintable(part + QStringLiteral("\n---\n") + hint));
}

// Runs portAccess on an ordinary file that stands for the device. The file's name, ttyUSB7, is
// what links it to the entry in the sysfs tree.
void TestPortHint::accessIsReadFromTheDeviceAndItsAdapter() {
    UsbSysfs sys;
    sys.add(QStringLiteral("ttyUSB7"), "10c4", "ea60");
    QTemporaryDir dev;
    const QString device = dev.filePath(QStringLiteral("ttyUSB7"));
    testhelpers::writeFile(device, "");
    // The group of a new file depends on who runs the test, so the expectation comes from stat
    // instead of a fixed name. One reading is enough, because chmod does not change the group.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(device).constData(), &st), 0);
    // With 0600 the group has no access and groupReadWrite must be false; with 0660 it must be
    // true. The second pass also shows that the mode is read anew at each call.
    for (const mode_t mode : {mode_t(0600), mode_t(0660)}) {
        QCOMPARE(::chmod(QFile::encodeName(device).constData(), mode), 0);
        const PortAccess a = portAccess(device, sys.root());
        QCOMPARE(a.groupReadWrite, mode == 0660);
        QCOMPARE(a.groupIsRoot, st.st_gid == 0);
        QVERIFY(!a.group.isEmpty());
        QCOMPARE(a.vendorId, QStringLiteral("10c4"));
        QCOMPARE(a.productId, QStringLiteral("ea60"));
    }
    // A name sysfs does not know: no adapter.
    const QString other = dev.filePath(QStringLiteral("ttyS3"));
    testhelpers::writeFile(other, "");
    const PortAccess a = portAccess(other, sys.root());
    QVERIFY(a.vendorId.isEmpty() && a.productId.isEmpty());
}

// The whole hint for a device owned by root:root with mode 0600, as the error box shows it.
void TestPortHint::aRootOnlyDeviceGetsTheRuleForItsAdapter() {
    // QSKIP leaves the function, so an ordinary user sees this test as skipped, not failed.
    if (::geteuid() != 0) QSKIP("only root can give a file to group root");
    UsbSysfs sys;
    sys.add(QStringLiteral("ttyUSB7"), "0403", "6001");
    QTemporaryDir dev;
    const QString device = dev.filePath(QStringLiteral("ttyUSB7"));
    testhelpers::writeFile(device, "");
    const QByteArray name = QFile::encodeName(device);
    QCOMPARE(::chown(name.constData(), 0, 0), 0);
    QCOMPARE(::chmod(name.constData(), 0600), 0);
    // Passing sys.root() keeps the result independent of the adapters plugged into the machine
    // that runs the test.
    const QString hint = portErrorHint(device, EACCES, {}, sys.root());
    QVERIFY2(hint.startsWith(
                 QStringLiteral("Bu portu kullanma izniniz yok: %1 yalnızca root'a açık.").arg(device)),
             qPrintable(hint));
    QVERIFY2(hint.contains(QStringLiteral("ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\"")),
             qPrintable(hint));
    QVERIFY2(!hint.contains(QStringLiteral("adduser $USER root")), qPrintable(hint));
}

// The system refuses a port with EACCES or EPERM (a lock held by the kernel, a device's own policy): both
// want the same advice.
void TestPortHint::aPortRefusedForWantOfPermissionGetsTheHint_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("EACCES") << EACCES;
    QTest::newRow("EPERM") << EPERM;
}

// The file belongs to whoever runs the test, so the advice may be to join a group or to add a udev
// rule. Only what both share is checked: the opening sentence up to the device name, and the
// request to log in again.
void TestPortHint::aPortRefusedForWantOfPermissionGetsTheHint() {
    QFETCH(int, error);
    UsbSysfs sys;
    sys.add(QStringLiteral("ttyUSB7"), "0403", "6001");
    QTemporaryDir dev;
    const QString device = dev.filePath(QStringLiteral("ttyUSB7"));
    testhelpers::writeFile(device, "");
    const QString hint = portErrorHint(device, error, {}, sys.root());
    QVERIFY2(hint.startsWith(QStringLiteral("Bu portu kullanma izniniz yok: %1 ").arg(device)),
             qPrintable(hint));
    QVERIFY2(hint.contains(QStringLiteral("oturumu kapatıp yeniden açın")), qPrintable(hint));
}

// System errno values and neterr codes share one int column, just as withPortHint takes both
// through one argument. Each row needs a fragment that belongs to its own cause, or a mix-up of
// two causes would pass.
void TestPortHint::aNetworkPortGetsWhatToCheckOnTheNetwork_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("hint");
    // The host and the port number must be taken apart from the address and put into the sentence
    // separately.
    QTest::newRow("refused") << "tcp://10.0.0.7:3333" << ECONNREFUSED
                             << "10.0.0.7 adresinin 3333 portu bağlantıyı reddetti";
    QTest::newRow("no answer") << "rfc2217://saha:3334" << ETIMEDOUT << "güvenlik duvarı";
    QTest::newRow("no route") << "tcp://10.0.0.7:3333" << EHOSTUNREACH << "ağa bağlı mı";
    QTest::newRow("unknown name") << "tcp://saha:3333" << neterr::NameNotResolved << "IP adresini yazın";
    QTest::newRow("no RFC 2217") << "rfc2217://saha:3333" << neterr::NoComPort << "tcp:// ile bağlanın";
    QTest::newRow("far settings refused") << "rfc2217://saha:3333" << neterr::FarSettings << "38400 baud";
    QTest::newRow("malformed name") << "tcp://saha" << neterr::BadName << "tcp://[::1]:3333";
    QTest::newRow("closed at once") << "tcp://saha:1" << ECONNRESET << "başka bir bağlantıda";
}

void TestPortHint::aNetworkPortGetsWhatToCheckOnTheNetwork() {
    QFETCH(QString, port);
    QFETCH(int, error);
    QFETCH(QString, hint);
    // ttyUSB0 is passed as a port of this machine on purpose: the check below could not fail if
    // the list were empty.
    const QString text =
        withPortHint(QStringLiteral("TCOMPORT : cannot open ") + port + QStringLiteral("\rreason"), port,
                     error, {QStringLiteral("ttyUSB0")});
    QVERIFY2(text.contains(hint), qPrintable(text));
    // Nothing of a device: no list of this machine's ports, no permission or group.
    QVERIFY2(!text.contains(QStringLiteral("ttyUSB0")) && !text.contains(QStringLiteral("dialout")),
             qPrintable(text));
}

// The caller owns the new object. TestPortHint is defined in this source file alone, so other
// files reach it through this function.
std::unique_ptr<QObject> makePortHintTests() {
    return std::make_unique<TestPortHint>();
}

#include "tst_porthint.moc"
