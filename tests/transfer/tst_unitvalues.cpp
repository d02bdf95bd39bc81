// What reaches the unit and what the tool keeps of its answers: a run after a cancelled one, numbers a
// 16-bit cell cannot hold, and the Turkish letters the unit's character set lacks.
#include "config/parammap.h"
#include "config/values.h"
#include "testhelpers.h"
#include "transferfixture.h"

#include <QTest>
#include <memory>

using namespace zn;
using namespace testhelpers;

class TestUnitValues : public QObject {
    Q_OBJECT
  private slots:
    void runAfterCancelOrReconnectReadsEveryParameter_data();
    void runAfterCancelOrReconnectReadsEveryParameter();
    void numberA16BitCellCannotHoldIsAFailedRead_data();
    void numberA16BitCellCannotHoldIsAFailedRead();
    void turkishLettersReachTheUnitAsPlainLetters_data();
    void turkishLettersReachTheUnitAsPlainLetters();
};

// The cancel flag stays set after a cancelled run and after a port close (closing sets it); the next run
// clears it at its start and reads everything.
void TestUnitValues::runAfterCancelOrReconnectReadsEveryParameter_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("after a cancelled read") << "read";
    QTest::newRow("after a cancelled write") << "write";
    QTest::newRow("after the port was closed and opened again") << "close";
}

void TestUnitValues::runAfterCancelOrReconnectReadsEveryParameter() {
    QFETCH(QString, before);
    TransferFixture f;
    if (before == u"close") {
        f.exchange.setIptal(true); // what closing the port does to a running or later transfer
    } else {
        f.link.cancelAt = 5;
        QVERIFY(before == u"read" ? f.read().cancelled : f.write().cancelled);
    }
    QVERIFY(f.exchange.Iptal());
    const int sentBefore = f.link.sent;
    f.host.failed.clear();

    const ReadResult r = f.read();
    QVERIFY(!r.cancelled);
    QCOMPARE(r.failures, 0);
    QVERIFY(f.host.failed.isEmpty());
    QCOMPARE(f.link.sent - sentBefore, 1301); // every parameter of the map, ten phones, and 11
    QCOMPARE(f.config.text(Setting::cxcihazisim), f.unit.value(822));
    QCOMPARE(f.config.cellInt(Table::tsenaryo, 127, tsenaryo::pulsesure), f.unit.value(1340).toInt());
}

// Input alarm 2's state (parameter 33) is a 16-bit cell. A number beyond its range is no value for it: the
// read counts as failed, the cell keeps what it held (the reset value that starts every read) and the
// parameter is reported.
void TestUnitValues::numberA16BitCellCannotHoldIsAFailedRead_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("32767") << "32767" << true;
    QTest::newRow("-32768") << "-32768" << true;
    QTest::newRow("32768") << "32768" << false;
    QTest::newRow("-32769") << "-32769" << false;
    QTest::newRow("65535") << "65535" << false;
    QTest::newRow("70000") << "70000" << false;
    QTest::newRow("beyond 32 bits") << "4294967297" << false;
}

void TestUnitValues::numberA16BitCellCannotHoldIsAFailedRead() {
    QFETCH(QString, value);
    QFETCH(bool, fits);
    constexpr int kParameter = 33;
    TransferFixture f;
    Configuration reset = yeni();
    QVERIFY(f.unit.setValue(kParameter, value));
    f.config.setCell(Table::tgalarm, 1, tgalarm::durum, 7); // replaced by the reset that starts the read

    const ReadResult r = f.read();
    QCOMPARE(r.failures, fits ? 0 : 1);
    if (fits) {
        QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::durum), value.toInt());
        QVERIFY(f.host.failed.isEmpty());
    } else {
        QCOMPARE(f.config.cell(Table::tgalarm, 1, tgalarm::durum),
                 reset.cell(Table::tgalarm, 1, tgalarm::durum));
        QCOMPARE(f.host.failed.size(), 1);
        const TransferItem& item = f.host.failed.first();
        QCOMPARE(item.parameter, kParameter);
        QCOMPARE(item.table, Table::tgalarm);
        QCOMPARE(item.row, 1);
        QCOMPARE(item.field, int(tgalarm::durum));
    }
    // The neighbours are read as usual.
    QCOMPARE(f.config.cellInt(Table::tgalarm, 1, tgalarm::giris), f.unit.value(34).toInt());
}

// The unit's character set has no Turkish letters: each one goes out as its plain letter, in its case.
void TestUnitValues::turkishLettersReachTheUnitAsPlainLetters_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("plain");
    const QString turkish = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    const QString plain = QStringLiteral("CGIOSUcgiosu");
    for (qsizetype i = 0; i < turkish.size(); ++i)
        QTest::newRow(turkish.mid(i, 1).toUtf8().constData()) << turkish.mid(i, 1) << plain.mid(i, 1);
}

void TestUnitValues::turkishLettersReachTheUnitAsPlainLetters() {
    QFETCH(QString, letter);
    QFETCH(QString, plain);
    TransferFixture f;
    QVERIFY(!f.device.CihazYazStr(822, QStringLiteral("a") + letter + QStringLiteral("Z")));
    QCOMPARE(f.unit.value(822), QStringLiteral("a") + plain + QStringLiteral("Z"));
    // In a whole write, from a table cell as well.
    f.config.setCell(Table::tinputs, 0, tinputs::isim, letter + letter);
    f.write();
    QCOMPARE(f.unit.value(723), plain + plain);
}

std::unique_ptr<QObject> makeUnitValueTests() {
    return std::make_unique<TestUnitValues>();
}

#include "tst_unitvalues.moc"
