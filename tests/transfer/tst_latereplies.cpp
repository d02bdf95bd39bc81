// A reply that comes after its exchange ended (the unit answered a command and its retransmission both) or
// that names another parameter is never taken for the command waiting now: a read is exact, or it names
// the parameters it could not read.
#include "transferfixture.h"

#include "../sim/simtest.h"
#include "config/parammap.h"
#include "sim/fault.h"

#include <QTest>

using namespace zn;

namespace {

QVariant heldValue(const Configuration& config, const TransferItem& item) {
    return item.setting != Setting::None ? config.value(item.setting)
                                         : config.cell(item.table, item.row, item.field);
}

// What a read of an untouched unit gives: the values every read of it must give where it gives one.
const Configuration& cleanRead(bool tenPhones) {
    static std::optional<Configuration> reads[2];
    std::optional<Configuration>& r = reads[tenPhones];
    if (!r) {
        TransferFixture f;
        f.tenPhones = tenPhones;
        const ReadResult result = f.read();
        Q_ASSERT(result.failures == 0);
        r = f.config;
    }
    return *r;
}

// Every setting the read says it read holds what the unit holds; returns the first that does not.
QString firstForeignValue(const TransferFixture& f, const ReadResult& r) {
    const Configuration& clean = cleanRead(f.tenPhones);
    for (const TransferItem& item : readItems(f.config, f.tenPhones)) {
        if (item.parameter == kInfoParameter || r.unread.contains(item.parameter)) continue;
        if (heldValue(f.config, item) != heldValue(clean, item))
            return QStringLiteral("%1: %2 instead of %3")
                .arg(item.parameter)
                .arg(heldValue(f.config, item).toString(), heldValue(clean, item).toString());
    }
    return {};
}

} // namespace

class TestLateReplies : public QObject {
    Q_OBJECT
  private slots:
    void lateReplyAnsweredTwice_data();
    void lateReplyAnsweredTwice();
    void replyForAnotherParameter_data();
    void replyForAnotherParameter();
};

void TestLateReplies::lateReplyAnsweredTwice_data() {
    QTest::addColumn<int>("exchange");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("numbered");
    // Exchange 300 sits among the input alarms, where neighbouring values differ only by their number.
    for (const bool numbered : {true, false}) {
        const char* how = numbered ? "numbered" : "unnumbered";
        for (const int exchange : {2, 10, 300, 700, 1250})
            for (const int delay : {4500, 8500})
                QTest::addRow("%s, exchange %d, %d ms late", how, exchange, delay)
                    << exchange << delay << numbered;
    }
}

void TestLateReplies::lateReplyAnsweredTwice() {
    QFETCH(int, exchange);
    QFETCH(int, delayMs);
    QFETCH(bool, numbered);
    TransferFixture f;
    // At the line's pace the read is still going when the late answer comes.
    f.unit.setPacing(sim::Pacing::Lines);
    f.unit.setNumberedReplies(numbered);
    sim::FaultRule rule;
    rule.fault = sim::Fault::Late;
    rule.exchange = exchange;
    rule.delayMs = delayMs;
    f.unit.addFault(rule);

    const ReadResult r = f.read();

    const QString foreign = firstForeignValue(f, r);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign));
    // The late answer was recognised, not merely harmless: the read is whole.
    QCOMPARE(r.failures, 0);
    QVERIFY(r.unread.isEmpty());
    QVERIFY2(f.log.entries().join(u'\n').contains(QStringLiteral("eski yanıt atıldı")),
             "the dropped reply is not in the terminal log");
}

void TestLateReplies::replyForAnotherParameter_data() {
    QTest::addColumn<int>("parameter");
    QTest::addRow("device name (the password follows it)") << 822;
    QTest::addRow("a cell of a table") << 1000;
}

void TestLateReplies::replyForAnotherParameter() {
    QFETCH(int, parameter);
    TransferFixture f;
    f.unit.setPacing(sim::Pacing::Lines);
    f.unit.addFault(parameterFault(sim::Fault::Next, parameter, 1));

    const ReadResult r = f.read();

    const QString foreign = firstForeignValue(f, r);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign));
    QCOMPARE(r.unread, QList<int>{parameter});
    QVERIFY(r.failures > 0);
    QVERIFY(r.mark().has_value());
    // The device password the foreign reply carried is nowhere in the log.
    if (isPasswordParameter(parameter + 1))
        QVERIFY(!f.log.entries().join(u'\n').contains(f.unit.value(parameter + 1)));
}

std::unique_ptr<QObject> makeLateReplyTests() {
    return std::make_unique<TestLateReplies>();
}

#include "tst_latereplies.moc"
