/*
 * Checks one command's whole course through Exchange: transmission, wait, repetition, log echo,
 * cancel and the count of unanswered exchanges. Gonder() sends the text and waits on the virtual
 * clock, while the scripted link delivers chunks through CP1ReceiveCallBack() into GelenVeri. The
 * expected times follow from a wait of up to 1000 ms per transmission and a pause of 3000 ms
 * before each repetition, with three transmissions at most. Answers and cancels must therefore be
 * scripted before Gonder() is called, since it returns only when the exchange is over.
 */
#include "protocol/noanswer.h"
#include "scriptedlink.h"

#include <QTest>
#include <memory>

using namespace zn;

class TestExchange : public QObject {
    Q_OBJECT
  private slots:
    void answerWithinOneSecondNeedsOneTransmission();
    void transmissionsAndDuration_data();
    void transmissionsAndDuration();
    void silentUnitIsReportedEvenWithoutEcho();
    void onlyRepliesWithoutMarkerAreCommunicationErrors_data();
    void onlyRepliesWithoutMarkerAreCommunicationErrors();
    void multiLineReplyIsIndentedInLogAndJoinedByCr();
    void cancelBeforeCallSendsNothingAndPausesSixSeconds();
    void cancelDuringWaitEndsItAtOnce();
    void exchangeInsideAnotherTakesOnlyItsOwnReply();
    void begunReplyIsReturnedWithoutRetransmission();
    void lateAnswerDuringPauseIsDiscarded();
    void closingBracketAloneEndsTheWait();
    void logIsEmptiedWhenOverLimitAsChunkArrives();
    void temizleEmptiesLogButNotReceivedText();
    void passwordWriteIsMaskedInEchoOnly();
    void passwordReadReplyIsMaskedInEcho();
    void cancelledExchangesDoNotCountAsUnanswered();
};

// The reply's arrival ends the wait, so the clock stands at 50 and not at 1000. Three forms of the
// text are kept apart: the wire gets CR LF after the command, the caller gets lines joined by CR
// alone, and the log gets CR LF and a tab.
void TestExchange::answerWithinOneSecondNeedsOneTransmission() {
    ExchangeFixture f;
    f.answerAll("<ZN580\r\n[OK]>", 50);
    const QString reply = f.exchange.Gonder(QStringLiteral("<OKU;822;>"));
    QCOMPARE(f.link.sent, QList<QByteArray>{"<OKU;822;>\r\n"});
    QCOMPARE(reply, QStringLiteral("<ZN580\r[OK]>"));
    QCOMPARE(f.clock.nowMs(), 50);
    QCOMPARE(f.log.entries(), (QStringList{"=>\t<OKU;822;>", "<=\t<ZN580\r\n\t[OK]>"}));
}

// Which transmission the unit answers decides how often the command goes out, and when.
void TestExchange::transmissionsAndDuration_data() {
    QTest::addColumn<int>("answered"); // index of the transmission that gets an answer, -1 for none
    QTest::addColumn<QList<qint64>>("sentAt");
    QTest::addColumn<qint64>("endsAt");
    QTest::addColumn<bool>("commError");
    QTest::newRow("first") << 0 << QList<qint64>{0} << qint64(100) << false;
    QTest::newRow("second") << 1 << QList<qint64>{0, 4000} << qint64(4100) << false;
    QTest::newRow("third") << 2 << QList<qint64>{0, 4000, 8000} << qint64(8100) << false;
    QTest::newRow("never") << -1 << QList<qint64>{0, 4000, 8000} << qint64(9000) << true;
}

