#pragma once
// A TCP server on 127.0.0.1 for the network port's tests: it takes one connection and runs a script on it,
// on a thread of its own, so the component's blocking opening (connect, Telnet negotiation) has a far side
// that answers meanwhile. The script reads and writes the connection with the helpers below.
#include "testhelpers.h"

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class ScriptedServer {
  public:
    using Script = std::function<void(int fd)>;
    explicit ScriptedServer(Script script) {
        m_listen = testhelpers::loopbackSocket(true, &m_port);
        m_thread = std::thread([this, script = std::move(script)] {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            script(fd);
            ::close(fd);
            m_done = true;
        });
    }
    ~ScriptedServer() {
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    QString url(const QString& scheme) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_port);
    }
    // The script has run to its end and closed the connection.
    bool done() const { return m_done; }

    // Everything that arrives until got holds what wanted() accepts, or until ms pass without it.
    static QByteArray readUntil(int fd, const std::function<bool(const QByteArray&)>& wanted, int ms = 5000) {
        QByteArray got;
        while (!wanted(got)) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, n);
        }
        return got;
    }
    static QByteArray readUntilContains(int fd, const QByteArray& part, int ms = 5000) {
        return readUntil(
            fd, [&part](const QByteArray& got) { return got.contains(part); }, ms);
    }
    static void send(int fd, const QByteArray& bytes) {
        ::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    }

    // A port number on which nothing listens (bound a moment ago and given up).
    static quint16 closedPort() { return testhelpers::freeLoopbackPort(); }

  private:
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
