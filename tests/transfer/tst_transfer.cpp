/*
 * Runs full reads and writes of a configuration against a simulated unit and checks both ends:
 * what the configuration holds afterwards and what the unit was sent and stored. A fixture joins
 * the configuration, the device layer, the link, the unit, a log, a host that records statuses and
 * progress, and a virtual clock, so timeouts cost no real waiting. Tests set faults or a cancel
 * point on the fixture first, then run the transfer, then compare. The expected values come from
 * walking the same parameter map the transfer uses, while literal numbers pin the order and the
 * counts.
 */
#include "config/parammap.h"
#include "config/values.h"
#include "testhelpers.h"
#include "transferfixture.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <memory>

using namespace zn;
using namespace testhelpers;

namespace {

// The order counts: a full read must show these texts in exactly this sequence, once each.
// Cancelled reads are checked only for showing them all.
const QStringList kReadStatuses = {
    "Cihaz ayarları okunuyor",   "Modbus ayarları okunuyor",
    "Telefon ayarları okunuyor", "Email Ayarları okunuyor.",
    "GSM Alarm okunuyor",        "Modbus Hata Alarm Okunuyor",
    "Giriş isimleri okunuyor",   "Giriş alarmları okunuyor",
    "Modbus Alarmları Okunuyor", "Modbus Register bilgileri okunuyor",
    "Senaryolar okunuyor",
};

// The value the unit holds for a setting or cell, as the tool stores it.
QVariant unitValue(const sim::SimUnit& unit, int n, WireType type) {
    // The unit holds everything as text, so the text is parsed to the type the configuration
    // stores, which lets the two QVariants be compared directly.
    const QString v = unit.value(n);
    switch (type) {
    case WireType::Text:
        return v;
    // The parse result is dereferenced unchecked: the text the unit holds for a numeric parameter
    // must be a number. A reply such as "[HATA]" is never kept as a value here.
    case WireType::Integer:
        return *parseInteger(v);
    // The point is fixed whatever the default locale, so 2.5 is "2.5" even while a test runs under
    // Turkish.
    case WireType::Real:
        return *parseReal(v, DecimalSeparator::Point);
    }
    // Reached only by a WireType outside the three cases; it gives an invalid QVariant.
    return {};
}

// Calls check(number, type, stored value, in a table) for every setting and cell the map moves.
template <typename F> void forEachMapped(const Configuration& c, bool tenPhones, F check) {
    // Walks the groups in the map's order: a scalar group gives one call per parameter, a table
    // group one call per row and field. A QVERIFY or QCOMPARE that fails inside check returns from
    // that one call only, and the walk goes on.
    for (const TransferGroup& g : transferGroups()) {
        if (!g.isTable()) {
            for (const ScalarParam& p : g.scalars)
                if (tenPhones || !p.tenPhonesOnly) check(p.number, p.type, c.value(p.setting), false);
            continue;
        }
        // The parameter number is worked out from the row's id, while the cell is fetched by the
        // row's index; the two must not be exchanged.
        for (int row = 0; row < c.rowCount(g.table); ++row)
            for (const FieldParam& f : g.fields)
                check(g.parameter(c.rowId(g.table, row), f), f.type, c.cell(g.table, row, f.field), true);
    }
}

} // namespace

// Each test builds its own TransferFixture, so nothing carries over from one to the next but the
// process-wide default locale.
class TestTransfer : public QObject {
    Q_OBJECT
  private slots:
    // QTest calls this after every test function and data row, also after a failed one, so the
    // Turkish locale set by one test cannot leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void readReplacesEverySettingAndCell();
    void readSendsTheMapInOrderWithInfoBlock();
    void parameterCounts_data();
    void parameterCounts();
    void silentUnitGivesFailureValuesInVirtualTime();
    void unitAnsweringOnlyThirdTransmission();
    void readCancelledInDeviceGroup();
    void readCancelledInsideInputAlarmRow();
    void readWithTenPhonesOffLeavesPhonesEmpty();
    void writeSendsEveryValueAndStores();
    void writeFinalMessage_data();
    void writeFinalMessage();
    void writeCancelledDuringInputAlarms();
    void writeFiltersTextAndSendsRealsWithPointUnderTurkishLocale();
    void writeMasksPasswordsInLog();
    void closedPortLeavesButtonsDisabled();
    void settingsAreCountedOneByOne_data();
    void settingsAreCountedOneByOne();
};

