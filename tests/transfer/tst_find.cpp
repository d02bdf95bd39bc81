// Finding a setting: what a query finds among the labels, row names, parameter numbers and values of a
// configuration, Turkish-blind and case-blind, and the form the texts are compared in.
#include "config/defaults.h"
#include "config/localeguard.h"
#include "testhelpers.h"
#include "transfer/find.h"

#include <QTest>
#include <memory>
#include <optional>

using namespace zn;
using namespace testhelpers;

namespace {

// "Yeni", with an input and an alarm that watches it named, and a few values to find.
Configuration site() {
    Configuration c = yeni();
    c.setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Arka Kapı"));
    c.setCell(Table::tgalarm, 6, tgalarm::giris, 3); // alarm 7 watches input 3
    c.setCell(Table::tgalarm, 6, tgalarm::metin, QStringLiteral("KAPI AÇIK"));
    c.setText(Setting::cxtel1, QStringLiteral("05321234567"));
    c.setText(Setting::cxemail_password, QStringLiteral("kapisifre"));
    c.setText(Setting::cxcihazapn, QStringLiteral("şirket.apn"));
    return c;
}

// A match as a line: "page | place | label | value".
QString line(const ListedValue& v) {
    return QStringList{v.page, v.place, v.label, v.value}.join(QStringLiteral(" | "));
}

} // namespace

class TestFind : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { m_locale.emplace(DefaultLocale::turkish()); }
    void cleanupTestCase() { m_locale.reset(); }
    void folding_data();
    void folding();
    void queries_data();
    void queries();
    void matchesFollowTheWindowsOrderAndTheLimit();
    void listingFollowsTheTenPhoneOption();

  private:
    std::optional<DefaultLocale> m_locale;
};

void TestFind::folding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("dotless i") << "Kapı"
                               << "kapi";
    QTest::newRow("capital I") << "KAPI"
                               << "kapi";
    QTest::newRow("capital dotted I") << "İSİM"
                                      << "isim";
    QTest::newRow("every Turkish letter") << "ÇçĞğİıÖöŞşÜü"
                                          << "ccggiioossuu";
    QTest::newRow("other accents") << "Évé Â"
                                   << "eve a";
    QTest::newRow("digits and signs") << "0x03 Read H.Register"
                                      << "0x03 read h.register";
    // A letter typed as a base and a combining mark folds as the precomposed letter does.
    QTest::newRow("i with a combining dot") << QStringLiteral("Gi\u0307ri\u0307\u015f") << "giris";
    QTest::newRow("I with a combining dot") << QStringLiteral("I\u0307SI\u0307M") << "isim";
    QTest::newRow("s and c with a combining cedilla") << QStringLiteral("s\u0327 C\u0327") << "s c";
    QTest::newRow("a letter beyond Latin Extended-B") << QStringLiteral("\u1EC7 \u1E62") << "e s";
    QTest::newRow("a mark alone") << QStringLiteral("a\u0301\u0323b") << "ab";
}

void TestFind::folding() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldForFind(text), folded);
}