void TestExchange::transmissionsAndDuration() {
    QFETCH(int, answered);
    QFETCH(QList<qint64>, sentAt);
    QFETCH(qint64, endsAt);
    QFETCH(bool, commError);
    ExchangeFixture f;
    f.link.respond = [=](int i, const QByteArray&) {
        // The -1 of the "never" row matches no index, so the line stays silent throughout.
        return i == answered ? QList<Chunk>{{100, "<OK\r\n[OK]>"}} : QList<Chunk>{};
    };
    const QString reply = f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
    QCOMPARE(f.link.sentAt, sentAt);
    QCOMPARE(f.clock.nowMs(), endsAt);
    QCOMPARE(reply.isEmpty(), answered < 0);
    // Each repetition is echoed again, so the log holds as many command lines as there were
    // transmissions.
    QCOMPARE(f.log.entries().count(QStringLiteral("=>\t<OKU;1;>")), sentAt.size());
    QCOMPARE(f.log.entries().contains(QStringLiteral("!!\tZN580 ILETISIM HATA")), commError);
}

// Turning the echo off removes the "=>" and "<=" lines but not the error. The exact comparison
// also shows that the error is logged once per exchange and not once per transmission.
void TestExchange::silentUnitIsReportedEvenWithoutEcho() {
    ExchangeFixture f;
    f.exchange.chterminal = false;
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QString());
    QCOMPARE(f.log.entries(), QStringList{"!!\tZN580 ILETISIM HATA"});
}

// "[OK]" and "[HATA]" are both answers of the unit: only a reply with neither is a communication error.
void TestExchange::onlyRepliesWithoutMarkerAreCommunicationErrors_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("commError");
    QTest::newRow("[OK]") << QByteArray("<ZN580\r\nOKU\r\n1\r\nx\r\n[OK]>") << false;
    QTest::newRow("[HATA]") << QByteArray("<ZN580\r\nOKU\r\n1\r\n\r\n[HATA]>") << false;
    QTest::newRow("[HATA] alone") << QByteArray("<[HATA]>") << false;
    QTest::newRow("[HATA] amid noise") << QByteArray("\x15<zz[HATA]zz>") << false;
    QTest::newRow("marker in other case") << QByteArray("<ZN580\r\n[hata]>") << true;
    QTest::newRow("no marker") << QByteArray("<ZN580\r\nOKU\r\n1\r\nx>") << true;
}

void TestExchange::onlyRepliesWithoutMarkerAreCommunicationErrors() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, commError);
    // The error must not depend on the echo, so each reply is tried with it on and off, on a new
    // fixture.
    for (const bool echo : {true, false}) {
        ExchangeFixture f;
        f.exchange.chterminal = echo;
        f.answerAll(reply);
        f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
        // A reply without a marker is an error but still a reply: the command is not sent again.
        QCOMPARE(f.link.sent.size(), 1);
        QCOMPARE(f.log.entries().count(QStringLiteral("!!\tZN580 ILETISIM HATA")), commError ? 1 : 0);
    }
}

void TestExchange::multiLineReplyIsIndentedInLogAndJoinedByCr() {
    ExchangeFixture f;
    f.answerAll("<A\r\nB\r\n[OK]>");
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QStringLiteral("<A\rB\r[OK]>"));
    QCOMPARE(f.log.entries().last(), QStringLiteral("<=\t<A\r\n\tB\r\n\t[OK]>"));
}

// The link is scripted to answer, so the empty result comes from the cancel. A cancelled exchange
// skips its transmissions and waits but keeps the two pauses between its steps, 2 * 3000 = 6000
// ms.
void TestExchange::cancelBeforeCallSendsNothingAndPausesSixSeconds() {
    ExchangeFixture f;
    f.answerAll("<[OK]>");
    f.exchange.setIptal(true);
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QString());
    QVERIFY(f.link.sent.isEmpty());
    QCOMPARE(f.clock.nowMs(), 6000);
    QVERIFY(f.log.entries().contains(QStringLiteral("!!\tZN580 ILETISIM HATA")));
}

void TestExchange::cancelDuringWaitEndsItAtOnce() {
    ExchangeFixture f;
    // Scheduled ahead because the clock plays its events inside Gonder()'s wait, here halfway
    // through the first second.
    f.clock.schedule(500, [&] { f.exchange.setIptal(true); });
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QString());
    QCOMPARE(f.link.sent.size(), 1); // the remaining steps send nothing
    // The wait ends at 500 instead of 1000, then the two pauses follow, which gives 6500.
    QCOMPARE(f.clock.nowMs(), 500 + 3000 + 3000);
}

