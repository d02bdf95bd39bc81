#pragma once
// ser2net, Debian's serial-to-network server, started by a test on 127.0.0.1 in front of a device (the
// simulated unit's pseudo-terminal): one port that carries the bytes as they are, one that speaks Telnet
// with the COM-PORT-OPTION (RFC 2217), each with its own line settings. It is stopped when the test ends.
#include "testhelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace e2e {

// A loopback port on which nothing listens at the moment.
inline quint16 freePort() {
    return testhelpers::freeLoopbackPort();
}

inline quint16 freePortOtherThan(quint16 taken) {
    for (;;)
        if (const quint16 p = freePort(); p != taken) return p;
}

// Whether something listens on 127.0.0.1:port, as the kernel's table of TCP sockets shows it (a connection
// would make ser2net open the device).
inline bool listening(quint16 port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 3 && f[1] == local && f[3] == "0A") return true; // 0A: LISTEN
    }
    return false;
}

inline QString ser2netProgram() {
    return QStandardPaths::findExecutable(
        QStringLiteral("ser2net"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

class Ser2net {
  public:
    // device served at rawBaud on the raw port and at telnetBaud on the RFC 2217 port, until the far end
    // sets another speed.
    Ser2net(const QString& device, int rawBaud, int telnetBaud)
        : raw(freePort()), telnet(freePortOtherThan(raw)) {
        const QString config = m_dir.filePath(QStringLiteral("ser2net.yaml"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QStringLiteral("%YAML 1.1\n---\n"
                               "connection: &raw\n"
                               "  accepter: tcp,127.0.0.1,%1\n"
                               "  connector: serialdev,%2,%3n81,local\n"
                               "  options:\n"
                               "    chardelay: false\n"
                               "connection: &rfc2217\n"
                               "  accepter: telnet(rfc2217),tcp,127.0.0.1,%4\n"
                               "  connector: serialdev,%2,%5n81,local\n"
                               "  options:\n"
                               "    chardelay: false\n")
                    .arg(raw)
                    .arg(device)
                    .arg(rawBaud)
                    .arg(telnet)
                    .arg(telnetBaud)
                    .toUtf8());
        f.close();
        // -n: in the foreground; -u: no UUCP lock files; its pid file in the test's folder.
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start(ser2netProgram(), {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("-P"),
                                        m_dir.filePath(QStringLiteral("pid")), QStringLiteral("-c"), config});
        if (!m_proc.waitForStarted(5000)) return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && m_proc.state() == QProcess::Running &&
               !(listening(raw) && listening(telnet)))
            QTest::qWait(20);
        m_ready = listening(raw) && listening(telnet);
    }
    ~Ser2net() { stop(); }
    bool ready() const { return m_ready; }
    QString output() { return QString::fromLocal8Bit(m_proc.readAll()); }
    QString rawUrl() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(raw); }
    QString telnetUrl() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(telnet); }
    // Stops it as its service would be stopped (SIGTERM), killing it when it does not end.
    void stop() {
        if (m_proc.state() == QProcess::NotRunning) return;
        m_proc.terminate();
        if (!m_proc.waitForFinished(5000)) m_proc.kill();
        m_proc.waitForFinished(5000);
    }

    const quint16 raw;
    const quint16 telnet;

  private:
    QTemporaryDir m_dir;
    QProcess m_proc;
    bool m_ready = false;
};

} // namespace e2e
