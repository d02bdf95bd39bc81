#pragma once
// Follows the machine's serial ports as adapters are plugged and pulled. It watches /dev, where the kernel
// and udev make a plugged terminal's node, through the file-system watcher, so it costs nothing while
// nothing changes; after a change it lets the announcements settle, lists the ports again as serialPorts()
// does and tells whoever listens when the list is different. sysfs's class/tty is watched as well, though
// the kernel reports no changes there to the watcher: only a folder standing in for it (in tests) does.
#include "serial/portlist.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace zn {

class PortWatcher : public QObject {
    Q_OBJECT
  public:
    struct Roots {
        QString sys = QStringLiteral("/sys");
        QString dev = QStringLiteral("/dev"); // empty: not watched
    };
    explicit PortWatcher(QObject* parent = nullptr);
    PortWatcher(Roots roots, UartProbe probe, QObject* parent = nullptr);

    // The list as last seen.
    const QStringList& ports() const { return m_ports; }
    // How long a change is left to settle before the list is taken again (300 ms by default: udev adds a
    // device in several steps).
    void setSettleTime(int ms) { m_settle.setInterval(ms); }
    // True while at least one folder is watched.
    bool watching() const { return !m_watcher.directories().isEmpty(); }

    // Takes the list now; emits portsChanged when it differs from the last one.
    void rescan();

  signals:
    void portsChanged(const QStringList& ports);

  private:
    void watch();

    Roots m_roots;
    UartProbe m_probe;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_ports;
};

} // namespace zn
