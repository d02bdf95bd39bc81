#pragma once
// A fake sysfs tree laid out like the kernel's: class/tty entries are links into devices/, a port's
// "device" link leads to its parent device, whose "driver" link names the driver.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class FakeSysfs {
  public:
    QString root() const { return m_dir.path(); }

    // A terminal with a device behind it; no driver link when driver is empty.
    void addPort(const QString& name, const QString& driver) {
        const QString parent = QStringLiteral("devices/platform/%1-parent").arg(name);
        const QString tty = parent + QStringLiteral("/tty/") + name;
        mkdir(tty);
        link(QStringLiteral("../.."), tty + QStringLiteral("/device"));
        if (!driver.isEmpty()) {
            mkdir(QStringLiteral("bus/platform/drivers/") + driver);
            link(m_dir.filePath(QStringLiteral("bus/platform/drivers/") + driver),
                 parent + QStringLiteral("/driver"));
        }
        link(m_dir.filePath(tty), QStringLiteral("class/tty/") + name);
    }

    // A terminal of the kernel's own (console, virtual terminal, pseudo-terminal master): no device.
    void addVirtual(const QString& name) {
        const QString tty = QStringLiteral("devices/virtual/tty/") + name;
        mkdir(tty);
        link(m_dir.filePath(tty), QStringLiteral("class/tty/") + name);
    }

    // The port goes away as a pulled adapter does: its class/tty entry and its device.
    void removePort(const QString& name) {
        QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("class/tty/") + name)));
        QVERIFY(
            QDir(m_dir.filePath(QStringLiteral("devices/platform/%1-parent").arg(name))).removeRecursively());
    }

  private:
    void mkdir(const QString& path) { QVERIFY(QDir(m_dir.path()).mkpath(path)); }
    void link(const QString& target, const QString& at) {
        mkdir(QFileInfo(at).path());
        QVERIFY(QFile::link(target, m_dir.filePath(at)));
    }
    QTemporaryDir m_dir;
};
