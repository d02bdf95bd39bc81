#pragma once
// One command exchange with the unit: send a command line, wait for the reply with time-outs, pauses and
// retransmissions, and echo the traffic to the terminal log.
#include "protocol/terminallog.h"
#include "protocol/waiter.h"
#include "serial/link.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <utility>

namespace zn {

class Exchange {
  public:
    static constexpr qint64 kWaitMs = 1000;  // a wait ends at ">" or cancel, or after this
    static constexpr qint64 kPauseMs = 3000; // a pause always runs in full
    static constexpr int kTransmissions = 3;

    Exchange(Link& link, Waiter& waiter, TerminalLog& log);

    // Sends command (CR LF is added), waits for the reply and returns it, framed by frameReply (what came
    // around it is logged as noise), with every LF removed. Transmits at most three times; a reply that has
    // begun is never retransmitted. Failure shows only in the reply text and the log: an empty reply, or one
    // without "[OK]", is for the caller to judge.
    QString Gonder(const QString& command);

    // The link's receive handler: appends each chunk to GelenVeri.
    void CP1ReceiveCallBack(const QByteArray& data);

    // The cancel request ("İptal", and every port close). While it is set nothing is sent and every wait
    // ends at once; pauses still run in full.
    bool Iptal() const { return m_iptal; }
    void setIptal(bool on);

    // "İletişimi Terminal Ekranında göster": echo every transmission and reply to the log.
    bool chterminal = true;

    // The text received since the last transmission.
    QString GelenVeri;

    // Runs at the end of every exchange with the reply as received (empty when nothing came at all). The
    // window leaves it unset; zn580ctl uses it to give up on a unit that does not answer.
    std::function<void(const QString& reply)> onReply;

    TerminalLog& log() { return m_log; }
    Waiter& waiter() { return m_waiter; }

    // Whether the unit's replies have been seen to name the command's parameter in their third field
    // (kNumberedAfter acknowledged replies in a row did). From then on a reply that names another
    // parameter is a late one of an earlier command: it is dropped and the wait goes on.
    static constexpr int kNumberedAfter = 3;
    bool repliesNumbered() const { return m_numberedRun >= kNumberedAfter; }
    // The commands whose acknowledged reply, taken before the numbering was known, named another parameter:
    // once it is known, those replies were not theirs. Given once each, in order.
    QList<int> takeForeignReplies() { return std::exchange(m_foreign, {}); }

    // The time an exchange waits in all when no reply comes: every transmission's wait and the pauses.
    static constexpr qint64 kSpanMs = kTransmissions * kWaitMs + (kTransmissions - 1) * kPauseMs;

  private:
    void transmit(const QString& command, const QString& echo);
    // Logs what the line carried around a reply, unless it is only white space.
    void logNoise(const QString& noise);
    void pause();
    bool replyBegun() const { return GelenVeri.contains(u'<') || GelenVeri.contains(u'>'); }
    // Waits within the exchange's time-out for a reply to parameter; a whole reply that names another
    // parameter (once replies are known to be numbered) is logged, dropped, and the wait goes on.
    void waitForOwnReply(int parameter);
    // After a command that needed a retransmission, a unit whose replies carry no number may still answer
    // the earlier transmission: the line is let go quiet before the next command, and what came is dropped.
    void letLineGoQuiet();
    void learnNumbering(const QString& reply, int parameter);

    Link& m_link;
    Waiter& m_waiter;
    TerminalLog& m_log;
    bool m_iptal = false;
    quint64 m_exchanges = 0; // exchanges begun, to tell when another one ran inside a wait
    int m_numberedRun = 0;   // acknowledged replies in a row that named their command's parameter
    // Until the numbering is known: the recent acknowledged replies as (command's, reply's parameter).
    QList<QPair<int, int>> m_unjudged;
    QList<int> m_foreign;
    // After an exchange that took a reply only after retransmitting: until when an answer to one of its
    // other transmissions may still come (its first transmission plus kSpanMs); 0 when none may.
    qint64 m_echoMayFollowUntil = 0;
};

// What was received split into the reply (from its own "<", the last one before the first ">", to that
// ">") and what came before and after it. Line noise ahead of a reply would otherwise shift every field.
// Without a "<" nothing is cut from the front; without a ">" the reply runs to the end.
struct Framed {
    QString reply;
    QString before;
    QString after;
};
Framed frameReply(const QString& received);

// The command as the terminal echo shows it: the value of a write to a password parameter is masked.
QString maskedCommand(const QString& command);
// True when command reads or writes one of the password parameters.
bool isPasswordCommand(const QString& command);

} // namespace zn
