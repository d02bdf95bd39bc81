/*
 * Turns bursts of folder changes into single listings: each change restarts a one-shot timer,
 * whose timeout runs rescan, and a signal goes out only when the list differs from the stored one.
 */
#include "serial/portwatcher.h"

#include <QDir>

namespace zn {

PortWatcher::PortWatcher(QObject* parent) : PortWatcher(Roots{}, uartPresent, parent) {}

PortWatcher::PortWatcher(Roots roots, UartProbe probe, QObject* parent)
    : QObject(parent), m_roots(std::move(roots)), m_probe(std::move(probe)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &PortWatcher::rescan);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
    // The first list is stored without a signal; a listener reads it through ports().
    m_ports = serialPorts(m_roots.sys, m_probe);
    watch();
}

void PortWatcher::watch() {
    QStringList folders{m_roots.sys + QStringLiteral("/class/tty")};
    if (!m_roots.dev.isEmpty()) folders << m_roots.dev;
    for (const QString& folder : folders)
        if (QDir(folder).exists() && !m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
}

void PortWatcher::rescan() {
    watch(); // a folder that was not there at the start may be now
    QStringList now = serialPorts(m_roots.sys, m_probe);
    if (now == m_ports) return;
    // Stored before the signal, so a slot that calls ports() sees the new list.
    m_ports = std::move(now);
    emit portsChanged(m_ports);
}

} // namespace zn