void TestFind::queries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("matches"); // the first lines, in order
    QTest::addColumn<int>("count");           // all matches
    QTest::newRow("label, without Turkish letters")
        << "tum alarm" << QStringList{"Cihaz Ayarları |  | Tüm Alarmları Kapat | Hayır"} << 1;
    QTest::newRow("label in capitals with a dotless I")
        << "SÜRESİ"
        << QStringList{"GSM Alarm |  | Bekleme Süresi | 1200", "Modbus Hata Alarm |  | Bekleme Süresi | 600"}
        << 2;
    QTest::newRow("an input's name finds its row and the alarm that watches it")
        << "kapi tekrar" << QStringList{"Giriş Alarmları | No 7 | Tekrar Sayı | 5"} << 1;
    QTest::newRow("a row's name alone finds every cell of its rows")
        << "arka kapi"
        << QStringList{"Giriş İsimleri | Giriş No 3 | İsim | Arka Kapı",
                       "Giriş Alarmları | No 7 | Durum | Devre Dışı"}
        << 1 + 10;
    QTest::newRow("a value in capitals and Turkish letters")
        << "kapi acik" << QStringList{"Giriş Alarmları | No 7 | Alarm Metni | KAPI AÇIK"} << 1;
    QTest::newRow("a value with a Turkish letter typed plainly")
        << "sirket" << QStringList{"Cihaz Ayarları |  | APN | şirket.apn"} << 1;
    QTest::newRow("a label typed with a decomposed İ")
        << QStringLiteral("Cihaz I\u0307smi") << QStringList{"Cihaz Ayarları |  | Cihaz İsmi | ZN580"} << 1;
    QTest::newRow("a parameter number")
        << "822" << QStringList{"Cihaz Ayarları |  | Cihaz İsmi | ZN580"} << 1;
    QTest::newRow("a parameter number from its start: 357 is not 1357")
        << "357" << QStringList{"Giriş Alarmları | No 34 | Senaryo | 0"} << 1;
    QTest::newRow("a lookup's description")
        << "9600" << QStringList{"Modbus Ayarları |  | Baudrate | 9600"} << 1;
    QTest::newRow("a phone number") << "0532" << QStringList{"Telefon Listesi |  | Telefon 1 | 05321234567"}
                                    << 1;
    QTest::newRow("a password's value is never searched") << "kapisifre" << QStringList{} << 0;
    QTest::newRow("nothing but blanks") << "   " << QStringList{} << 0;
    QTest::newRow("no such thing") << "zzz" << QStringList{} << 0;
    // The page's caption and the row's number are found together, as an input's name and its number are.
    QTest::newRow("a grid page and a row number")
        << "giriş 3" << QStringList{"Giriş İsimleri | Giriş No 3 | İsim | Arka Kapı"} << -1;
    QTest::newRow("a grid page typed plainly and a row number")
        << "giris isim 3" << QStringList{"Giriş İsimleri | Giriş No 3 | İsim | Arka Kapı"} << -1;
    QTest::newRow("a row number is whole: 3 is not 13")
        << "giris isimleri isim 13" << QStringList{"Giriş İsimleri | Giriş No 13 | İsim | Giris 13"} << 1;
}

void TestFind::queries() {
    QFETCH(QString, query);
    QFETCH(QStringList, matches);
    QFETCH(int, count);
    const QList<ListedValue> found = findSettings(site(), query);
    QStringList lines;
    for (const ListedValue& v : found)
        lines << line(v);
    QCOMPARE(lines.mid(0, matches.size()), matches);
    if (count >= 0) QCOMPARE(found.size(), count); // -1: more than the first lines, not counted
}

void TestFind::matchesFollowTheWindowsOrderAndTheLimit() {
    const SettingFinder finder(site());
    // "Durum" stands on two form pages and in the input alarms' column: pages in the window's order.
    const QList<ListedValue> all = finder.find(u"durum");
    QCOMPARE(all.size(), 1 + 40 + 1);
    QCOMPARE(all.front().page, QStringLiteral("GSM Alarm"));
    QCOMPARE(all[1].page, QStringLiteral("Giriş Alarmları"));
    QCOMPARE(all[1].item.table, Table::tgalarm);
    QCOMPARE(all[1].item.row, 0);
    QCOMPARE(all[1].item.field, int(tgalarm::durum));
    QCOMPARE(all.back().page, QStringLiteral("Modbus Hata Alarm"));
    QCOMPARE(finder.find(u"durum", 5).size(), 5);
    // The finder keeps what it was given until it is reset.
    Configuration c = site();
    c.setText(Setting::cxtel2, QStringLiteral("0216"));
    SettingFinder again(site());
    QVERIFY(again.find(u"0216").isEmpty());
    again.reset(c);
    QCOMPARE(again.find(u"0216").size(), 1);
}

void TestFind::listingFollowsTheTenPhoneOption() {
    const Configuration c = site();
    const QList<ListedValue> ten = listConfiguration(c, {true});
    const QList<ListedValue> six = listConfiguration(c, {false});
    QCOMPARE(ten.size() - six.size(), 4); // phones 7 to 10
    QVERIFY(findSettings(c, u"telefon 10", {false}).isEmpty());
    QCOMPARE(findSettings(c, u"telefon 10", {true}).size(), 1);
    // Every setting and cell once: 48 settings and the tables' cells but their ids.
    int cells = 0;
    for (const TableDef& t : tables())
        cells += t.rows * (int(t.fields.size()) - 1);
    QCOMPARE(ten.size(), kSettingCount + cells);
}

std::unique_ptr<QObject> makeFindTests() {
    return std::make_unique<TestFind>();
}

#include "tst_find.moc"
