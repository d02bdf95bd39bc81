// The comparison of two configurations: what differs, where the user finds it, and how its values read.
#include "config/defaults.h"
#include "protocol/replytext.h"
#include "testhelpers.h"
#include "transfer/compare.h"

#include <QTest>
#include <functional>

using namespace zn;
using testhelpers::yeni;

namespace {

using Edit = std::function<void(Configuration&)>;

// One difference as a line of text: "page|place|old|new".
QString row(const Difference& d) {
    // The parameter, the cell's position and the secret flag are left out here; the tests further
    // down check those.
    return QStringList{d.page, d.place, d.oldValue, d.newValue}.join(u'|');
}

} // namespace

// Makes Edit known to Qt's meta-type system, through which addColumn and QFETCH carry it. The
// macro specialises a Qt template, so it must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Edit)

class TestCompare : public QObject {
    Q_OBJECT
  private slots:
    void differencesAsTheUserReadsThem_data();
    void differencesAsTheUserReadsThem();
    void differencesComeInPageOrder();
    void eachDifferenceNamesItsParameter();
    void phonesSevenToTenOnlyWithTheTenPhoneOption();
    void passwordsNeverShowInALine();
};

// Each row holds two edits, one for each of two fresh "Yeni" configurations, and the full list of
// differences that must result. An old value in a row whose first edit is none is therefore the
// one "Yeni" gives.
void TestCompare::differencesAsTheUserReadsThem_data() {
    QTest::addColumn<Edit>("before");
    QTest::addColumn<Edit>("after");
    QTest::addColumn<QStringList>("expected");
    const Edit none = [](Configuration&) {};

    QTest::newRow("equal") << none << none << QStringList{};
    QTest::newRow("one setting") << none
                                 << Edit([](Configuration& c) { c.setText(Setting::cxcihazisim, "DEPO-2"); })
                                 << QStringList{"Cihaz Ayarları|Cihaz İsmi|ZN580|DEPO-2"};
    // Rows count from 0 in the code and from 1 for the user: row 2 reads "No 3".
    QTest::newRow("one cell") << none << Edit([](Configuration& c) {
        c.setCell(Table::tgalarm, 2, tgalarm::metin, "Kapi");
    }) << QStringList{"Giriş Alarmları|No 3 / Alarm Metni|Giris Alarm 3|Kapi"};
    // The setting holds an item's number, not the rate: 9 must read as 115200.
    QTest::newRow("lookup shows its description")
        << none << Edit([](Configuration& c) { c.setInteger(Setting::cxmodbus_baud, 9); })
        << QStringList{"Modbus Ayarları|Baudrate|9600|115200"};
    // With no description to show, the raw number 42 appears, so the difference is still listed.
    QTest::newRow("lookup value that no item carries")
        << none << Edit([](Configuration& c) { c.setInteger(Setting::cxmodbus_baud, 42); })
        << QStringList{"Modbus Ayarları|Baudrate|9600|42"};
    QTest::newRow("lookup cell") << none << Edit([](Configuration& c) {
        c.setCell(Table::tmalarm, 0, tmalarm::buzzer, 1);
    }) << QStringList{"Modbus Alarm|No 1 / Buzzer|Hayır|Evet"};
    QTest::newRow("whole number") << none << Edit([](Configuration& c) {
        c.setInteger(Setting::cxgsmalarm_tekrar, 0);
    }) << QStringList{"GSM Alarm|Tekrar sayısı|600|0"};
    // 0.1 + 0.2 gives 0.30000000000000004 as a double, which is not the double 0.3, yet both are
    // 0.3 at 15 significant digits. Comparing the doubles exactly would report a difference whose
    // two sides read the same.
    QTest::newRow("reals that differ beyond 15 digits are equal")
        << Edit([](Configuration& c) { c.setCell(Table::tregister, 0, tregister::carpan, 0.1 + 0.2); })
        << Edit([](Configuration& c) { c.setCell(Table::tregister, 0, tregister::carpan, 0.3); })
        << QStringList{};
    // The counterpart of the row above: one digit before the point and 14 after it make 15, so the
    // change from 5 to 6 in the last place must be seen and shown in full.
    QTest::newRow("reals that differ within 15 digits")
        << Edit([](Configuration& c) { c.setCell(Table::tregister, 0, tregister::carpan, 1.23456789012345); })
        << Edit([](Configuration& c) { c.setCell(Table::tregister, 0, tregister::carpan, 1.23456789012346); })
        << QStringList{"Modbus Register|No 1 / Çarpan|1.23456789012345|1.23456789012346"};
    // The change is reported but neither value is. The mask has eight characters although both
    // passwords have seven, so it does not give their length away either.
    QTest::newRow("device password masked")
        << none << Edit([](Configuration& c) { c.setText(Setting::cxcihazsifre, "1234567"); })
        << QStringList{"Cihaz Ayarları|Şifre|********|********"};
    // The e-mail password is set on both sides and the APN password only on the second; the mask
    // covers the old and the new value in both cases.
    QTest::newRow("APN and e-mail passwords masked")
        << Edit([](Configuration& c) { c.setText(Setting::cxemail_password, "gizli1"); })
        << Edit([](Configuration& c) {
               c.setText(Setting::cxcihazapnsifre, "x");
               c.setText(Setting::cxemail_password, "gizli2");
           })
        << QStringList{"Cihaz Ayarları|APN Şifre|********|********",
                       "Email Ayarları|Password|********|********"};
    // A null QString and an empty one differ only in isNull(); to the user both are a blank field,
    // so nothing may be reported.
    QTest::newRow("a value never set against an empty text is the same")
        << Edit([](Configuration& c) { c.setText(Setting::cxtel1, QString()); })
        << Edit([](Configuration& c) { c.setText(Setting::cxtel1, QStringLiteral("")); }) << QStringList{};
    QTest::newRow("text differing in letter case")
        << none << Edit([](Configuration& c) { c.setText(Setting::cxcihazapn, "Internet"); })
        << QStringList{"Cihaz Ayarları|APN|internet|Internet"};
}

