#pragma once
// Helpers that the test classes of several areas share: the configuration "Yeni" gives, whole files read
// and written, and groff's check of a manual page. What only one area needs stays in that area's own
// headers (tests/configfile/fixtures.h, tests/transfer/transferfixture.h, ...).
#include "config/defaults.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testhelpers {

// A TCP socket bound to a port the system chooses on 127.0.0.1, listening when asked; *port gets the
// port's number. flags are added to the socket's type (SOCK_NONBLOCK).
inline int loopbackSocket(bool listening, quint16* port, int flags = 0) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), len);
    if (listening) ::listen(s, 1);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return s;
}

// A loopback port on which nothing listens (bound a moment ago and given up).
inline quint16 freeLoopbackPort() {
    quint16 port = 0;
    ::close(loopbackSocket(false, &port));
    return port;
}

// The factory device password: what "Yeni" puts into cxcihazsifre when the program settings name none.
inline const QString kPassword = QStringLiteral("5830926");

// What "Yeni" gives.
inline zn::Configuration yeni() {
    zn::Configuration c;
    zn::Yeni(c, kPassword);
    return c;
}

// The file's bytes; nothing when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with bytes; a file that cannot be written whole fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
             qPrintable(QStringLiteral("cannot write %1").arg(path)));
}

// groff formats the manual page without a warning. Without groff the test is skipped; the skip ends only
// this function, so call it last.
inline void manPagePassesGroff(const QByteArray& page) {
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty()) QSKIP("groff is not installed");
    QProcess groff;
    groff.start(QStringLiteral("groff"), {"-man", "-Tutf8", "-k", "-ww", "-z"});
    groff.write(page);
    groff.closeWriteChannel();
    QVERIFY(groff.waitForFinished(30000));
    QCOMPARE(groff.readAllStandardError(), QByteArray());
    QCOMPARE(groff.exitCode(), 0);
}

} // namespace testhelpers
