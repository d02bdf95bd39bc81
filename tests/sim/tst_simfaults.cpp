// The simulated unit's named faults, chosen per parameter or per exchange, and their command-line form.
#include "simtest.h"

#include "config/values.h"

#include <QTest>
#include <memory>

using namespace zn::sim;
using namespace Qt::StringLiterals;

namespace {
// Gives a SimUnit fault rules written in their command-line form and compares the reply plans it
// returns with exact bytes, delays and hang-ups. A text goes through parseFaultSpec into a
// FaultRule, addFault stores it in the unit, and ask() sends one command and returns the plan;
// nothing is really waited for, as delays are only numbers in the plan. Rules are tied either to a
// parameter or to the running number of an exchange. The unit counts exchanges and uses up silent
// counts, so each test and row starts with a new unit. The last slots check the parser alone.
FaultRule rule(const QString& spec) {
    QString error;
    const auto r = parseFaultSpec(spec, &error);
    if (!r) qWarning("%s", qPrintable(error));
    // A text that does not parse yields a default rule after the warning, so the test goes on and
    // fails at its own comparison, with the reason already printed.
    return r.value_or(FaultRule{});
}
// The fields of an undisturbed read, each on its own line: unit, command, number, value and
// status. Several rows expect exactly this, to show that a rule meant for something else leaves
// the reply alone.
const QByteArray kRead822 = "<ZN580\r\nOKU\r\n822\r\nSIM-ZN580\r\n[OK]>";
} // namespace

class SimFaultTests : public QObject {
    Q_OBJECT

