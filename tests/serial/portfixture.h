#pragma once
// A pseudo-terminal with a TComPort on its slave side, counting what the component reports, and the
// helpers the component tests share.
#include "pty.h"
#include "serial/comport.h"

#include <QList>

struct PortFixture {
    explicit PortFixture(zn::TReceiveMode mode = zn::rmRAW) {
        port.setPort(pty.slavePath());
        port.setBaud(38400);
        port.setReceiveMode(mode);
        port.ReceiveCallBack = [this](const QByteArray& data) { received << data; };
        port.OnPortOpen = [this](zn::TComPort* sender) { opens += sender == &port; };
        port.OnPortClose = [this](zn::TComPort* sender) { closes += sender == &port; };
    }
    QByteArray receivedBytes() const { return received.join(); }

    Pty pty;
    zn::TComPort port;
    QList<QByteArray> received;
    int opens = 0;
    int closes = 0;
};

// The message of a port that cannot be opened, for errno err.
inline QString cannotOpen(const QString& path, int err) {
    return QStringLiteral("TCOMPORT : cannot open ") + path + u'\r' + qt_error_string(err);
}

// The message Open failed with, or an empty text when it opened. (An exception escaping a test function
// would end the whole test run.)
inline QString openError(zn::TComPort& port) {
    try {
        port.Open();
        return QString();
    } catch (const zn::EComError& e) {
        return e.message();
    }
}

inline bool tryOpen(zn::TComPort& port) {
    return openError(port).isEmpty();
}

inline QByteArray allByteValues() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}
