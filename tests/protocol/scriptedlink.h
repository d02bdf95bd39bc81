#pragma once
// A link whose answers a test scripts per transmission, played on a virtual clock.
#include "protocol/exchange.h"
#include "protocol/waiter.h"
#include "serial/link.h"

#include <QList>

struct Chunk {
    qint64 delayMs;
    QByteArray bytes;
};

class ScriptedLink : public zn::Link {
  public:
    explicit ScriptedLink(zn::VirtualClock& clock) : m_clock(clock) {}

    // Given the index of the transmission and its bytes, the chunks to deliver and when.
    std::function<QList<Chunk>(int index, const QByteArray& sent)> respond = [](int, const QByteArray&) {
        return QList<Chunk>{};
    };
    QList<QByteArray> sent;
    QList<qint64> sentAt;

    void SendString(const QByteArray& data) override {
        sent.append(data);
        sentAt.append(m_clock.nowMs());
        for (const Chunk& c : respond(int(sent.size()) - 1, data))
            m_clock.schedule(m_clock.nowMs() + c.delayMs, [this, b = c.bytes] {
                if (ReceiveCallBack) ReceiveCallBack(b);
            });
    }

  private:
    zn::VirtualClock& m_clock;
};

// An exchange wired to a scripted link on a virtual clock.
struct ExchangeFixture {
    zn::VirtualClock clock;
    ScriptedLink link{clock};
    zn::TerminalLog log;
    zn::Exchange exchange{link, clock, log};
    ExchangeFixture() {
        link.ReceiveCallBack = [this](const QByteArray& d) { exchange.CP1ReceiveCallBack(d); };
    }
    // Every transmission answered after delayMs with reply.
    void answerAll(const QByteArray& reply, qint64 delayMs = 20) {
        link.respond = [=](int, const QByteArray&) { return QList<Chunk>{{delayMs, reply}}; };
    }
};

inline QByteArray okReply(const QByteArray& value) {
    return "<ZN580\r\nOKU\r\n1\r\n" + value + "\r\n[OK]>";
}
