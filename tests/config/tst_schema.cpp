// The lookup lists and the table definitions, held against the tables they were taken from.
#include "config/schema.h"

#include <QCoreApplication>
#include <QTranslator>

#include <QTest>
#include <memory>

using namespace zn;

namespace {
// "description|value|picture" per item, in display order.
QString describe(const LookupItem& i) {
    return QStringLiteral("%1|%2|%3").arg(i.description.source()).arg(i.value).arg(i.picture);
}
QString item(const char* description, int value, int picture) {
    return QStringLiteral("%1|%2|%3").arg(QString::fromUtf8(description)).arg(value).arg(picture);
}

// "name|type|caption|domain": domain is a range "lo..hi", a lookup list name, "->table" or empty.
QString describe(const FieldDef& f) {
    static const char* const types[] = {"i16", "i32", "real", "text"};
    QString domain;
    if (f.referencesTable)
        domain = QStringLiteral("->") + table(f.references).name;
    else if (f.kind == Kind::Lookup)
        domain = f.lookup == Lookup::Phone ? QStringLiteral("phone") : QString(lookup(f.lookup).name);
    else if (f.kind == Kind::Integer && f.name != QLatin1StringView("id"))
        domain = QStringLiteral("%1..%2").arg(f.min).arg(f.max);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(f.name, QLatin1StringView(types[int(f.type)]), f.caption.source(), domain);
}
} // namespace

class TestSchema : public QObject {
    Q_OBJECT
  private slots:
    void lookupItemsInDisplayOrder_data();
    void lookupItemsInDisplayOrder();
    void storedNumberFindsItsItemOrNone_data();
    void storedNumberFindsItsItemOrNone();
    void phoneListFollowsTheTenPhoneOption();
    void tableFieldsInOrder_data();
    void tableFieldsInOrder();
    void settingsOfNoteHaveTheirKinds();
    void secretAndTenPhoneSettings();
    void pagesInOrder_data();
    void pagesInOrder();
    void settingsAndTablesStandOnTheirPages();
    void captionIsShownThroughTheTranslation();
};

void TestSchema::lookupItemsInDisplayOrder_data() {
    using namespace pic;
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
    auto row = [](const char* name, Lookup l, const char* label, QStringList items) {
        QTest::newRow(name) << int(l) << QString::fromUtf8(label) << items;
    };
    row("ic_boolean", Lookup::ic_boolean, "Boolean", {item("Evet", 1, Tick), item("Hayır", 0, NoEntry)});
    QStringList baud;
    int v = 0;
    for (const char* rate :
         {"2400", "4800", "9600", "14400", "19200", "28800", "34800", "56000", "57600", "115200"})
        baud << item(rate, v++, SerialConnector);
    row("ic_baud", Lookup::ic_baud, "Modbus Hız", baud);
    row("ic_parity", Lookup::ic_parity, "Parity",
        {item("Yok", 0, Digit0), item("Odd", 1, Digit1), item("Even", 2, Digit2)});
    row("ic_stopbit", Lookup::ic_stopbit, "Stop Bit",
        {item("1 Stop Bit", 0, Digit1), item("2 Stop Bit", 1, Digit2)});
    QStringList six{item("Hiçbiri", 0, NoEntry)};
    for (int n = 1; n <= 6; ++n)
        six << item(qPrintable(QStringLiteral("Telefon %1").arg(n)), n, Handset);
    QStringList ten = six;
    for (int n = 7; n <= 10; ++n)
        ten << item(qPrintable(QStringLiteral("Telefon %1").arg(n)), n + 1, Handset);
    row("ic_telefon", Lookup::ic_telefon, "Arama,SMS", six << item("Hepsi", 7, Tick));
    row("ic_telefon_v2", Lookup::ic_telefon_v2, "", ten << item("Hepsi", 7, Tick));
    row("ic_email", Lookup::ic_email, "Email",
        {item("Hiçbiri", 0, NoEntry), item("Email 1", 1, Handset), item("Email 2", 2, Handset),
         item("Email 3", 3, Handset), item("Hepsi", 4, Tick)});
    QStringList types;
    v = 0;
    for (const char* t : {"Unsigned Integer", "Integer", "Unsigned Long", "Long", "Swapped U.Long",
                          "Swapped Long", "Float", "Swapped Float"})
        types << item(t, v++, Fx);
    row("ic_degertur", Lookup::ic_degertur, "Değer Türü", types);
    row("ic_komut", Lookup::ic_komut, "Modbus Komut",
        {item("0x03 Read H.Register", 0, Digit1), item("0x04 Read I.Register", 1, Digit2)});
    row("ic_girisalarmdurum", Lookup::ic_girisalarmdurum, "G.Alarm Durum",
        {item("Devre Dışı", 0, NoEntry), item("Aktif Alarm", 2, LampOn), item("Pasif Alarm", 1, LampOff)});
    row("ic_roleislem", Lookup::ic_roleislem, "Röle İşlem",
        {item("Aç", 0, LampOn), item("Kapat", 1, LampOff), item("Toggle", 2, ToggleSwitch),
         item("Pulse", 3, PulseWave)});
}