// before touches only a and after only b. Comparing whole lists also catches a surplus difference,
// a missing one or a wrong order.
void TestCompare::differencesAsTheUserReadsThem() {
    QFETCH(Edit, before);
    QFETCH(Edit, after);
    QFETCH(QStringList, expected);
    Configuration a = yeni(), b = yeni();
    before(a);
    after(b);
    QStringList got;
    for (const Difference& d : compareConfigurations(a, b))
        got << row(d);
    QCOMPARE(got, expected);
}

// The result must follow the pages, and within a table the rows and then the fields, whatever the
// order of the edits. Register row 7 is edited before row 0, and offset before isim, yet the list
// has No 1 / İsim, No 1 / Offset, then No 8.
void TestCompare::differencesComeInPageOrder() {
    Configuration a = yeni(), b = yeni();
    // Changed in an order unlike the pages'.
    b.setCell(Table::tsenaryo, 127, tsenaryo::role, 24);
    b.setInteger(Setting::cxhataalarm_durum, 1);
    b.setCell(Table::tinputs, 0, tinputs::isim, "Kapi");
    b.setCell(Table::tregister, 7, tregister::adres, 9);
    b.setCell(Table::tregister, 0, tregister::offset, 2.5);
    b.setCell(Table::tregister, 0, tregister::isim, "Sicaklik");
    b.setText(Setting::cxtel2, "5551234");
    b.setText(Setting::cxcihazisim, "X");
    QStringList got;
    for (const Difference& d : compareConfigurations(a, b))
        got << d.page + u'|' + d.place;
    QCOMPARE(got, (QStringList{"Cihaz Ayarları|Cihaz İsmi", "Modbus Register|No 1 / İsim",
                               "Modbus Register|No 1 / Offset", "Modbus Register|No 8 / Cihaz Adres",
                               "Giriş İsimleri|Giriş No 1 / İsim", "Telefon Listesi|Telefon 2",
                               "Modbus Hata Alarm|Durum", "Senaryolar|No 128 / Röle"}));
}

