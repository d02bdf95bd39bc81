#include "config/schema.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace zn {
namespace {

using namespace pic;

// ---- Lookup lists, items in display order ----

constexpr LookupItem kBoolean[] = {{u"Evet", 1, Tick}, {u"Hayır", 0, NoEntry}};

constexpr LookupItem kBaud[] = {
    {u"2400", 0, SerialConnector},   {u"4800", 1, SerialConnector},  {u"9600", 2, SerialConnector},
    {u"14400", 3, SerialConnector},  {u"19200", 4, SerialConnector}, {u"28800", 5, SerialConnector},
    {u"34800", 6, SerialConnector},  {u"56000", 7, SerialConnector}, {u"57600", 8, SerialConnector},
    {u"115200", 9, SerialConnector},
};

constexpr LookupItem kParity[] = {{u"Yok", 0, Digit0}, {u"Odd", 1, Digit1}, {u"Even", 2, Digit2}};

constexpr LookupItem kStopBit[] = {{u"1 Stop Bit", 0, Digit1}, {u"2 Stop Bit", 1, Digit2}};

constexpr LookupItem kTelefon[] = {
    {u"Hiçbiri", 0, NoEntry},   {u"Telefon 1", 1, Handset}, {u"Telefon 2", 2, Handset},
    {u"Telefon 3", 3, Handset}, {u"Telefon 4", 4, Handset}, {u"Telefon 5", 5, Handset},
    {u"Telefon 6", 6, Handset}, {u"Hepsi", 7, Tick},
};

constexpr LookupItem kTelefonV2[] = {
    {u"Hiçbiri", 0, NoEntry},    {u"Telefon 1", 1, Handset},   {u"Telefon 2", 2, Handset},
    {u"Telefon 3", 3, Handset},  {u"Telefon 4", 4, Handset},   {u"Telefon 5", 5, Handset},
    {u"Telefon 6", 6, Handset},  {u"Telefon 7", 8, Handset},   {u"Telefon 8", 9, Handset},
    {u"Telefon 9", 10, Handset}, {u"Telefon 10", 11, Handset}, {u"Hepsi", 7, Tick},
};

constexpr LookupItem kEmail[] = {
    {u"Hiçbiri", 0, NoEntry}, {u"Email 1", 1, Handset}, {u"Email 2", 2, Handset},
    {u"Email 3", 3, Handset}, {u"Hepsi", 4, Tick},
};

constexpr LookupItem kDegerTur[] = {
    {u"Unsigned Integer", 0, Fx},
    {u"Integer", 1, Fx},
    {u"Unsigned Long", 2, Fx},
    {u"Long", 3, Fx},
    {u"Swapped U.Long", 4, Fx},
    {u"Swapped Long", 5, Fx},
    {u"Float", 6, Fx},
    {u"Swapped Float", 7, Fx},
};

constexpr LookupItem kKomut[] = {{u"0x03 Read H.Register", 0, Digit1}, {u"0x04 Read I.Register", 1, Digit2}};

constexpr LookupItem kGirisAlarmDurum[] = {
    {u"Devre Dışı", 0, NoEntry}, {u"Aktif Alarm", 2, LampOn}, {u"Pasif Alarm", 1, LampOff}};

constexpr LookupItem kRoleIslem[] = {
    {u"Aç", 0, LampOn}, {u"Kapat", 1, LampOff}, {u"Toggle", 2, ToggleSwitch}, {u"Pulse", 3, PulseWave}};

const LookupDef kLookups[] = {
    {Lookup::ic_boolean, QLatin1StringView("ic_boolean"), u"Boolean", kBoolean},
    {Lookup::ic_baud, QLatin1StringView("ic_baud"), u"Modbus Hız", kBaud},
    {Lookup::ic_parity, QLatin1StringView("ic_parity"), u"Parity", kParity},
    {Lookup::ic_stopbit, QLatin1StringView("ic_stopbit"), u"Stop Bit", kStopBit},
    {Lookup::ic_telefon, QLatin1StringView("ic_telefon"), u"Arama,SMS", kTelefon},
    {Lookup::ic_telefon_v2, QLatin1StringView("ic_telefon_v2"), u"", kTelefonV2},
    {Lookup::ic_email, QLatin1StringView("ic_email"), u"Email", kEmail},
    {Lookup::ic_degertur, QLatin1StringView("ic_degertur"), u"Değer Türü", kDegerTur},
    {Lookup::ic_komut, QLatin1StringView("ic_komut"), u"Modbus Komut", kKomut},
    {Lookup::ic_girisalarmdurum, QLatin1StringView("ic_girisalarmdurum"), u"G.Alarm Durum", kGirisAlarmDurum},
    {Lookup::ic_roleislem, QLatin1StringView("ic_roleislem"), u"Röle İşlem", kRoleIslem},
};

// ---- Settings, in page order ----

constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

#define TEXT(id, page, label, len)                                                                           \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, u"", false, false }
// A password: masked wherever its value would be shown.
#define SECRET(id, page, label, len)                                                                         \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, u"", true, false }
// A phone of 7 to 10: in use only while the ten-phone option is on.
#define PHONE7TO10(id, page, label, len)                                                                     \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, u"", false, true }
#define INT(id, page, label, lo, hi, unit)                                                                   \
    { Setting::id, L(#id), page, label, Kind::Integer, 0, lo, hi, Lookup::None, unit, false, false }
#define LOOK(id, page, label, list)                                                                          \
    { Setting::id, L(#id), page, label, Kind::Lookup, 0, 0, 0, Lookup::list, u"", false, false }

constexpr Page kCihaz = Page::tbCihazAyar, kModbus = Page::tbModbusAyar, kTel = Page::tbTelefonListe,
               kMail = Page::tbEmailAyar, kGsm = Page::tbGsmAlarm, kHata = Page::tbHataAlarm;

constexpr SettingDef kSettings[] = {
    TEXT(cxcihazisim, kCihaz, u"Cihaz İsmi", 16),
    {Setting::cxcihazsifre, L("cxcihazsifre"), kCihaz, u"Şifre", Kind::Code7, 7, 0, 0, Lookup::None, u"",
     true, false},
    INT(cxcihazsmslimit, kCihaz, u"SMS Limit", 0, 60000, u"adet"),
    LOOK(cxcihazsmscevap, kCihaz, u"SMS Cevap Gelsin", ic_boolean),
    TEXT(cxcihazapn, kCihaz, u"APN", 16),
    TEXT(cxcihazapnuser, kCihaz, u"APN Kullanıcı", 16),
    SECRET(cxcihazapnsifre, kCihaz, u"APN Şifre", 16),
    INT(cxcihazpulsesure, kCihaz, u"Pulse Süre", 1, 60000, u"sn"),
    LOOK(cxTumAlarmDurum, kCihaz, u"Tüm Alarmları Kapat", ic_boolean),

    LOOK(cxmodbus_baud, kModbus, u"Baudrate", ic_baud),
    LOOK(cxmodbus_parity, kModbus, u"Parity", ic_parity),
    LOOK(cxmodbus_stopbit, kModbus, u"Stop Bits", ic_stopbit),
    INT(cxmodbus_period, kModbus, u"Tarama Peryodu", 1, 60000, u"sn."),
    INT(cxmodbus_inputadres, kModbus, u"Input Cihaz Adres", 0, 254, u""),
    INT(cxmodbus_roleadres, kModbus, u"Röle Cihaz Adres", 0, 254, u""),

    TEXT(cxtel1, kTel, u"Telefon 1", 15),
    TEXT(cxtel2, kTel, u"Telefon 2", 15),
    TEXT(cxtel3, kTel, u"Telefon 3", 15),
    TEXT(cxtel4, kTel, u"Telefon 4", 15),
    TEXT(cxtel5, kTel, u"Telefon 5", 15),
    TEXT(cxtel6, kTel, u"Telefon 6", 15),
    PHONE7TO10(cxtel7, kTel, u"Telefon 7", 15),
    PHONE7TO10(cxtel8, kTel, u"Telefon 8", 15),
    PHONE7TO10(cxtel9, kTel, u"Telefon 9", 15),
    PHONE7TO10(cxtel10, kTel, u"Telefon 10", 15),

    TEXT(cxemail1, kMail, u"Email 1", 660),
    TEXT(cxemail2, kMail, u"Email 2", 660),
    TEXT(cxemail3, kMail, u"Email 3", 660),
    TEXT(cxemail_server, kMail, u"Smtp Server", 60),
    INT(cxemail_port, kMail, u"Smtp Port", 1, 65535, u""),
    TEXT(cxemail_senderemail, kMail, u"Sender Email", 60),
    TEXT(cxemail_sendername, kMail, u"Sender Name", 60),
    TEXT(cxemail_username, kMail, u"Username", 60),
    SECRET(cxemail_password, kMail, u"Password", 60),
    TEXT(cxEmailOtherSettings, kMail, u"Diğer Ayarlar", 60),

    LOOK(cxgsmalarm_durum, kGsm, u"Durum", ic_boolean),
    INT(cxgsmalarm_tekrar, kGsm, u"Tekrar sayısı", 0, 60000, u""),
    INT(cxgsmalarm_bekleme, kGsm, u"Bekleme Süresi", 1, 60000, u"sn."),
    INT(cxgsmalarm_senaryo, kGsm, u"Senaryo", 0, 128, u""),
    LOOK(cxgsmalarm_buzzer, kGsm, u"Buzzer", ic_boolean),

    LOOK(cxhataalarm_durum, kHata, u"Durum", ic_boolean),
    INT(cxhataalarm_tekrar, kHata, u"Tekrar Sayısı", 0, 60000, u""),
    INT(cxhataalarm_bekleme, kHata, u"Bekleme Süresi", 1, 60000, u"sn."),
    INT(cxhataalarm_senaryo, kHata, u"Senaryo", 0, 128, u""),
    LOOK(cxhataalarm_buzzer, kHata, u"Buzzer", ic_boolean),
    LOOK(cxhataalarm_arama, kHata, u"Arama Yap", Phone),
    LOOK(cxhataalarm_sms, kHata, u"SMS Gönder", Phone),
    LOOK(cxhataalarm_email, kHata, u"Email Gönder", ic_email),
};
static_assert(std::size(kSettings) == kSettingCount);

constexpr int kTenPhoneOnlyCount = int(std::count_if(std::begin(kSettings), std::end(kSettings),
                                                     [](const SettingDef& d) { return d.tenPhonesOnly; }));
constexpr auto kTenPhoneOnly = [] {
    std::array<Setting, kTenPhoneOnlyCount> out{};
    int n = 0;
    for (const SettingDef& d : kSettings)
        if (d.tenPhonesOnly) out[n++] = d.id;
    return out;
}();

#undef TEXT
#undef SECRET
#undef PHONE7TO10
#undef INT
#undef LOOK

// ---- Tables, fields in field order ----

constexpr Table kNoRef = Table::Count;
#define ID(type, caption)                                                                                    \
    { L("id"), FieldType::type, caption, Kind::Integer, 1, 0, Lookup::None, kNoRef, false }
#define F_INT(name, caption, lo, hi)                                                                         \
    { L(name), FieldType::Int32, caption, Kind::Integer, lo, hi, Lookup::None, kNoRef, false }
#define F_LOOK(name, type, caption, list)                                                                    \
    { L(name), FieldType::type, caption, Kind::Lookup, 0, 0, Lookup::list, kNoRef, false }
#define F_REF(name, caption, table)                                                                          \
    { L(name), FieldType::Int32, caption, Kind::Integer, 1, 0, Lookup::None, Table::table, true }
#define F_REAL(name, caption)                                                                                \
    { L(name), FieldType::Real, caption, Kind::Real, 0, 0, Lookup::None, kNoRef, false }
#define F_TEXT(name, caption)                                                                                \
    { L(name), FieldType::Text16, caption, Kind::Text, 0, 0, Lookup::None, kNoRef, false }

const FieldDef kInputs[] = {
    ID(Int16, u"Giriş No"),
    F_TEXT("isim", u"İsim"),
};

const FieldDef kRegister[] = {
    ID(Int32, u"No"),
    F_TEXT("isim", u"İsim"),
    F_INT("adres", u"Cihaz Adres", 0, 254),
    F_INT("regno", u"Register No", 0, 65535),
    F_LOOK("tur", Int32, u"Değer Türü", ic_degertur),
    F_LOOK("komut", Int32, u"Okuma Komutu", ic_komut),
    F_REAL("carpan", u"Çarpan"),
    F_REAL("offset", u"Offset"),
};

const FieldDef kGAlarm[] = {
    ID(Int32, u"No"),
    F_LOOK("durum", Int16, u"Durum", ic_girisalarmdurum),
    F_REF("giris", u"Giriş", tinputs),
    F_INT("tekrar", u"Tekrar Sayı", 0, 60000),
    F_INT("bekleme", u"Bekleme Süre", 0, 60000),
    F_INT("senaryo", u"Senaryo", 0, 128),
    F_LOOK("arama", Int32, u"Arama", Phone),
    F_LOOK("sms", Int32, u"Sms", Phone),
    F_LOOK("email", Int32, u"Email", ic_email),
    F_TEXT("metin", u"Alarm Metni"),
    F_LOOK("buzzer", Int32, u"Buzzer", ic_boolean),
};

const FieldDef kMAlarm[] = {
    ID(Int32, u"No"),
    F_REF("register", u"Register", tregister),
    F_LOOK("bdurum", Int32, u"Büyüktür Alarm", ic_boolean),
    F_REAL("bdeger", u"B.Alarm Değer"),
    F_LOOK("kdurum", Int32, u"Küçüktür Alarm", ic_boolean),
    F_REAL("kdeger", u"K.Alarm Değer"),
    F_INT("tekrar", u"Tekrar Sayı", 0, 60000),
    F_INT("bekleme", u"Bekleme Süre", 0, 60000),
    F_INT("senaryo", u"Senaryo", 0, 128),
    F_LOOK("arama", Int32, u"Arama", Phone),
    F_LOOK("sms", Int32, u"Sms", Phone),
    F_LOOK("email", Int32, u"Email", ic_email),
    F_TEXT("metin", u"Alarm Metni"),
    F_LOOK("buzzer", Int32, u"Buzzer", ic_boolean),
};

const FieldDef kSenaryo[] = {
    ID(Int32, u"No"),
    F_INT("senaryo", u"Senaryo ID", 0, 128),
    F_INT("role", u"Röle", 1, 24),
    F_LOOK("islem", Int32, u"İşlem", ic_roleislem),
    F_INT("pulsesure", u"Pulse Süre", 1, 60000),
};

#undef ID
#undef F_INT
#undef F_LOOK
#undef F_REF
#undef F_REAL
#undef F_TEXT

static_assert(std::size(kInputs) == tinputs::Count);
static_assert(std::size(kRegister) == tregister::Count);
static_assert(std::size(kGAlarm) == tgalarm::Count);
static_assert(std::size(kMAlarm) == tmalarm::Count);
static_assert(std::size(kSenaryo) == tsenaryo::Count);

const TableDef kTables[] = {
    {Table::tinputs, L("tinputs"), Page::tbGirisIsim, 24, kInputs},
    {Table::tregister, L("tregister"), Page::tbModbusRegister, 8, kRegister},
    {Table::tgalarm, L("tgalarm"), Page::tbGirisAlarm, 40, kGAlarm},
    {Table::tmalarm, L("tmalarm"), Page::tbModbusAlarm, 20, kMAlarm},
    {Table::tsenaryo, L("tsenaryo"), Page::tbSenaryolar, 128, kSenaryo},
};

// ---- Pages, in the window's order ----

// The grids' column widths in pixels, field by field; 0 keeps the grid's default width.
constexpr int kInputsWidths[] = {66, 243};
constexpr int kRegisterWidths[] = {0, 0, 69, 68, 124, 137, 0, 0};
constexpr int kGAlarmWidths[] = {42, 92, 118, 0, 76, 97, 100, 100, 100, 0, 0};
constexpr int kMAlarmWidths[] = {45, 125, 86, 86, 90, 80, 0, 82, 70, 95, 109, 103, 117, 0};
constexpr int kSenaryoWidths[] = {42, 77, 73, 123, 74};
static_assert(std::size(kInputsWidths) == tinputs::Count);
static_assert(std::size(kRegisterWidths) == tregister::Count);
static_assert(std::size(kGAlarmWidths) == tgalarm::Count);
static_assert(std::size(kMAlarmWidths) == tmalarm::Count);
static_assert(std::size(kSenaryoWidths) == tsenaryo::Count);

#define FORM(id, caption)                                                                                    \
    { Page::id, L(#id), caption, PageKind::Form, Table::Count, L(""), std::span<const int>() }
#define GRID(id, caption, table, grid, widths)                                                               \
    { Page::id, L(#id), caption, PageKind::Grid, Table::table, L(grid), widths }

const PageDef kPages[] = {
    FORM(tbCihazAyar, QT_TRANSLATE_NOOP("zn580", "Cihaz Ayarları")),
    FORM(tbModbusAyar, QT_TRANSLATE_NOOP("zn580", "Modbus Ayarları")),
    GRID(tbModbusRegister, QT_TRANSLATE_NOOP("zn580", "Modbus Register"), tregister, "cxtv4",
         kRegisterWidths),
    GRID(tbGirisIsim, QT_TRANSLATE_NOOP("zn580", "Giriş İsimleri"), tinputs, "cxtv1", kInputsWidths),
    FORM(tbTelefonListe, QT_TRANSLATE_NOOP("zn580", "Telefon Listesi")),
    FORM(tbEmailAyar, QT_TRANSLATE_NOOP("zn580", "Email Ayarları")),
    FORM(tbGsmAlarm, QT_TRANSLATE_NOOP("zn580", "GSM Alarm")),
    GRID(tbGirisAlarm, QT_TRANSLATE_NOOP("zn580", "Giriş Alarmları"), tgalarm, "cxtv2", kGAlarmWidths),
    GRID(tbModbusAlarm, QT_TRANSLATE_NOOP("zn580", "Modbus Alarm"), tmalarm, "cxtv3", kMAlarmWidths),
    FORM(tbHataAlarm, QT_TRANSLATE_NOOP("zn580", "Modbus Hata Alarm")),
    GRID(tbSenaryolar, QT_TRANSLATE_NOOP("zn580", "Senaryolar"), tsenaryo, "cxtv5", kSenaryoWidths),
};
static_assert(std::size(kPages) == kPageCount);

#undef FORM
#undef GRID

} // namespace

std::span<const PageDef> pages() {
    return kPages;
}
const PageDef& page(Page id) {
    return kPages[static_cast<int>(id)];
}
const PageDef& pageOf(Table t) {
    return page(table(t).page);
}
QString pageCaption(Page id) {
    return QCoreApplication::translate("zn580", page(id).caption);
}

std::span<const LookupDef> lookups() {
    return kLookups;
}
const LookupDef& lookup(Lookup id, bool tenPhones) {
    const int i = static_cast<int>(resolvePhone(id, tenPhones));
    Q_ASSERT(i >= 0 && i < static_cast<int>(Lookup::Count));
    return kLookups[i];
}

Lookup resolvePhone(Lookup id, bool tenPhones) {
    if (id != Lookup::Phone) return id;
    return tenPhones ? Lookup::ic_telefon_v2 : Lookup::ic_telefon;
}

const LookupItem* findItem(Lookup id, int value, bool tenPhones) {
    for (const LookupItem& item : lookup(id, tenPhones).items)
        if (item.value == value) return &item;
    return nullptr;
}

std::span<const SettingDef> settings() {
    return kSettings;
}
const SettingDef& setting(Setting id) {
    return kSettings[static_cast<int>(id)];
}

std::span<const Setting> tenPhoneOnlySettings() {
    return kTenPhoneOnly;
}

Setting settingByName(QLatin1StringView name) {
    for (const SettingDef& s : kSettings)
        if (s.name == name) return s.id;
    return Setting::None;
}

std::span<const TableDef> tables() {
    return kTables;
}
const TableDef& table(Table id) {
    return kTables[static_cast<int>(id)];
}

int fieldIndex(Table t, QLatin1StringView name) {
    const auto fields = table(t).fields;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace zn