void TestSchema::lookupItemsInDisplayOrder() {
    QFETCH(int, list);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    const LookupDef& def = lookup(Lookup(list));
    QCOMPARE(int(def.id), list);
    QCOMPARE(QString(def.name), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(def.label.toString(), label);
    QStringList actual;
    for (const LookupItem& i : def.items)
        actual << describe(i);
    QCOMPARE(actual, items);
}

void TestSchema::storedNumberFindsItsItemOrNone_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown"); // empty: no item carries the number
    QTest::newRow("34800 is 6") << int(Lookup::ic_baud) << 6 << QStringLiteral("34800");
    QTest::newRow("1 is Pasif Alarm")
        << int(Lookup::ic_girisalarmdurum) << 1 << QStringLiteral("Pasif Alarm");
    QTest::newRow("8 is Telefon 7 in v2") << int(Lookup::ic_telefon_v2) << 8 << QStringLiteral("Telefon 7");
    QTest::newRow("7 is Hepsi in v2") << int(Lookup::ic_telefon_v2) << 7 << QStringLiteral("Hepsi");
    QTest::newRow("7 is Hepsi in six") << int(Lookup::ic_telefon) << 7 << QStringLiteral("Hepsi");
    QTest::newRow("9 unknown in six") << int(Lookup::ic_telefon) << 9 << QString();
    QTest::newRow("-1 unknown boolean") << int(Lookup::ic_boolean) << -1 << QString();
}

void TestSchema::storedNumberFindsItsItemOrNone() {
    QFETCH(int, list);
    QFETCH(int, value);
    QFETCH(QString, shown);
    const LookupItem* i = findItem(Lookup(list), value);
    QCOMPARE(i ? i->description.toString() : QString(), shown);
}

void TestSchema::phoneListFollowsTheTenPhoneOption() {
    QCOMPARE(resolvePhone(Lookup::Phone, true), Lookup::ic_telefon_v2);
    QCOMPARE(resolvePhone(Lookup::Phone, false), Lookup::ic_telefon);
    QCOMPARE(resolvePhone(Lookup::ic_email, true), Lookup::ic_email);
}

void TestSchema::tableFieldsInOrder_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    QTest::newRow("tinputs") << int(Table::tinputs) << 24 << s("Giriş İsimleri")
                             << QStringList{s("id|i16|Giriş No|"), s("isim|text|İsim|")};
    QTest::newRow("tregister") << int(Table::tregister) << 8 << s("Modbus Register")
                               << QStringList{s("id|i32|No|"),
                                              s("isim|text|İsim|"),
                                              s("adres|i32|Cihaz Adres|0..254"),
                                              s("regno|i32|Register No|0..65535"),
                                              s("tur|i32|Değer Türü|ic_degertur"),
                                              s("komut|i32|Okuma Komutu|ic_komut"),
                                              s("carpan|real|Çarpan|"),
                                              s("offset|real|Offset|")};
    QTest::newRow("tgalarm") << int(Table::tgalarm) << 40 << s("Giriş Alarmları")
                             << QStringList{s("id|i32|No|"),
                                            s("durum|i16|Durum|ic_girisalarmdurum"),
                                            s("giris|i32|Giriş|->tinputs"),
                                            s("tekrar|i32|Tekrar Sayı|0..60000"),
                                            s("bekleme|i32|Bekleme Süre|0..60000"),
                                            s("senaryo|i32|Senaryo|0..128"),
                                            s("arama|i32|Arama|phone"),
                                            s("sms|i32|Sms|phone"),
                                            s("email|i32|Email|ic_email"),
                                            s("metin|text|Alarm Metni|"),
                                            s("buzzer|i32|Buzzer|ic_boolean")};
    QTest::newRow("tmalarm") << int(Table::tmalarm) << 20 << s("Modbus Alarm")
                             << QStringList{s("id|i32|No|"),
                                            s("register|i32|Register|->tregister"),
                                            s("bdurum|i32|Büyüktür Alarm|ic_boolean"),
                                            s("bdeger|real|B.Alarm Değer|"),
                                            s("kdurum|i32|Küçüktür Alarm|ic_boolean"),
                                            s("kdeger|real|K.Alarm Değer|"),
                                            s("tekrar|i32|Tekrar Sayı|0..60000"),
                                            s("bekleme|i32|Bekleme Süre|0..60000"),
                                            s("senaryo|i32|Senaryo|0..128"),
                                            s("arama|i32|Arama|phone"),
                                            s("sms|i32|Sms|phone"),
                                            s("email|i32|Email|ic_email"),
                                            s("metin|text|Alarm Metni|"),
                                            s("buzzer|i32|Buzzer|ic_boolean")};
    QTest::newRow("tsenaryo") << int(Table::tsenaryo) << 128 << s("Senaryolar")
                              << QStringList{s("id|i32|No|"), s("senaryo|i32|Senaryo ID|0..128"),
                                             s("role|i32|Röle|1..24"), s("islem|i32|İşlem|ic_roleislem"),
                                             s("pulsesure|i32|Pulse Süre|1..60000")};
}

