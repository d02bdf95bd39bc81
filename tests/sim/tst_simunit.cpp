// The simulated unit's commands and reply form: reads, writes, the EEPROM store, EXIT, framing and pacing.
#include "simtest.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace zn::sim;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot, once per row where a function of the same name ending in _data
// supplies rows. Each run builds its own units, so values, counters, faults and half-received
// input do not carry over from one to the next.
class SimUnitTests : public QObject {
    Q_OBJECT

  private slots:
    void fieldThreeOfEveryReplyIsTheValue_data() {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("preset"); // set before the command unless null
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("marker");

        // A null string means no preset, which differs from the empty but non-null text in the
        // "empty value" row: that one really is set before the read.
        const QString none;
        QTest::newRow("text read") << 822 << none << QByteArray("<OKU;822;>") << u"SIM-ZN580"_s << u"[OK]"_s;
        QTest::newRow("integer read") << 824 << none << QByteArray("<OKU;824;>") << u"250"_s << u"[OK]"_s;
        QTest::newRow("real read") << 425 << none << QByteArray("<OKU;425;>") << u"75.25"_s << u"[OK]"_s;
        QTest::newRow("negative real") << 427 << none << QByteArray("<OKU;427;>") << u"-10"_s << u"[OK]"_s;
        QTest::newRow("info text") << 11 << none << QByteArray("<OKU;11;>") << QString(kFirmwareInfo)
                                   << u"[OK]"_s;
        QTest::newRow("blanks inside and around stay")
            << 827 << u"  a  b  "_s << QByteArray("<OKU;827;>") << u"  a  b  "_s << u"[OK]"_s;
        QTest::newRow("empty value") << 827 << u""_s << QByteArray("<OKU;827;>") << u""_s << u"[OK]"_s;
        // The value comes back whole, because the fields of a reply are separated by line ends and
        // not by semicolons.
        QTest::newRow("semicolons") << 1355 << u"1;2;3"_s << QByteArray("<OKU;1355;>") << u"1;2;3"_s
                                    << u"[OK]"_s;
        // Only the first two semicolons of a write separate fields; what follows, up to the
        // closing bracket, is the value, here "Depo;1".
        QTest::newRow("write echoes the value")
            << 822 << none << QByteArray("<YAZ;822;Depo;1>") << u"Depo;1"_s << u"[OK]"_s;
        // Parameter 5 is not in use. The refusal still has all five fields, so the marker stays in
        // field 4.
        QTest::newRow("failure has an empty value")
            << 5 << none << QByteArray("<OKU;5;>") << u""_s << u"[HATA]"_s;
    }
    void fieldThreeOfEveryReplyIsTheValue() {
        QFETCH(int, parameter);
        QFETCH(QString, preset);
        QFETCH(QByteArray, command);
        QFETCH(QString, value);
        QFETCH(QString, marker);
        SimUnit unit;
        // A refused preset fails here instead of showing up later as a puzzling wrong value.
        if (!preset.isNull()) QVERIFY(unit.setValue(parameter, preset));
        const QByteArray reply = askBytes(unit, command);
        QVERIFY(reply.startsWith('<'));
        QVERIFY(reply.endsWith('>'));
        QCOMPARE(reply.count('>'), 1); // a receiver stops at the first ">"
        const QStringList fields = replyFields(reply);
        // For a read of 822 the fields are ZN580, OKU, 822, SIM-ZN580 and [OK], numbered from 0.
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields.value(3), value);
        QCOMPARE(fields.value(4), marker);
        QCOMPARE(fields.value(2), QString::number(parameter));
    }

    // Checks both directions at once: a number the tool uses must answer, and a number it does not
    // use must be refused. Adding a parameter to a transfer group without teaching it to the unit
    // fails here.
    void everyParameterTheToolUsesAnswersAndNoOther() {
        SimUnit unit;
        // The info parameter is put in by hand, and the groups add the rest. Being a set, it
        // counts a number once even if it occurs twice.
        QSet<int> used{zn::kInfoParameter};
        for (const zn::TransferGroup& g : zn::transferGroups()) {
            for (const zn::ScalarParam& p : g.scalars)
                used.insert(p.number);
            // Table rows are numbered from 1 here, and each row and field together give one
            // parameter number.
            if (g.isTable())
                for (int id = 1; id <= zn::table(g.table).rows; ++id)
                    for (const zn::FieldParam& f : g.fields)
                        used.insert(g.parameter(id, f));
        }
        QCOMPARE(used.size(), 1301); // 1297 of a read with six phones, and phones 7 to 10
        // The range starts below zero and runs past the end of the map, so both edges are tried.
        // Number 0, the store, belongs to the refused ones because it can only be written.
        for (int n = -2; n <= 1400; ++n) {
            const bool ok = askBytes(unit, "<OKU;" + QByteArray::number(n) + ";>").contains("[OK]");
            // Failing by hand, and not through QCOMPARE, lets the message name the parameter that
            // disagreed.
            if (ok != used.contains(n))
                QFAIL(qPrintable(QStringLiteral("parameter %1 answered %2").arg(n).arg(ok)));
        }
    }

    // The unit checks that a number can be read as one but keeps the text as sent: 0x1F stays
    // "0x1F" and does not become 31.
    void writeKeepsTheValueAsReceived_data() {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("stored");
        QTest::newRow("negative integer") << 10 << QByteArray("-5") << u"-5"_s;
        QTest::newRow("hexadecimal integer") << 824 << QByteArray("0x1F") << u"0x1F"_s;
        QTest::newRow("real with a point") << 752 << QByteArray("12.5") << u"12.5"_s;
        QTest::newRow("real with an exponent") << 752 << QByteArray("1E15") << u"1E15"_s;
        // The last semicolon belongs to the value too, since only the bracket ends it.
        QTest::newRow("text with semicolons") << 1355 << QByteArray("1,0;x;") << u"1,0;x;"_s;
        QTest::newRow("empty text") << 826 << QByteArray("") << u""_s;
        // The letter a is written as \x61 because a plain one is a hexadecimal digit and would be
        // taken into the escape before it. The r is not such a digit and can stand as it is.
        QTest::newRow("Windows-1254 text") << 822 << QByteArray("\xc7\x61\xf0r\xfd") << u"Çağrı"_s;
        QTest::newRow("store") << 0 << QByteArray("0") << u"0"_s;
    }
    void writeKeepsTheValueAsReceived() {
        QFETCH(int, parameter);
        QFETCH(QByteArray, sent);
        QFETCH(QString, stored);
        SimUnit unit;
        const QByteArray reply = askBytes(unit, "<YAZ;" + QByteArray::number(parameter) + ";" + sent + ">");
        QVERIFY2(reply.contains("[OK]"), reply.constData());
        QCOMPARE(unit.value(parameter), stored);
        // A read of the store is refused, so its value can only be checked inside the unit.
        if (parameter == zn::kEepromStoreParameter) return; // write only
        const QByteArray readBack = askBytes(unit, "<OKU;" + QByteArray::number(parameter) + ";>");
        QCOMPARE(replyFields(readBack).value(3), stored);
    }

    void refusedCommandsChangeNothing_data() {
        QTest::addColumn<QByteArray>("command");
        // A command whose form is understood gets its own word back even when refused; one that
        // fits no known form gets "?".
        QTest::addColumn<QByteArray>("word"); // field 1 of the reply
        QTest::newRow("integer with letters") << QByteArray("<YAZ;824;12a>") << QByteArray("YAZ");
        QTest::newRow("empty integer") << QByteArray("<YAZ;824;>") << QByteArray("YAZ");
        QTest::newRow("real with a comma") << QByteArray("<YAZ;425;12,5>") << QByteArray("YAZ");
        QTest::newRow("real that is text") << QByteArray("<YAZ;425;abc>") << QByteArray("YAZ");
        QTest::newRow("store with text") << QByteArray("<YAZ;0;now>") << QByteArray("YAZ");
        // A receiver stops at the first ">", so a stored value holding one would cut every later
        // reply short.
        QTest::newRow("text holding >") << QByteArray("<YAZ;822;a>b>") << QByteArray("YAZ");
        QTest::newRow("text holding <") << QByteArray("<YAZ;822;a<b>") << QByteArray("YAZ");
        // A CR alone does not end a command, so this line reaches the unit in one piece and is
        // refused for its value.
        QTest::newRow("text holding CR") << QByteArray("<YAZ;822;a\rb>") << QByteArray("YAZ");
        QTest::newRow("read-only info") << QByteArray("<YAZ;11;x>") << QByteArray("YAZ");
        QTest::newRow("unused number") << QByteArray("<YAZ;700;1>") << QByteArray("YAZ");
        QTest::newRow("beyond the map") << QByteArray("<YAZ;1361;1>") << QByteArray("YAZ");
        QTest::newRow("read of the store") << QByteArray("<OKU;0;>") << QByteArray("OKU");
        QTest::newRow("number with a sign") << QByteArray("<OKU;+822;>") << QByteArray("OKU");
        QTest::newRow("number with blanks") << QByteArray("<OKU; 822;>") << QByteArray("OKU");
        QTest::newRow("no number") << QByteArray("<OKU;;>") << QByteArray("OKU");
        // The number is fine here, but a read must have the second semicolon, so the whole command
        // counts as unknown.
        QTest::newRow("read without its ;") << QByteArray("<OKU;822>") << QByteArray("?");
        QTest::newRow("write without a value") << QByteArray("<YAZ;822>") << QByteArray("?");
        QTest::newRow("lower case") << QByteArray("<oku;822;>") << QByteArray("?");
        QTest::newRow("no brackets") << QByteArray("OKU;822;") << QByteArray("?");
    }
    void refusedCommandsChangeNothing() {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, word);
        SimUnit unit;
        // Never sent anything, so it supplies the starting values to compare with.
        const SimUnit before;
        const QByteArray reply = askBytes(unit, command);
        QVERIFY2(reply.contains("[HATA]") && !reply.contains("[OK]"), reply.constData());
        QCOMPARE(replyFields(reply).value(1).toLatin1(), word);
        QCOMPARE(replyFields(reply).value(3), QString());
        // These are the parameters in use that the refused writes above aim at.
        for (int n : {0, 11, 425, 822, 824})
            QCOMPARE(unit.value(n), before.value(n));
        QCOMPARE(unit.stores(), 0);
    }

    void storeKeepsASnapshotOfTheParameters() {
        SimUnit unit;
        askBytes(unit, "<YAZ;822;First>");
        // Before the first store, the stored copy holds the starting values, so the write just
        // made shows only in the live one.
        QCOMPARE(unit.storedValue(822), u"SIM-ZN580"_s);
        QVERIFY(askBytes(unit, "<YAZ;0;0>").contains("[OK]"));
        QCOMPARE(unit.stores(), 1);
        askBytes(unit, "<YAZ;822;Second>");
        QCOMPARE(unit.value(822), u"Second"_s);
        QCOMPARE(unit.storedValue(822), u"First"_s);
        // The store command counts as a write as well: two writes of 822 and one of 0. Looking at
        // values through the unit's own methods does not count as a read.
        QCOMPARE(unit.writes(), 3);
        QCOMPARE(unit.reads(), 0);
    }

    void exitSignsOffWithOk() {
        SimUnit unit;
        const QStringList fields = replyFields(askBytes(unit, "<EXIT>"));
        // EXIT has no number and no value, but their two fields are still sent, empty, so the
        // marker keeps its place.
        QCOMPARE(fields, (QStringList{u"ZN580"_s, u"EXIT"_s, u""_s, u""_s, u"[OK]"_s}));
        QCOMPARE(unit.exits(), 1);
        QCOMPARE(unit.log(), QStringList{u"<EXIT>"_s});
    }

    void commandsAreCutAtCrLfAcrossChunks() {
        SimUnit unit;
        QVERIFY(unit.receive("<OKU;8").isEmpty());
        QVERIFY(unit.receive("22;>\r").isEmpty()); // CR alone does not end a command
        // This chunk ends the first command with its LF, adds an empty line and a complete second
        // command, and leaves EXIT waiting for its line end.
        const QList<ReplyPlan> plans = unit.receive("\n\r\n<OKU;824;>\r\n<EXIT>");
        QCOMPARE(plans.size(), 2); // the empty line gets no reply
        QCOMPARE(replyFields(replyBytes(plans[0])).value(3), u"SIM-ZN580"_s);
        QCOMPARE(replyFields(replyBytes(plans[1])).value(3), u"250"_s);
        // EXIT is not logged yet: a command is taken up only when its CR LF has come.
        QCOMPARE(unit.log(), (QStringList{u"<OKU;822;>"_s, u"<OKU;824;>"_s}));
        QCOMPARE(unit.receive("\r\n").size(), 1);
        QCOMPARE(unit.exits(), 1);
    }

    void anOverlongLineWithoutCrLfIsForgotten() {
        SimUnit unit;
        unit.receive(QByteArray(5000, 'x'));
        // Had the 5000 characters been kept, this CR LF would have ended them as an unknown
        // command and there would be two replies. As it is, only the read is answered.
        const QList<ReplyPlan> plans = unit.receive("\r\n<OKU;822;>\r\n");
        QCOMPARE(plans.size(), 1);
        QVERIFY(replyBytes(plans[0]).contains("SIM-ZN580"));
    }

    void replyComesInOneChunkPerLine() {
        SimUnit unit;
        const ReplyPlan plan = ask(unit, "<OKU;822;>");
        QCOMPARE(plan.chunks.size(), 5);
        // The opening bracket travels with the first line and the closing one with the last, which
        // has no CR LF of its own.
        QCOMPARE(plan.chunks[0].bytes, QByteArray("<ZN580\r\n"));
        QCOMPARE(plan.chunks[4].bytes, QByteArray("[OK]>"));
        for (const ReplyChunk& c : plan.chunks)
            QCOMPARE(c.delayMs, qint64(0));
        QVERIFY(!plan.hangUp);
    }

    void pacingDelaysEachChunkByItsBytesOnTheLine() {
        SimUnit unit;
        unit.setPacing(true);
        const QByteArray command = "<OKU;822;>"; // 12 bytes with CR LF
        const ReplyPlan plan = ask(unit, command);
        qint64 bytes = command.size() + 2;
        // The delay comes from the running total and is rounded up once per chunk, so rounding
        // does not add up along the reply. The first chunk is due after 12 + 8 = 20 bytes, 5.2 ms,
        // hence 6.
        for (const ReplyChunk& c : plan.chunks) {
            bytes += c.bytes.size();
            const double ms = bytes * 10.0 / 38400.0 * 1000.0; // 10 bits a byte at 38400 baud
            QCOMPARE(c.delayMs, qint64(std::ceil(ms)));
        }
        // 12 + 34 bytes take 11.98 ms, so the last chunk is due at 12 ms.
        QCOMPARE(bytes, qint64(46));
        QCOMPARE(plan.chunks.last().delayMs, qint64(12));
    }

    // As a UART with a small FIFO: every byte is handed over on its own, the moment its last bit has come.
    void pacingByBytesHandsEachByteOverAtItsOwnInstant() {
        SimUnit unpaced;
        const QByteArray whole = askBytes(unpaced, "<OKU;822;>");
        SimUnit unit;
        unit.setPacing(Pacing::Bytes);
        const ReplyPlan plan = ask(unit, "<OKU;822;>");
        // Pacing changes only how the reply is cut and timed; joined together, the bytes equal the
        // unpaced ones.
        QCOMPARE(replyBytes(plan), whole);
        QCOMPARE(plan.chunks.size(), whole.size());
        qint64 bytes = 12; // the command with its CR LF
        for (const ReplyChunk& c : plan.chunks) {
            QCOMPARE(c.bytes.size(), 1);
            // The increment comes first because a byte is handed over after its own last bit, so
            // the first one is timed at 13 bytes.
            const double us = ++bytes * 10.0 / 38400.0 * 1e6;
            QCOMPARE(c.delayUs, qint64(std::ceil(us)));
            QCOMPARE(c.delayMs, qint64(std::ceil(us / 1000)));
        }
        QCOMPARE(plan.chunks.first().delayUs, qint64(3386)); // 13 bytes: 3385.4 us
        QCOMPARE(plan.chunks.last().delayUs, qint64(11980)); // 46 bytes: 11979.2 us
    }

    void lateReplyPacedByBytesStartsLate() {
        SimUnit unit;
        unit.setPacing(Pacing::Bytes);
        FaultRule rule;
        // This rule picks its command by parameter number, not by exchange number.
        rule.parameter = 822;
        rule.fault = Fault::Late;
        rule.delayMs = 500;
        unit.addFault(rule);
        const ReplyPlan plan = ask(unit, "<OKU;822;>");
        // The fault's 500 ms are added to the line time: 500000 + 3386 us here, and 500 + 12 ms
        // for the last byte.
        QCOMPARE(plan.chunks.first().delayUs, qint64(503386));
        QCOMPARE(plan.chunks.last().delayMs, qint64(512));
    }

    // Ten bits a byte at 38400 baud make 3840 bytes a second. Part units round up, so a time is
    // never too early, while exact results must stay exact: 384 bytes give 100 ms and not 101.
    void lineTimeFigures_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("us");
        QTest::newRow("nothing") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("one byte rounds up") << qint64(1) << qint64(1) << qint64(261); // 260.4 us
        QTest::newRow("384 bytes: exactly 100 ms") << qint64(384) << qint64(100) << qint64(100000);
        QTest::newRow("385 bytes") << qint64(385) << qint64(101) << qint64(100261);
        QTest::newRow("3840 bytes: one second") << qint64(3840) << qint64(1000) << qint64(1000000);
    }
    void lineTimeFigures() {
        QFETCH(qint64, bytes);
        QFETCH(qint64, ms);
        QCOMPARE(lineTimeMs(bytes), ms);
        // QTEST compares with the named column of the current row, so "us" needs no fetch of its
        // own.
        QTEST(lineTimeUs(bytes), "us");
    }
};

std::unique_ptr<QObject> makeSimUnitTests() {
    return std::make_unique<SimUnitTests>();
}

#include "tst_simunit.moc"
