// Many read-all and write-all runs against a simulated unit with random faults from a seeded generator, in
// virtual time. After each run every value the unit acknowledged must be exactly right, every failure
// counted, and the final message the one the rules give.
#include "config/parammap.h"
#include "config/values.h"
#include "protocol/replytext.h"
#include "sim/randomfault.h"
#include "transferfixture.h"

#include <QRandomGenerator>
#include <QTest>
#include <memory>

using namespace zn;

namespace {

struct Entry {
    int number;
    WireType type;
    bool inTable;
    Setting setting = Setting::None;
    Table table = Table::Count;
    int row = -1, field = -1;
};

// The exchanges of a run in the order the sequences make them (11 only when reading).
QList<Entry> transferOrder(const Configuration& c, bool tenPhones, bool reading) {
    QList<Entry> out;
    bool first = true;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            if (tenPhones || !p.tenPhonesOnly) out.append({p.number, p.type, false, p.setting});
        if (first && reading) out.append({kInfoParameter, WireType::Text, false});
        first = false;
        for (int row = 0; g.isTable() && row < c.rowCount(g.table); ++row)
            for (const FieldParam& f : g.fields)
                out.append({g.parameter(c.rowId(g.table, row), f), f.type, true, Setting::None, g.table, row,
                            f.field});
    }
    return out;
}

QVariant stored(const Configuration& c, const Entry& e) {
    return e.inTable ? c.cell(e.table, e.row, e.field) : c.value(e.setting);
}

using test::failureValue;
using test::InjectedFault;

struct RunPlan {
    QHash<int, bool> outcome; // parameters with a fault -> whether their exchange goes through
    int cancelAt = -1;
    bool storeRefused = false;
    qsizetype stop = 0; // after the run: the index of the exchange the cancel cut short, or the count

    // Whether exchange i went through: before the cancel, and not failed by its fault.
    bool goesThrough(qsizetype i, const Entry& e) const { return i < stop && outcome.value(e.number, true); }
    // The exchanges that were made and failed, the one cut short by the cancel included.
    int failures(const QList<Entry>& order) const {
        int n = 0;
        for (qsizetype i = 0; i < order.size() && i <= stop; ++i)
            n += goesThrough(i, order[i]) ? 0 : 1;
        return n;
    }
};

RunPlan injectFaults(QRandomGenerator& rng, TransferFixture& f, const QList<Entry>& order, bool reading,
                     int& faults) {
    RunPlan plan;
    for (const Entry& e : order) {
        if (rng.bounded(100) >= 3) continue;
        const InjectedFault in = test::randomFault(rng, e.number, e.type, reading, 950);
        f.unit.addFault(in.rule);
        plan.outcome.insert(e.number, in.succeeds);
        ++faults;
    }
    if (rng.bounded(100) < 30) {
        plan.cancelAt = 1 + rng.bounded(int(order.size()) + 20);
        f.link.cancelAt = plan.cancelAt;
        ++faults;
    }
    if (!reading && rng.bounded(100) < 20) {
        f.unit.addFault({sim::Fault::Hata, kEepromStoreParameter});
        plan.storeRefused = true;
        ++faults;
    }
    return plan;
}

// The index in order of the exchange that was in flight when the cancel came, or order.size().
qsizetype cancelledIndex(const TransferFixture& f, const QList<Entry>& order, int cancelAt) {
    if (cancelAt < 1 || cancelAt > f.unit.exchanges()) return order.size();
    const int n = f.unit.log()[cancelAt - 1].section(u';', 1, 1).toInt();
    // Transmissions before the cancel belong to exchanges in order; find the last one holding n.
    QSet<int> seen;
    qsizetype idx = -1;
    for (int t = 0; t < cancelAt; ++t) {
        const int m = f.unit.log()[t].section(u';', 1, 1).toInt();
        if (!seen.contains(m)) {
            seen.insert(m);
            ++idx;
        }
    }
    Q_ASSERT(order[idx].number == n);
    return idx;
}

} // namespace

class TestFaultRuns : public QObject {
    Q_OBJECT
  private slots:
    void readRuns();
    void writeRuns();
};