void TestSchema::tableFieldsInOrder() {
    QFETCH(int, table);
    QFETCH(int, rows);
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    const TableDef& def = zn::table(Table(table));
    QCOMPARE(QString(def.name), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(def.rows, rows);
    QCOMPARE(pageCaption(def.page), page);
    QStringList actual;
    for (const FieldDef& f : def.fields)
        actual << describe(f);
    QCOMPARE(actual, fields);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(fieldIndex(Table(table), def.fields[i].name), i);
}

void TestSchema::settingsOfNoteHaveTheirKinds() {
    QCOMPARE(int(settings().size()), 48);
    for (int i = 0; i < kSettingCount; ++i) {
        QCOMPARE(int(settings()[i].id), i);
        QCOMPARE(settingByName(settings()[i].name), Setting(i));
    }
    QCOMPARE(setting(Setting::cxemail2).maxLength, 660);
    QCOMPARE(setting(Setting::cxtel10).maxLength, 15);
    QCOMPARE(setting(Setting::cxcihazisim).maxLength, 16);
    QCOMPARE(setting(Setting::cxcihazsifre).kind, Kind::Code7);
    QCOMPARE(setting(Setting::cxhataalarm_sms).lookup, Lookup::Phone);
    QCOMPARE(setting(Setting::cxhataalarm_email).lookup, Lookup::ic_email);
    QCOMPARE(setting(Setting::cxgsmalarm_tekrar).label.toString(), QStringLiteral("Tekrar sayısı"));
    QCOMPARE(setting(Setting::cxhataalarm_tekrar).label.toString(), QStringLiteral("Tekrar Sayısı"));
    QCOMPARE(setting(Setting::cxhataalarm_bekleme).min, 1); // 0 in the alarm grids
    QCOMPARE(setting(Setting::cxemail_port).max, 65535);
    QCOMPARE(settingByName(QLatin1StringView("cxnothing")), Setting::None);
}

// The passwords and phones 7 to 10 are facts of their definitions, which the pages, the comparison, the
// report, the terminal echo and the transfer all read.
void TestSchema::secretAndTenPhoneSettings() {
    QStringList secrets, tenOnly;
    for (const SettingDef& d : settings()) {
        if (d.secret) secrets.append(QString(d.name));
        if (d.tenPhonesOnly) tenOnly.append(QString(d.name));
        QCOMPARE(isSecret(d.id), d.secret);
        QCOMPARE(tenPhonesOnly(d.id), d.tenPhonesOnly);
    }
    QCOMPARE(secrets, (QStringList{"cxcihazsifre", "cxcihazapnsifre", "cxemail_password"}));
    QCOMPARE(tenOnly, (QStringList{"cxtel7", "cxtel8", "cxtel9", "cxtel10"}));
    QStringList listed;
    for (Setting s : tenPhoneOnlySettings())
        listed.append(QString(setting(s).name));
    QCOMPARE(listed, tenOnly);
}

// The page table, row by row in the window's order: object name, caption, kind, and for a grid its table,
// grid name and column widths (0: the grid's default).
void TestSchema::pagesInOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QList<int>>("widths");
    auto form = [](const char* name, Page p, const char* caption) {
        QTest::newRow(name) << int(p) << QString::fromUtf8(caption) << false << int(Table::Count) << QString()
                            << QList<int>{};
    };
    auto grid = [](const char* name, Page p, const char* caption, Table t, const char* gridName,
                   QList<int> widths) {
        QTest::newRow(name) << int(p) << QString::fromUtf8(caption) << true << int(t)
                            << QString::fromLatin1(gridName) << widths;
    };
    form("tbCihazAyar", Page::tbCihazAyar, "Cihaz Ayarları");
    form("tbModbusAyar", Page::tbModbusAyar, "Modbus Ayarları");
    grid("tbModbusRegister", Page::tbModbusRegister, "Modbus Register", Table::tregister, "cxtv4",
         {0, 0, 69, 68, 124, 137, 0, 0});
    grid("tbGirisIsim", Page::tbGirisIsim, "Giriş İsimleri", Table::tinputs, "cxtv1", {66, 243});
    form("tbTelefonListe", Page::tbTelefonListe, "Telefon Listesi");
    form("tbEmailAyar", Page::tbEmailAyar, "Email Ayarları");
    form("tbGsmAlarm", Page::tbGsmAlarm, "GSM Alarm");
    grid("tbGirisAlarm", Page::tbGirisAlarm, "Giriş Alarmları", Table::tgalarm, "cxtv2",
         {42, 92, 118, 0, 76, 97, 100, 100, 100, 0, 0});
    grid("tbModbusAlarm", Page::tbModbusAlarm, "Modbus Alarm", Table::tmalarm, "cxtv3",
         {45, 125, 86, 86, 90, 80, 0, 82, 70, 95, 109, 103, 117, 0});
    form("tbHataAlarm", Page::tbHataAlarm, "Modbus Hata Alarm");
    grid("tbSenaryolar", Page::tbSenaryolar, "Senaryolar", Table::tsenaryo, "cxtv5", {42, 77, 73, 123, 74});
}