void TestTransfer::readReplacesEverySettingAndCell() {
    TransferFixture f;
    const ReadResult r = f.read();
    QCOMPARE(r.failures, 0);
    QVERIFY(!r.cancelled);
    Configuration defaults = yeni();
    int differs = 0;
    forEachMapped(f.config, true, [&](int n, WireType type, const QVariant& stored, bool inTable) {
        QVariant expected = unitValue(f.unit, n, type);
        if (type == WireType::Text && inTable) expected = expected.toString().left(16);
        QVERIFY2(
            stored == expected,
            qPrintable(
                QStringLiteral("parameter %1: %2 != %3").arg(n).arg(stored.toString(), expected.toString())));
        // Counts the values that matched, not those that differ: a failed check returns before
        // this line, so the total then falls short of 1300.
        ++differs;
    });
    QCOMPARE(differs, 1300);
    QVERIFY(f.config != defaults);
    // The long texts the unit holds are cut to the tables' 16 characters.
    QCOMPARE(f.config.cellText(Table::tinputs, 23, tinputs::isim), f.unit.value(746).left(16));
    // Makes sure the cut is really put to the test: with a shorter text in the unit, the
    // comparison above would pass without any cutting.
    QVERIFY(f.unit.value(746).size() > 16);

    QCOMPARE(f.host.position, kTransferProgressMax);
    QCOMPARE(f.host.maximum, kTransferProgressMax);
    QCOMPARE(f.host.statuses.last(), QStringLiteral("İşlem Tamamlandı"));
    QCOMPARE(f.host.suspended, 0);
    // Reading and writing are disabled once at the start and enabled once at the end, with nothing
    // in between.
    QCOMPARE(f.host.readWriteEnabled, (QList<bool>{false, true}));
    QStringList groups;
    // Other texts, such as the opening "Bekleyiniz", are left out, so only the order and number of
    // the group headings are compared.
    for (const QString& s : f.host.statuses)
        if (kReadStatuses.contains(s)) groups.append(s);
    QCOMPARE(groups, kReadStatuses);
    QCOMPARE(f.host.statuses.mid(0, 4), (QStringList{"Bekleyiniz", "Tamam", "", "Lütfen Bekleyin"}));
}

void TestTransfer::readSendsTheMapInOrderWithInfoBlock() {
    TransferFixture f;
    f.read();
    const QList<int> n = f.numbers("OKU");
    // The slices follow the running offsets: 10 device reads, the last being 11, fill 0 to 9; 6
    // Modbus reads fill 10 to 15; 10 phones fill 16 to 25, so the e-mail group starts at 26. With
    // six phones each later offset would be 4 less.
    QCOMPARE(n.mid(0, 10), (QList<int>{822, 823, 824, 825, 826, 827, 828, 18, 10, 11}));
    QCOMPARE(n.mid(10, 6), (QList<int>{803, 804, 805, 806, 807, 808}));
    QCOMPARE(n.mid(26, 10), (QList<int>{1347, 1348, 1349, 1353, 1354, 1355, 1356, 1352, 1350, 1351}));
    QCOMPARE(n.mid(41, 8), (QList<int>{809, 810, 811, 812, 816, 813, 814, 815}));
    QCOMPARE(n.mid(49, 2), (QList<int>{723, 724}));
    QCOMPARE(n.last(), 1340);
    // After the device group: two empty lines, a separator, the exchange of 11, a separator, two empty lines.
    const QStringList& log = f.log.entries();
    const qsizetype sep = log.indexOf(kSeparatorLine);
    // Also catches a separator that was not found (-1), and keeps the slice that starts two lines
    // earlier inside the log.
    QVERIFY(sep >= 2);
    QCOMPARE(log.mid(sep - 2, 3), (QStringList{"", "", kSeparatorLine}));
    QCOMPARE(log[sep + 1], QStringLiteral("=>\t<OKU;11;>"));
    QVERIFY(log[sep + 2].startsWith(QStringLiteral("<=\t")));
    QCOMPARE(log.mid(sep + 3, 3), (QStringList{kSeparatorLine, "", ""}));
}

void TestTransfer::parameterCounts_data() {
    QTest::addColumn<bool>("tenPhones");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("writes");
    // A read is one more than a write because parameter 11 is only read. Ten phones add four to
    // both: 1297 + 4 = 1301 and 1296 + 4 = 1300.
    QTest::newRow("six phones") << false << 1297 << 1296;
    QTest::newRow("ten phones") << true << 1301 << 1300;
}