// "Kes" during a transfer: its exchange runs inside the transfer's wait, empties the received text and takes
// its own reply. The interrupted exchange must not return that reply as its own, "[OK]" and all.
void TestExchange::exchangeInsideAnotherTakesOnlyItsOwnReply() {
    ExchangeFixture f;
    f.link.respond = [](int, const QByteArray& sent) {
        if (sent.startsWith("<EXIT>")) return QList<Chunk>{{30, "<ZN580\r\nEXIT\r\n\r\n\r\n[OK]>"}};
        // The transfer's reply comes in two parts, at 10 and 200 ms. The inner exchange starts at
        // 50 and has its reply at 80, so it runs between them, when the outer one has only a begun
        // reply.
        return QList<Chunk>{{10, "<ZN580\r\nOKU\r\n"}, {200, "733\r\nKapi\r\n[OK]>"}};
    };
    QString inner;
    f.clock.schedule(50, [&] {
        inner = f.exchange.Gonder(QStringLiteral("<EXIT>"));
        f.exchange.setIptal(true); // the port close that follows
    });
    const QString outer = f.exchange.Gonder(QStringLiteral("<OKU;733;>"));
    QVERIFY2(inner.contains(QStringLiteral("EXIT")), qPrintable(inner));
    QCOMPARE(outer, QString());
    // The one error belongs to the interrupted exchange; the inner one was answered with "[OK]".
    QCOMPARE(f.log.entries().count(QStringLiteral("!!\tZN580 ILETISIM HATA")), 1);
}

// The text arrives at 20 ms but has no ">", so the wait runs its full 1000 ms. Because something
// did arrive, the command is not repeated and the caller gets the piece as it is; with no marker
// in it, the exchange still counts as a communication error.
void TestExchange::begunReplyIsReturnedWithoutRetransmission() {
    ExchangeFixture f;
    f.answerAll("<ZN580\r\nOKU");
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QStringLiteral("<ZN580\rOKU"));
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.clock.nowMs(), 1000);
    QVERIFY(f.log.entries().contains(QStringLiteral("!!\tZN580 ILETISIM HATA")));
}

// The answer comes at 2000, after the first wait ended at 1000 and before the second transmission
// at 4000. It must not be taken for the answer to a later transmission, so all three go out and
// the result is empty.
void TestExchange::lateAnswerDuringPauseIsDiscarded() {
    ExchangeFixture f;
    f.link.respond = [](int i, const QByteArray&) {
        return i == 0 ? QList<Chunk>{{2000, "<[OK]>"}} : QList<Chunk>{};
    };
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QString());
    QCOMPARE(f.link.sent.size(), 3);
}

// The end of a reply is recognised by ">" alone; an opening "<" is not required, and the text
// before the bracket is returned too.
void TestExchange::closingBracketAloneEndsTheWait() {
    ExchangeFixture f;
    f.answerAll("x>", 30);
    QCOMPARE(f.exchange.Gonder(QStringLiteral("<OKU;1;>")), QStringLiteral("x>"));
    QCOMPARE(f.clock.nowMs(), 30);
}

// The limit is checked when a chunk arrives, not when a line is appended: 50000 lines stay, and
// the 50001st stays until the next chunk empties the log. The received text is untouched, as the
// reply in progress is built from it.
void TestExchange::logIsEmptiedWhenOverLimitAsChunkArrives() {
    ExchangeFixture f;
    for (int i = 0; i < 50000; ++i)
        f.log.append(QStringLiteral("x"));
    f.exchange.CP1ReceiveCallBack("a");
    QCOMPARE(f.log.lineCount(), 50000); // not over the limit yet
    f.log.append(QStringLiteral("y"));
    f.exchange.CP1ReceiveCallBack("b");
    QCOMPARE(f.log.lineCount(), 0);
    QCOMPARE(f.exchange.GelenVeri, QStringLiteral("ab"));
}