// Checks the item behind each line of text, which leads back to the setting or cell and to its
// parameter number on the unit.
void TestCompare::eachDifferenceNamesItsParameter() {
    Configuration a = yeni(), b = yeni();
    b.setText(Setting::cxcihazisim, "X");                   // 822
    b.setCell(Table::tgalarm, 1, tgalarm::metin, "Y");      // 23 + 10 * 1 + 8
    b.setCell(Table::tregister, 0, tregister::carpan, 3.0); // the map's parameter for the cell
    // The differences come in page order, not edit order: the device name is d[0], the register
    // cell d[1] although it was edited last, and the alarm text d[2] with parameter 23 + 10 + 8 =
    // 41.
    const QList<Difference> d = compareConfigurations(a, b);
    QCOMPARE(d.size(), 3);
    QCOMPARE(d[0].item.parameter, 822);
    QCOMPARE(d[0].item.setting, Setting::cxcihazisim);
    // The register cell's number comes from the parameter map, so the test asks only that there is
    // one and reuses it in the set below.
    QVERIFY(d[1].item.parameter > 0);
    QCOMPARE(d[1].item.table, Table::tregister);
    QCOMPARE(d[1].item.row, 0);
    QCOMPARE(d[1].item.field, int(tregister::carpan));
    QCOMPARE(d[2].item.parameter, 41);
    // A set has no order and drops duplicates, so this also shows that the three numbers are
    // distinct.
    QCOMPARE(parametersOf(d), (QSet<int>{822, 41, d[1].item.parameter}));
}

// The option decides which settings are compared and which list of choices describes a value.
// Phone 8 drops out without it, while the call choice stays and its 9 falls back to the plain
// number.
void TestCompare::phonesSevenToTenOnlyWithTheTenPhoneOption() {
    Configuration a = yeni(), b = yeni();
    b.setText(Setting::cxtel8, "5550000");
    b.setInteger(Setting::cxhataalarm_arama, 9); // a phone choice beyond six
    QCOMPARE(compareConfigurations(a, b, {true}).size(), 2);
    const QList<Difference> six = compareConfigurations(a, b, {false});
    QCOMPARE(six.size(), 1); // phone 8 is not moved, the choice is
    QCOMPARE(six[0].place, QStringLiteral("Arama Yap"));
    QCOMPARE(six[0].newValue, QStringLiteral("9")); // no item of the six-phone list carries it
}

// Uses the text a caller would print, where the rows above check the separate fields. The two
// passwords differ from each other and from the one "Yeni" gives, so a leak of either side would
// be found.
void TestCompare::passwordsNeverShowInALine() {
    Configuration a = yeni(), b = yeni();
    a.setText(Setting::cxcihazsifre, "1111111");
    b.setText(Setting::cxcihazsifre, "2222222");
    const QList<Difference> d = compareConfigurations(a, b);
    QCOMPARE(d.size(), 1);
    // Tells callers that the values are masked, as the texts alone cannot: a setting could really
    // hold eight asterisks.
    QVERIFY(d[0].secret);
    const QString line = differenceLine(d[0]);
    QVERIFY(!line.contains(u"1111111") && !line.contains(u"2222222"));
    QCOMPARE(line, QStringLiteral("Cihaz Ayarları / Şifre: ******** -> ********"));
}

// The runner knows the class only through this function and calls it just before the class runs;
// the caller owns the object.
std::unique_ptr<QObject> makeCompareTests() {
    return std::make_unique<TestCompare>();
}

#include "tst_compare.moc"