void TestTransfer::parameterCounts() {
    QFETCH(bool, tenPhones);
    QFETCH(int, reads);
    QFETCH(int, writes);
    TransferFixture f;
    f.tenPhones = tenPhones;
    f.read();
    QCOMPARE(f.unit.reads(), reads);
    QCOMPARE(f.numbers("OKU").contains(1357), tenPhones);
    // Writes back what was just read, through the same fixture; the unit counts reads and writes
    // apart, so the read does not disturb this count.
    f.write();
    QCOMPARE(f.unit.writes(), writes + 1); // and the store
    // The store has to come last, or values written after it would not be part of what was stored.
    QCOMPARE(f.numbers("YAZ").last(), kEepromStoreParameter);
    QCOMPARE(f.unit.stores(), 1);
}

void TestTransfer::silentUnitGivesFailureValuesInVirtualTime() {
    TransferFixture f;
    f.unit.setLineGoneAfter(0); // nothing is ever heard
    QElapsedTimer real;
    real.start();
    const ReadResult r = f.read();
    // The real time is only reported, not checked, since it depends on the machine.
    qInfo("read-all against a silent unit: %lld ms real time, %lld s virtual", real.elapsed(),
          f.clock.nowMs() / 1000);
    // One more than the mapped values, because the unit's information, parameter 11, fails too.
    QCOMPARE(r.failures, 1301);
    forEachMapped(f.config, true, [&](int n, WireType type, const QVariant& stored, bool) {
        // The integer 0 serves for the real values too, as QVariant compares numbers across
        // numeric types.
        const QVariant failure = type == WireType::Text ? QVariant(QStringLiteral("[HATA]")) : QVariant(0);
        QVERIFY2(stored == failure, qPrintable(QString::number(n)));
    });
    QCOMPARE(f.host.statuses.last(), QStringLiteral("İşlem Tamamlandı"));
    // Every exchange runs to its full 9 seconds before it is given up: 1301 * 9000 = 11,709,000
    // ms, over three hours on the virtual clock.
    QCOMPARE(f.clock.nowMs(), 1301 * 9000);
    // One error line for an exchange, however often its command was sent again.
    QCOMPARE(f.log.entries().count(QStringLiteral("!!\tZN580 ILETISIM HATA")), 1301);
}

void TestTransfer::unitAnsweringOnlyThirdTransmission() {
    TransferFixture f;
    // The first two transmissions of 822 get no answer and the third does, which is why the
    // command appears three times below.
    f.unit.addFault({sim::Fault::Silent, 822, 0, 2});
    QCOMPARE(f.device.CihazOkuStr(822), f.unit.value(822));
    QCOMPARE(f.numbers("OKU"), (QList<int>{822, 822, 822}));
    // The answer has to come after two waits have run out but before the 9 seconds at which the
    // exchange would count as failed.
    QVERIFY(f.clock.nowMs() >= 8000 && f.clock.nowMs() < 9000);
}

void TestTransfer::readCancelledInDeviceGroup() {
    TransferFixture f;
    // The transmissions are 822, 823 and 824, so exactly two settings are read whole before the
    // cancel.
    f.link.cancelAt = 3; // while 824 waits for its reply
    const ReadResult r = f.read();
    QVERIFY(r.cancelled);
    Configuration defaults = yeni();
    QCOMPARE(f.config.text(Setting::cxcihazisim), f.unit.value(822));
    QCOMPARE(f.config.integer(Setting::cxcihazsmslimit), 0); // the waiting exchange yields its failure value
    QCOMPARE(f.link.sent, 3);
    // Relies on the order of the Setting enum: everything from cxcihazsmscevap on comes after the
    // setting that was waiting, and must keep its earlier value.
    for (int s = int(Setting::cxcihazsmscevap); s < kSettingCount; ++s)
        QCOMPARE(f.config.value(Setting(s)), defaults.value(Setting(s)));
    for (int t = 0; t < kTableCount; ++t)
        for (int row = 0; row < f.config.rowCount(Table(t)); ++row)
            for (int fi = 0; fi < int(table(Table(t)).fields.size()); ++fi)
                QCOMPARE(f.config.cell(Table(t), row, fi), defaults.cell(Table(t), row, fi));
    // A cancelled read still passes through the remaining groups and shows their headings; it
    // merely sends nothing for them.
    for (const QString& s : kReadStatuses)
        QVERIFY(f.host.statuses.contains(s));
    QCOMPARE(f.host.statuses.last(), QStringLiteral("İşlem Tamamlandı"));
    // The bar shows how far the read got, never a whole one.
    QVERIFY2(f.host.position > 0 && f.host.position < kTransferProgressMax,
             qPrintable(QString::number(f.host.position)));
}