// The log and the received text are separate stores, so emptying the log in the middle of a reply
// does not lose the part already received.
void TestExchange::temizleEmptiesLogButNotReceivedText() {
    ExchangeFixture f;
    f.log.append(QStringLiteral("line"));
    f.exchange.CP1ReceiveCallBack("<partial");
    f.log.clear();
    QVERIFY(f.log.entries().isEmpty());
    QCOMPARE(f.exchange.GelenVeri, QStringLiteral("<partial"));
}

// The unit must get the real password, so masking applies to the log text and not to the bytes
// sent.
void TestExchange::passwordWriteIsMaskedInEchoOnly() {
    ExchangeFixture f;
    f.answerAll("<ZN580\r\nYAZ\r\n1351\r\nsecret1\r\n[OK]>");
    f.exchange.Gonder(QStringLiteral("<YAZ;1351;secret1>"));
    QCOMPARE(f.link.sent.first(), QByteArray("<YAZ;1351;secret1>\r\n"));
    // Checks every line because the scripted reply repeats the password in its value field, so the
    // "<=" echo must be masked as well.
    for (const QString& line : f.log.entries())
        QVERIFY2(!line.contains(u"secret1"), qPrintable(line));
    QCOMPARE(f.log.entries().first(), QStringLiteral("=>\t<YAZ;1351;********>"));
}

// The caller needs the value it asked for, so the returned reply keeps it and only the echo hides
// it. The other fields stay readable in the log.
void TestExchange::passwordReadReplyIsMaskedInEcho() {
    ExchangeFixture f;
    f.answerAll("<ZN580\r\nOKU\r\n823\r\n5830926\r\n[OK]>");
    const QString reply = f.exchange.Gonder(QStringLiteral("<OKU;823;>"));
    QVERIFY(reply.contains(u"5830926"));
    QCOMPARE(f.log.entries().last(), QStringLiteral("<=\t<ZN580\r\n\tOKU\r\n\t823\r\n\t********\r\n\t[OK]>"));
}

// Exchanges a cancel cut short (the one waiting when it came, and those after it, which send nothing) say
// nothing about the line: they do not count towards giving up on it. Silent ones once the cancel is lifted
// count from nothing.
void TestExchange::cancelledExchangesDoNotCountAsUnanswered() {
    ExchangeFixture f; // a line that never answers
    QList<int> asked;
    // The guard calls the function with the number of unanswered exchanges once that reaches 3;
    // returning true makes it give up.
    NoAnswerGuard guard(f.exchange, 3, [&asked](int n) {
        asked << n;
        return true;
    });
    f.clock.schedule(500, [&] { f.exchange.setIptal(true); });
    // Four exchanges are more than the limit of 3, so the guard would have asked if cancelled ones
    // counted. Only the first transmits; the cancel at 500 ms ends its wait.
    for (int i = 0; i < 4; ++i)
        f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
    QCOMPARE(f.link.sent.size(), 1);
    QVERIFY(asked.isEmpty());
    QVERIFY(!guard.gaveUp());
    f.exchange.setIptal(false);
    // Two silent exchanges stay below the limit. Had the cancelled ones left a count behind, the
    // guard would ask here already.
    f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
    f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
    QVERIFY(asked.isEmpty());
    QVERIFY(!f.log.entries().join(u'\n').contains(QStringLiteral("İşlem durduruldu")));
    f.exchange.Gonder(QStringLiteral("<OKU;1;>"));
    // The third silent exchange after the cancel was lifted brings the count to 3, and the guard
    // asks exactly once.
    QCOMPARE(asked, QList<int>{3});
    QVERIFY(guard.gaveUp());
    // Giving up also sets the cancel on the exchange, so later commands send nothing until it is
    // lifted.
    QVERIFY(f.exchange.Iptal());
}

std::unique_ptr<QObject> makeExchangeTests() {
    return std::make_unique<TestExchange>();
}

#include "tst_exchange.moc"
