// The in-process front: the simulated unit behind the link interface, its replies played on a virtual clock.
#include "simtest.h"

#include "protocol/exchange.h"
#include "sim/simlink.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace zn::sim;
using namespace Qt::StringLiterals;

namespace {

// The defaulted equality compares both time and bytes, so one QCOMPARE on the whole list catches a
// wrong chunk, a wrong instant, a missing arrival and a wrong order.
struct Arrival {
    qint64 atMs;
    QByteArray bytes;
    bool operator==(const Arrival&) const = default;
};

// A unit on a link on a virtual clock, recording what arrives and when.
struct LinkFixture {
    zn::VirtualClock clock;
    SimUnit unit;
    // Built from the two members above, so it must stay declared after them: members are
    // constructed in declaration order and destroyed in reverse.
    SimLink link{unit, clock};
    QList<Arrival> arrivals;
    int goneCalls = 0;
    LinkFixture() {
        // The time is read when the bytes are delivered, so each entry holds the virtual instant
        // at which the callback ran.
        link.ReceiveCallBack = [this](const QByteArray& d) { arrivals.append({clock.nowMs(), d}); };
        link.onLineGone = [this] { ++goneCalls; };
    }
    QByteArray received() const {
        QByteArray all;
        for (const Arrival& a : arrivals)
            all += a.bytes;
        return all;
    }
};

// This rule picks its command by its place in the sequence, counted from 1, and leaves the
// parameter unset.
FaultRule late(int exchange, int ms) {
    FaultRule r;
    r.fault = Fault::Late;
    r.exchange = exchange;
    r.delayMs = ms;
    return r;
}

} // namespace

// Every test builds its own unit and clock, so virtual time starts at 0 and exchanges are counted
// from 1 in each.
class SimLinkTests : public QObject {
    Q_OBJECT

  private slots:
    void chunksArriveAtTheirPlannedVirtualTimes() {
        LinkFixture f;
        f.unit.setPacing(true);
        f.unit.addFault(late(1, 1500));
        // Time passes before the first piece and again between the two, so a delay counted from
        // zero or from the first byte would give wrong arrival times.
        f.clock.advance(250);
        f.link.SendString("<OKU;8");
        f.clock.advance(40);
        f.link.SendString("22;>\r\n"); // the command is complete at 290 ms
        QVERIFY(f.arrivals.isEmpty());
        f.clock.advance(5000);

        const QList<QByteArray> lines = {"<ZN580\r\n", "OKU\r\n", "822\r\n", "SIM-ZN580\r\n", "[OK]>"};
        QList<Arrival> expected;
        // The count runs on from line to line, because each line waits for all bytes before it.
        // The first is due after 12 + 8 = 20 bytes, 5.2 ms rounded up to 6, so at 290 + 1500 + 6 =
        // 1796 ms; the last after 46 bytes, at 1802 ms.
        qint64 bytes = 12; // the command with its CR LF
        for (const QByteArray& line : lines) {
            bytes += line.size();
            expected.append({290 + 1500 + qint64(std::ceil(bytes * 10 * 1000 / 38400.0)), line});
        }
        QCOMPARE(f.arrivals, expected);
        QCOMPARE(f.unit.log(), QStringList{u"<OKU;822;>"_s});
    }

    void exchangeGetsTheThirdTransmissionsAnswerAfterEightSeconds() {
        LinkFixture f;
        f.unit.addFault(parameterFault(Fault::Silent, 822, 2));
        zn::TerminalLog log;
        zn::Exchange exchange(f.link, f.clock, log);
        // Takes the place of the fixture's recorder, so the bytes go to the exchange and arrivals
        // stays empty.
        f.link.ReceiveCallBack = [&](const QByteArray& d) { exchange.CP1ReceiveCallBack(d); };

        // Nothing in this test advances the clock, so the 8 seconds checked below pass inside this
        // call.
        const QString reply = exchange.Gonder(u"<OKU;822;>"_s);
        QCOMPARE(replyFields(cp1254::encode(reply).value()).value(3), u"SIM-ZN580"_s);
        QCOMPARE(f.clock.nowMs(), qint64(8000)); // two waits of 1 s and two pauses of 3 s
        QCOMPARE(f.unit.reads(), 3);
    }

    void lineGoneClosesTheLinkAndTellsItsOwner() {
        LinkFixture f;
        f.unit.setLineGoneAfter(1);
        f.link.SendString("<OKU;822;>\r\n");
        f.clock.advance(10);
        QVERIFY(f.received().endsWith("[OK]>"));
        QVERIFY(!f.link.isClosed());

        // Emptied here so that the final check covers both later commands.
        f.arrivals.clear();
        f.link.SendString("<OKU;824;>\r\n");
        QCOMPARE(f.goneCalls, 0); // the hang-up reaches the owner through the clock, like any event
        f.clock.advance(10);
        QCOMPARE(f.goneCalls, 1);
        QVERIFY(f.link.isClosed());

        // A command sent on the closed link does not reach the unit: the count stays at 2, the
        // answered exchange and the one that hung up.
        f.link.SendString("<OKU;825;>\r\n");
        f.clock.advance(10000);
        QVERIFY(f.arrivals.isEmpty());
        QCOMPARE(f.unit.exchanges(), 2);
        QCOMPARE(f.goneCalls, 1);
    }

    void exchangeOnAVanishedLineEndsEmptyAfterNineSeconds() {
        LinkFixture f;
        f.unit.setLineGoneAfter(0);
        zn::TerminalLog log;
        zn::Exchange exchange(f.link, f.clock, log);
        f.link.ReceiveCallBack = [&](const QByteArray& d) { exchange.CP1ReceiveCallBack(d); };
        QCOMPARE(exchange.Gonder(u"<OKU;822;>"_s), QString());
        // All three waits of 1 s run out, with two pauses of 3 s between them: 3 + 6 = 9 s.
        QCOMPARE(f.clock.nowMs(), qint64(9000));
        QCOMPARE(f.goneCalls, 1);
        QCOMPARE(f.unit.exchanges(), 1); // the retransmissions went nowhere
    }

    void repliesDueAfterTheLineWentAwayNeverArrive() {
        LinkFixture f;
        // The reply is due at 500 ms, but the second command ends the line soon after 100 ms. The
        // clock then runs on to 1100 ms, well past the due time.
        f.unit.addFault(late(1, 500));
        f.unit.setLineGoneAfter(1);
        f.link.SendString("<OKU;822;>\r\n");
        f.clock.advance(100);
        f.link.SendString("<OKU;824;>\r\n");
        f.clock.advance(1000);
        QCOMPARE(f.goneCalls, 1);
        QVERIFY(f.arrivals.isEmpty());
    }

    void aLinkDestroyedBeforeItsRepliesAreDueIsLeftAlone() {
        zn::VirtualClock clock;
        SimUnit unit;
        unit.addFault(late(1, 500));
        unit.setLineGoneAfter(1);
        bool called = false;
        {
            SimLink link(unit, clock);
            link.ReceiveCallBack = [&](const QByteArray&) { called = true; };
            link.onLineGone = [&] { called = true; };
            // Both commands go out in one call, so the late reply and the hang-up are both
            // outstanding when the link leaves its scope. The clock outlives it and must not call
            // into it.
            link.SendString("<OKU;822;>\r\n<OKU;824;>\r\n");
        }
        clock.advance(1000);
        QVERIFY(!called);
        QVERIFY(!clock.hasPending());
    }
};

std::unique_ptr<QObject> makeSimLinkTests() {
    return std::make_unique<SimLinkTests>();
}

#include "tst_simlink.moc"