void TestTransfer::readCancelledInsideInputAlarmRow() {
    TransferFixture f;
    f.tenPhones = false;
    // Before tgalarm: 10 device + 6 modbus + 6 phones + 10 e-mail + 5 + 8 + 24 inputs = 69; row 1 is 10 more.
    f.link.cancelAt = 69 + 10 + 3; // as row 2's third field (tekrar, 35) waits
    f.read();
    // Row index 1 is alarm 2, whose parameters start at 33. The first two fields were read before
    // the cancel, so they hold the unit's values.
    QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::durum), f.unit.value(33).toInt());
    QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::giris), f.unit.value(34).toInt());
    QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::tekrar), 0);   // yielded its failure value
    QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::bekleme), 60); // default of "Yeni"
    QCOMPARE(f.config.cellText(Table::tgalarm, 2, tgalarm::metin), QStringLiteral("Giris Alarm 3"));
    // The row before is complete: its bekleme is 26, ten below the 36 that was never asked for in
    // row index 1.
    QCOMPARE(f.config.cellInt(Table::tgalarm, 0, tgalarm::bekleme), f.unit.value(26).toInt());
}

void TestTransfer::readWithTenPhonesOffLeavesPhonesEmpty() {
    TransferFixture f;
    f.tenPhones = false;
    // Phone 8 is filled beforehand so that an empty text afterwards proves the read cleared it,
    // rather than left a default alone.
    f.config.setText(Setting::cxtel8, QStringLiteral("05551112233"));
    f.read();
    QCOMPARE(f.config.text(Setting::cxtel8), QString());
    QCOMPARE(f.config.text(Setting::cxtel6), f.unit.value(1346));
}

void TestTransfer::writeSendsEveryValueAndStores() {
    TransferFixture f;
    // A value with a fraction, so that a real sent as a whole number or with a comma would show.
    f.config.setCell(Table::tregister, 0, tregister::carpan, 1.5);
    const WriteResult r = f.write();
    QCOMPARE(r.message, QStringLiteral("İşlem Tamamlandı"));
    QCOMPARE(r.failures, 0);
    forEachMapped(f.config, true, [&](int n, WireType type, const QVariant& stored, bool) {
        QCOMPARE(unitValue(f.unit, n, type), stored);
        // The stored copy must equal the current value for every parameter, which holds only if
        // the store came after all the writes.
        QCOMPARE(f.unit.storedValue(n), f.unit.value(n));
    });
    QCOMPARE(f.unit.value(752), QStringLiteral("1.5"));
    QCOMPARE(f.unit.value(1354), QStringLiteral("587"));
    QCOMPARE(f.unit.value(1355), QStringLiteral("1,0,0xFFFF,1"));
    QCOMPARE(f.host.position, kTransferProgressMax);
    QCOMPARE(f.host.statuses.last(), r.message);
}

void TestTransfer::writeFinalMessage_data() {
    QTest::addColumn<QList<int>>("refused"); // parameters answered with "[HATA]"
    QTest::addColumn<QString>("message");
    QTest::newRow("three refused") << QList<int>{822, 25, 1340}
                                   << "Bazı işlemler başarısız. Başarısız işlem sayısı: 3";
    // Parameter 0 is the store command. Its refusal has its own message and is not counted, hence
    // 0 here.
    QTest::newRow("store refused") << QList<int>{0}
                                   << "HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:0";
    // A failed store takes precedence over the message for refused values, yet the count still
    // covers them: 803 and 1341 make 2.
    QTest::newRow("two refused and store")
        << QList<int>{803, 1341, 0} << "HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:2";
}

void TestTransfer::writeFinalMessage() {
    QFETCH(QList<int>, refused);
    QFETCH(QString, message);
    TransferFixture f;
    for (int n : refused)
        f.unit.addFault({sim::Fault::Hata, n});
    const WriteResult r = f.write();
    QCOMPARE(r.message, message);
    QCOMPARE(f.host.statuses.last(), message);
}

void TestTransfer::writeCancelledDuringInputAlarms() {
    TransferFixture f;
    // Before the input alarms: 9 device + 6 Modbus + 10 phones + 10 e-mail + 5 + 8 + 24 inputs = 72 writes.
    f.link.cancelAt = 72 + 5; // as the fifth write of input alarm 1 waits
    const WriteResult r = f.write();
    QVERIFY(r.cancelled);
    QCOMPARE(f.link.sent, 77); // nothing after the cancel, not even the store
    // The store counts as failed although it was never sent: nothing written so far has been
    // stored.
    QVERIFY(r.storeFailed);
    // Only the write that was waiting counts as a failure; those never sent after the cancel are
    // not added.
    QCOMPARE(r.message, QStringLiteral("HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:1"));
    QCOMPARE(f.unit.stores(), 0);
    QVERIFY(f.host.statuses.contains(QStringLiteral("Senaryolar yazılıyor")));
}