void TestFaultRuns::readRuns() {
    constexpr int kRuns = 150;
    int faults = 0;
    for (int run = 0; run < kRuns; ++run) {
        QRandomGenerator rng(0x5A580 + run);
        TransferFixture f;
        f.tenPhones = rng.bounded(2) == 1;
        Configuration defaults = f.config;
        const QList<Entry> order = transferOrder(f.config, f.tenPhones, true);
        RunPlan plan = injectFaults(rng, f, order, true, faults);

        const ReadResult r = f.read();

        const qsizetype stop = plan.stop = cancelledIndex(f, order, plan.cancelAt);
        const int expectedFailures = plan.failures(order);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Entry& e = order[i];
            const bool goesThrough = plan.goesThrough(i, e);
            if (e.number == kInfoParameter) continue;
            QVariant expected;
            if (i > stop)
                expected = stored(defaults, e);
            else if (!goesThrough)
                expected = failureValue(e.type);
            else {
                const QString v = f.unit.value(e.number);
                expected = e.type == WireType::Text      ? QVariant(e.inTable ? v.left(16) : v)
                           : e.type == WireType::Integer ? QVariant(*parseInteger(v))
                                                         : QVariant(*parseReal(v, DecimalSeparator::Point));
            }
            QVERIFY2(stored(f.config, e) == expected,
                     qPrintable(QStringLiteral("run %1, parameter %2: %3, expected %4")
                                    .arg(run)
                                    .arg(e.number)
                                    .arg(stored(f.config, e).toString(), expected.toString())));
        }
        QCOMPARE(r.failures, expectedFailures);
        QCOMPARE(r.cancelled, stop < order.size());
        QCOMPARE(f.host.statuses.last(), kDone);
        QCOMPARE(f.host.suspended, 0);
    }
    qInfo("%d read-all runs, %d faults injected", kRuns, faults);
}

void TestFaultRuns::writeRuns() {
    constexpr int kRuns = 150;
    int faults = 0;
    for (int run = 0; run < kRuns; ++run) {
        QRandomGenerator rng(0xC0FFEE + run);
        TransferFixture f;
        f.tenPhones = rng.bounded(2) == 1;
        // Values the unit does not already hold, Turkish letters in one of them.
        f.config.setText(Setting::cxcihazisim, QStringLiteral("Işık %1").arg(run));
        f.config.setCell(Table::tregister, 2, tregister::carpan, 0.001 * run);
        const QList<Entry> order = transferOrder(f.config, f.tenPhones, false);
        RunPlan plan = injectFaults(rng, f, order, false, faults);
        QHash<int, QString> before;
        for (const Entry& e : order)
            before.insert(e.number, f.unit.value(e.number));

        const WriteResult r = f.write();

        const qsizetype stop = plan.stop = cancelledIndex(f, order, plan.cancelAt);
        const int expectedFailures = plan.failures(order);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Entry& e = order[i];
            if (!plan.goesThrough(i, e)) continue;
            const QVariant v = stored(f.config, e);
            const QString sent = e.type == WireType::Text      ? FilterStr(v.toString())
                                 : e.type == WireType::Integer ? QString::number(v.toInt())
                                                               : formatReal(v.toDouble(), u'.');
            QVERIFY2(f.unit.value(e.number) == sent,
                     qPrintable(QStringLiteral("run %1, parameter %2: unit holds %3, sent %4")
                                    .arg(run)
                                    .arg(e.number)
                                    .arg(f.unit.value(e.number), sent)));
        }
        for (qsizetype i = stop + 1; i < order.size(); ++i)
            QCOMPARE(f.unit.value(order[i].number),
                     before.value(order[i].number)); // nothing after the cancel
        const bool cancelled = stop < order.size();
        QCOMPARE(r.failures, expectedFailures);
        QCOMPARE(r.cancelled, cancelled);
        QCOMPARE(r.storeFailed, cancelled || plan.storeRefused);
        const QString message =
            r.storeFailed ? QStringLiteral("HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:%1")
                                .arg(expectedFailures)
            : expectedFailures > 0
                ? QStringLiteral("Bazı işlemler başarısız. Başarısız işlem sayısı: %1").arg(expectedFailures)
                : kDone;
        QCOMPARE(f.host.statuses.last(), message);
        QCOMPARE(f.unit.stores(), r.storeFailed ? 0 : 1);
    }
    qInfo("%d write-all runs, %d faults injected", kRuns, faults);
}

std::unique_ptr<QObject> makeFaultRunTests() {
    return std::make_unique<TestFaultRuns>();
}

#include "tst_faultruns.moc"