  private slots:
    void faultShapesTheReply_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("lastDelayMs");
        const QByteArray read822 = "<OKU;822;>";
        // A refused command keeps its command and number but has an empty value field, hence the
        // two line ends in a row before [HATA].
        QTest::newRow("hata on a read")
            << u"822:hata"_s << read822 << QByteArray("<ZN580\r\nOKU\r\n822\r\n\r\n[HATA]>") << 0ll;
        QTest::newRow("hata on a write") << u"822:hata"_s << QByteArray("<YAZ;822;X>")
                                         << QByteArray("<ZN580\r\nYAZ\r\n822\r\n\r\n[HATA]>") << 0ll;
        QTest::newRow("late") << u"822:late:1500"_s << read822 << kRead822 << 1500ll;
        // Only the closing ">" is missing, so the status is still there. With a number given, as
        // in the next row, the reply is cut to that many bytes from its start: "<ZN580", CR LF and
        // "OK" make 10.
        QTest::newRow("cut before >") << u"822:cut"_s << read822 << kRead822.chopped(1) << 0ll;
        QTest::newRow("cut after 10 bytes")
            << u"822:cut:10"_s << read822 << QByteArray("<ZN580\r\nOK") << 0ll;
        QTest::newRow("not a number, integer") << u"824:nan"_s << QByteArray("<OKU;824;>")
                                               << QByteArray("<ZN580\r\nOKU\r\n824\r\nN/A\r\n[OK]>") << 0ll;
        QTest::newRow("not a number, real") << u"425:nan"_s << QByteArray("<OKU;425;>")
                                            << QByteArray("<ZN580\r\nOKU\r\n425\r\nN/A\r\n[OK]>") << 0ll;
        // Parameter 822 holds text, for which "N/A" would be an ordinary value, so the rule has no
        // effect on it. Writes are spared as well, as the next row shows.
        QTest::newRow("not a number spares a text read") << u"822:nan"_s << read822 << kRead822 << 0ll;
        QTest::newRow("not a number spares a write")
            << u"824:nan"_s << QByteArray("<YAZ;824;5>") << QByteArray("<ZN580\r\nYAZ\r\n824\r\n5\r\n[OK]>")
            << 0ll;
        QTest::newRow("another parameter's rule") << u"823:hata"_s << read822 << kRead822 << 0ll;
        // EXIT has neither number nor value, so both fields are empty. It still counts as an
        // exchange, which is why a rule for the first one applies to it.
        QTest::newRow("exchange rule on EXIT") << u"exchange:1:hata"_s << QByteArray("<EXIT>")
                                               << QByteArray("<ZN580\r\nEXIT\r\n\r\n\r\n[HATA]>") << 0ll;
        QTest::newRow("a later exchange's rule") << u"exchange:2:hata"_s << read822 << kRead822 << 0ll;
    }
    void faultShapesTheReply() {
        QFETCH(QString, spec);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        QFETCH(qint64, lastDelayMs);
        SimUnit unit;
        unit.addFault(rule(spec));
        const ReplyPlan plan = ask(unit, command);
        QCOMPARE(replyBytes(plan), reply);
        QVERIFY(!plan.chunks.isEmpty());
        // The delay is taken from the last chunk because that is when the reply is complete. Only
        // the late row expects anything but 0.
        QCOMPARE(plan.chunks.last().delayMs, lastDelayMs);
        QVERIFY(!plan.hangUp);
    }

    void notANumberIsNoNumberToEitherReader() {
        SimUnit unit;
        unit.addFault(rule(u"824:nan"_s));
        // Field 3 is the value, after unit, command and number. It must not be empty, since the
        // two checks below are about text that is present but unreadable as a number.
        const QString value = replyFields(askBytes(unit, "<OKU;824;>")).value(3);
        QVERIFY(!value.isEmpty());
        // The integer check looks only at the part before the first blank, while the real one gets
        // the whole field; the text must defeat both.
        QVERIFY(!zn::parseInteger(value.section(u' ', 0, 0)));
        QVERIFY(!zn::parseReal(value, zn::DecimalSeparator::PointOrComma));
        // The fault alters only what is sent: the stored value is untouched and would be reported
        // once the rule no longer applied.
        QCOMPARE(unit.value(824), u"250"_s);
    }

    void garbageHoldsNoMarkers() {
        SimUnit unit;
        unit.addFault(rule(u"822:garbage"_s));
        const QByteArray bytes = askBytes(unit, "<OKU;822;>");
        QVERIFY(!bytes.isEmpty());
        // Garbage holding a frame mark or a status could pass for a real answer. Each marker is
        // checked separately, so that a failure names the one found.
        for (const char* marker : {"<", ">", "[OK]", "[HATA]"})
            QVERIFY2(!bytes.contains(marker), marker);
    }

    void silentUnitAnswersAgainAfterItsCount_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QList<int>>("parameters"); // read one after another
        QTest::addColumn<QList<bool>>("answered");
        // The count belongs to the parameter: 822 is silent, 824 answers without using the count
        // up, the next 822 is the second silent one, and from then on 822 answers again.
        QTest::newRow("parameter, twice") << u"822:silent:2"_s << QList<int>{822, 824, 822, 822, 822}
                                          << QList<bool>{false, true, false, true, true};
        QTest::newRow("parameter, once by default")
            << u"822:silent"_s << QList<int>{822, 822} << QList<bool>{false, true};
        // Here the count runs over consecutive exchanges: starting at 2 with a count of 2,
        // exchanges 2 and 3 are silent, whichever parameter they ask for.
        QTest::newRow("exchanges 2 and 3") << u"exchange:2:silent:2"_s << QList<int>{822, 822, 822, 822}
                                           << QList<bool>{true, false, false, true};
    }
    void silentUnitAnswersAgainAfterItsCount() {
        QFETCH(QString, spec);
        QFETCH(QList<int>, parameters);
        QFETCH(QList<bool>, answered);
        SimUnit unit;
        unit.addFault(rule(spec));
        QList<bool> got;
        for (int n : parameters)
            got.append(!ask(unit, "<OKU;" + QByteArray::number(n) + ";>").chunks.isEmpty());
        QCOMPARE(got, answered);
        QCOMPARE(unit.reads(), int(parameters.size())); // every transmission reached the unit
    }

    // The rows fall into two groups. With hata, silent and gone the command is not carried out, so
    // the old value stays. With late, cut and garbage the write is done and only the reply
    // suffers, so a sender that sees a bad reply cannot conclude that nothing was stored.
    void faultDecidesWhetherAWriteIsStored_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<bool>("stored");
        QTest::newRow("hata") << u"822:hata"_s << false;
        QTest::newRow("silent") << u"822:silent"_s << false;
        QTest::newRow("gone") << u"822:gone"_s << false;
        QTest::newRow("late") << u"822:late:100"_s << true;
        QTest::newRow("cut") << u"822:cut"_s << true;
        QTest::newRow("garbage") << u"822:garbage"_s << true;
    }
    void faultDecidesWhetherAWriteIsStored() {
        QFETCH(QString, spec);
        QFETCH(bool, stored);
        SimUnit unit;
        unit.addFault(rule(spec));
        ask(unit, "<YAZ;822;New>");
        QCOMPARE(unit.value(822), stored ? u"New"_s : u"SIM-ZN580"_s);
    }

    void lineGoesAwayAfterKExchanges() {
        SimUnit unit;
        unit.addFault(rule(u"exchange:3:hata"_s)); // the line going away wins over it
        // The first two exchanges pass normally and the third hangs up. The line still counts as
        // present right after the second, because it goes away only when another command arrives.
        unit.setLineGoneAfter(2);
        QVERIFY(askBytes(unit, "<OKU;822;>").contains("[OK]"));
        QVERIFY(askBytes(unit, "<YAZ;822;X>").contains("[OK]"));
        QVERIFY(!unit.lineGone());
        // Both commands come in one block. The first meets the hang-up and gets a plan without
        // chunks; the second is dropped, as is everything sent later, so the exchange count stops
        // at 3.
        const QList<ReplyPlan> plans = unit.receive("<OKU;824;>\r\n<OKU;825;>\r\n");
        QCOMPARE(plans.size(), 1); // nothing after the hang-up is heard
        QVERIFY(plans[0].hangUp);
        QVERIFY(plans[0].chunks.isEmpty());
        QCOMPARE(plans[0].fault, Fault::LineGone);
        QVERIFY(unit.lineGone());
        QVERIFY(unit.receive("<OKU;822;>\r\n").isEmpty());
        QCOMPARE(unit.exchanges(), 3);
    }

    void lineGoesAwayAtAParameter() {
        SimUnit unit;
        unit.addFault(rule(u"900:gone"_s));
        // The neighbouring parameter shows that the line is lost only when the named one is asked
        // for.
        QVERIFY(!ask(unit, "<OKU;899;>").hangUp);
        QVERIFY(ask(unit, "<OKU;900;>").hangUp);
        QVERIFY(unit.lineGone());
    }

    void faultSpecParses_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("exchange");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("keepBytes");
        // The text serves as the row's name too. The defaults are what the parser must leave when
        // a part is not given: a count of 1, no delay and -1 for no byte limit.
        auto row = [](const char* spec, Fault f, int p, int e, int count = 1, int delay = 0, int keep = -1) {
            QTest::newRow(spec) << QString::fromLatin1(spec) << int(f) << p << e << count << delay << keep;
        };
        row("822:silent:2", Fault::Silent, 822, 0, 2);
        row("822:silent", Fault::Silent, 822, 0, 1);
        row("823:hata", Fault::Hata, 823, 0);
        // A rule for an exchange has -1 as its parameter, since 0 is a valid parameter number. A
        // rule for a parameter has exchange 0, which is free because exchanges are counted from 1.
        row("exchange:5:late:1500", Fault::Late, -1, 5, 1, 1500);
        row("EXCHANGE:7:Garbage", Fault::Garbage, -1, 7);
        row("0:cut", Fault::Cut, 0, 0);
        // A limit of 0 is not the same as none: 0 keeps no byte of the reply, while -1 in the row
        // above means that no number was given.
        row("822:cut:0", Fault::Cut, 822, 0, 1, 0, 0);
        row("824:nan", Fault::NotANumber, 824, 0);
        row("900:gone", Fault::LineGone, 900, 0);
    }
    void faultSpecParses() {
        QFETCH(QString, spec);
        QString error;
        const auto r = parseFaultSpec(spec, &error);
        // This must come before the fields are read: on failure it leaves the slot, so an empty
        // result is not dereferenced.
        QVERIFY2(r, qPrintable(error));
        QTEST(int(r->fault), "fault");
        QTEST(r->parameter, "parameter");
        QTEST(r->exchange, "exchange");
        QTEST(r->count, "count");
        QTEST(r->delayMs, "delayMs");
        QTEST(r->keepBytes, "keepBytes");
    }

    void badFaultSpecIsRefused_data() {
        QTest::addColumn<QString>("spec");
        // The refused texts cover missing parts, a late rule without its delay, zero or negative
        // numbers, a number after a fault that takes none, a fraction, an extra part, an unknown
        // fault and a target that is not a number.
        for (const char* s : {"", "822", "822:", "822:late", "822:late:0", "822:silent:0", "822:hata:2",
                              "exchange:0:hata", "exchange:x:hata", "exchange:hata", "-1:hata", "abc:hata",
                              "822:boom", "822:silent:2:3", "822:cut:-1", "822:late:1.5"})
            QTest::newRow(*s ? s : "empty") << QString::fromLatin1(s);
    }
    void badFaultSpecIsRefused() {
        QFETCH(QString, spec);
        QString error;
        QVERIFY(!parseFaultSpec(spec, &error));
        // The message must quote the refused text, so that a user who gave several rules can tell
        // which one was wrong.
        QVERIFY(error.contains(spec));
    }
};

std::unique_ptr<QObject> makeSimFaultTests() {
    return std::make_unique<SimFaultTests>();
}

#include "tst_simfaults.moc"
