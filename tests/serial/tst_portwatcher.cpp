// The port list following adapters as they are plugged and pulled, on a fake sysfs tree: the watcher is
// told by the file-system watcher, takes the list again and says so only when it changed.
#include "fakesysfs.h"
#include "serial/portwatcher.h"

#include <QSignalSpy>
#include <QTest>

using namespace zn;

namespace {

struct WatchedTree {
    FakeSysfs sys;
    std::unique_ptr<PortWatcher> watcher;
    std::unique_ptr<QSignalSpy> spy;

    void start() {
        watcher = std::make_unique<PortWatcher>(PortWatcher::Roots{sys.root(), QString()},
                                                [](const QString&) { return true; });
        watcher->setSettleTime(0);
        spy = std::make_unique<QSignalSpy>(watcher.get(), &PortWatcher::portsChanged);
    }
    // The list the next change announces (the announcement comes from the kernel's file events).
    QStringList next() {
        if (spy->isEmpty() && !spy->wait(5000)) return {QStringLiteral("(no change announced)")};
        return spy->takeFirst().at(0).toStringList();
    }
};

} // namespace

class TestPortWatcher : public QObject {
    Q_OBJECT
  private slots:
    void pluggedAndPulledAdaptersAreAnnounced();
    void changeThatLeavesTheListAsItWasIsNotAnnounced();
    void treeWithoutTerminalsIsWatchedOnceItAppears();
};

void TestPortWatcher::pluggedAndPulledAdaptersAreAnnounced() {
    WatchedTree t;
    t.sys.addPort(QStringLiteral("ttyS0"), QStringLiteral("serial"));
    t.start();
    QVERIFY(t.watcher->watching());
    QCOMPARE(t.watcher->ports(), QStringList{"ttyS0"});
    t.sys.addPort(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    QCOMPARE(t.next(), (QStringList{"ttyS0", "ttyUSB0"}));
    t.sys.addPort(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    QCOMPARE(t.next(), (QStringList{"ttyACM0", "ttyS0", "ttyUSB0"}));
    t.sys.removePort(QStringLiteral("ttyUSB0"));
    QCOMPARE(t.next(), (QStringList{"ttyACM0", "ttyS0"}));
    QCOMPARE(t.watcher->ports(), (QStringList{"ttyACM0", "ttyS0"}));
}

void TestPortWatcher::changeThatLeavesTheListAsItWasIsNotAnnounced() {
    WatchedTree t;
    t.sys.addPort(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    t.start();
    t.sys.addVirtual(QStringLiteral("tty5")); // a terminal with no device: no port
    t.watcher->rescan();
    QCOMPARE(t.spy->size(), 0);
    // A later real change is announced once, with the list as it is then.
    t.sys.addPort(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"));
    QCOMPARE(t.next(), (QStringList{"ttyUSB0", "ttyUSB1"}));
    t.watcher->rescan();
    QCOMPARE(t.spy->size(), 0);
}

void TestPortWatcher::treeWithoutTerminalsIsWatchedOnceItAppears() {
    WatchedTree t;
    t.start(); // no class/tty yet: nothing to watch, an empty list
    QVERIFY(!t.watcher->watching());
    QCOMPARE(t.watcher->ports(), QStringList());
    t.sys.addPort(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    t.watcher->rescan(); // what "Refresh" or a later event does
    QCOMPARE(t.next(), QStringList{"ttyUSB0"});
    QVERIFY(t.watcher->watching());
    t.sys.addPort(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"));
    QCOMPARE(t.next(), (QStringList{"ttyUSB0", "ttyUSB1"}));
}

std::unique_ptr<QObject> makePortWatcherTests() {
    return std::make_unique<TestPortWatcher>();
}

#include "tst_portwatcher.moc"