void TestSchema::pagesInOrder() {
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(bool, grid);
    QFETCH(int, table);
    QFETCH(QString, gridName);
    QFETCH(QList<int>, widths);
    // The page stands at its place in the table, which is the window's order.
    const PageDef& def = pages()[page];
    QCOMPARE(int(def.id), page);
    QCOMPARE(QString(def.name), QString::fromLatin1(QTest::currentDataTag()));
    // The caption is the translation source as it is, and shown as it is while no translation is loaded.
    QCOMPARE(QString::fromUtf8(def.caption), caption);
    QCOMPARE(pageCaption(def.id), caption);
    QCOMPARE(def.kind == PageKind::Grid, grid);
    QCOMPARE(int(def.table), table);
    QCOMPARE(QString(def.grid), gridName);
    QCOMPARE(QList<int>(def.widths.begin(), def.widths.end()), widths);
    if (grid) {
        QCOMPARE(int(def.widths.size()), int(zn::table(def.table).fields.size()));
        QCOMPARE(&pageOf(def.table), &def);
    }
}

// Every setting stands on a form page and every table on the grid page that shows it; every form page has
// settings, every grid page its own table.
void TestSchema::settingsAndTablesStandOnTheirPages() {
    QList<int> settingsOnPage(kPageCount, 0);
    for (const SettingDef& s : settings()) {
        QVERIFY2(page(s.page).kind == PageKind::Form, s.name.data());
        ++settingsOnPage[int(s.page)];
    }
    for (const TableDef& t : tables()) {
        QVERIFY2(page(t.page).kind == PageKind::Grid, t.name.data());
        QCOMPARE(int(page(t.page).table), int(t.id));
    }
    QCOMPARE(int(pages().size()), kPageCount);
    for (const PageDef& p : pages())
        QVERIFY2((p.kind == PageKind::Form) == (settingsOnPage[int(p.id)] > 0), p.name.data());
}

// The caption goes through the translation of the context "zn580": a loaded translation shows its words,
// and without it the Turkish source is shown again.
void TestSchema::captionIsShownThroughTheTranslation() {
    class OneWord : public QTranslator {
      public:
        QString translate(const char* context, const char* source, const char*, int) const override {
            if (QByteArray(context) == "zn580" &&
                QString::fromUtf8(source) == QStringLiteral("Giriş Alarmları"))
                return QStringLiteral("Input alarms");
            return {};
        }
        bool isEmpty() const override { return false; }
    } english;
    QVERIFY(QCoreApplication::installTranslator(&english));
    const QString translated = pageCaption(Page::tbGirisAlarm);
    const QString untouched = pageCaption(Page::tbCihazAyar);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(translated, QStringLiteral("Input alarms"));
    QCOMPARE(untouched, QStringLiteral("Cihaz Ayarları"));
    QCOMPARE(pageCaption(Page::tbGirisAlarm), QStringLiteral("Giriş Alarmları"));
}

std::unique_ptr<QObject> makeSchemaTests() {
    return std::make_unique<TestSchema>();
}
#include "tst_schema.moc"