void TestTransfer::writeFiltersTextAndSendsRealsWithPointUnderTurkishLocale() {
    // Turkish writes a decimal comma, so formatting a real by the default locale would send "2,5"
    // and fail the last check.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TransferFixture f;
    f.config.setText(Setting::cxcihazisim, QStringLiteral("Çağrı_<1>"));
    f.config.setCell(Table::tmalarm, 19, tmalarm::bdeger, 2.5);
    f.write();
    // Turkish letters become their plain counterparts and "_", "<" and ">" are dropped. The
    // configuration keeps the text as typed, since only the sent copy is filtered.
    QCOMPARE(f.unit.value(822), QStringLiteral("Cagri1"));
    QCOMPARE(f.config.text(Setting::cxcihazisim), QStringLiteral("Çağrı_<1>"));
    QCOMPARE(f.unit.value(672), QStringLiteral("2.5"));
}

void TestTransfer::writeMasksPasswordsInLog() {
    TransferFixture f;
    f.config.setText(Setting::cxemail_password, QStringLiteral("MailPass9"));
    f.config.setText(Setting::cxcihazapnsifre, QStringLiteral("ApnPass7"));
    f.write();
    // The unit must get the password itself; the masking may touch only the log.
    QCOMPARE(f.unit.value(1351), QStringLiteral("MailPass9"));
    for (const QString& line : f.log.entries()) {
        QVERIFY2(!line.contains(u"MailPass9") && !line.contains(u"ApnPass7") && !line.contains(u"5830926"),
                 qPrintable(line));
    }
}

void TestTransfer::closedPortLeavesButtonsDisabled() {
    TransferFixture f;
    f.link.cancelAt = 100;
    // Runs whenever the transfer lets the host process events. Once the cancel is seen the port
    // reads as closed, so the end of the transfer must not enable the buttons again.
    f.host.onProcessEvents = [&] {
        if (f.exchange.Iptal()) f.host.portOpen = false; // the close event came with the cancel
    };
    f.read();
    QCOMPARE(f.host.readWriteEnabled, QList<bool>{false});
}

std::unique_ptr<QObject> makeTransferTests() {
    return std::make_unique<TestTransfer>();
}

// The count a user knows, one step a setting: from zero to the run's settings (a read adds the unit's
// information, parameter 11); a cancelled run stops where it got, which is what the read says it read.
void TestTransfer::settingsAreCountedOneByOne_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("only");     // a write of only this many parameters; 0 for all
    QTest::addColumn<int>("cancelAt"); // transmission; -1 for none
    QTest::newRow("a whole read") << false << 0 << -1;
    QTest::newRow("a read cancelled") << false << 0 << 200;
    QTest::newRow("a whole write") << true << 0 << -1;
    QTest::newRow("a write of five") << true << 5 << -1;
}

void TestTransfer::settingsAreCountedOneByOne() {
    QFETCH(bool, write);
    QFETCH(int, only);
    QFETCH(int, cancelAt);
    TransferFixture f;
    f.link.cancelAt = cancelAt;
    const int settings = parametersMoved(f.config, f.tenPhones);
    int done = 0, total = 0;
    if (write) {
        QSet<int> some;
        // Takes the first parameters in the map's order until the set has as many as asked for;
        // with only at 0 it stays empty.
        for (const TransferGroup& g : transferGroups())
            for (const ScalarParam& p : g.scalars)
                if (some.size() < only) some.insert(p.number);
        auto ctx = f.context();
        // A null set means every parameter, so the empty set must not be passed for a whole write.
        // The set is passed by address and has to outlive the call.
        const WriteResult r = writeAll(ctx, WriteOptions{only ? &some : nullptr, false});
        done = r.written;
        total = r.total;
        QCOMPARE(total, only ? only : settings);
    } else {
        const ReadResult r = f.read();
        done = r.read;
        total = r.total;
        QCOMPARE(total, settings + 1);
    }
    QVERIFY(!f.host.moved.isEmpty());
    QCOMPARE(f.host.moved.first(), std::make_pair(0, total));
    // Entry i must be (i, total), so no step is skipped or repeated; with the last entry at done,
    // a write of five gives the six entries from 0 to 5.
    for (qsizetype i = 1; i < f.host.moved.size(); ++i)
        QCOMPARE(f.host.moved[i], std::make_pair(int(i), total));
    QCOMPARE(f.host.moved.last(), std::make_pair(done, total));
    // Works both ways: an uncancelled run must reach its total, and a cancelled one must stay
    // short of it.
    QCOMPARE(done == total, cancelAt < 0);
}

#include "tst_transfer.moc"
