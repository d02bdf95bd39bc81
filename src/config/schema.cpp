/*
 * Describes the program's data in constant arrays: settings, tables and their fields, pages, and
 * the lists that give stored numbers a caption and a picture. Definitions refer to each other by
 * enum value, as a field names its lookup list and a table its page, and the accessors at the end
 * resolve these references. setting(), table(), page() and lookup() use the enum value itself as
 * the array index, so every such array must keep the order of its enum. Captions are stored
 * untranslated and translated on request. Returned references, pointers and spans refer to static
 * data and are never to be freed.
 */
#include "config/schema.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace zn {

// Translates at each call, so the result follows the translators installed at that moment. The
// context "zn580" must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
// and the source text is returned.
QString Text::toString() const {
    return QCoreApplication::translate("zn580", m_source, m_disambiguation);
}

namespace {

using namespace pic;

// ---- Lookup lists, items in display order ----

constexpr LookupItem kBoolean[] = {{QT_TRANSLATE_NOOP("zn580", "Evet"), 1, Tick},
                                   {QT_TRANSLATE_NOOP("zn580", "Hayır"), 0, NoEntry}};

// The captions carry no translation mark, as plain figures need none; toString() returns them
// unchanged when no translation exists. The value is the number beside the caption, not the rate:
// 9600 is stored as 2.
constexpr LookupItem kBaud[] = {
    {"2400", 0, SerialConnector},   {"4800", 1, SerialConnector},  {"9600", 2, SerialConnector},
    {"14400", 3, SerialConnector},  {"19200", 4, SerialConnector}, {"28800", 5, SerialConnector},
    {"34800", 6, SerialConnector},  {"56000", 7, SerialConnector}, {"57600", 8, SerialConnector},
    {"115200", 9, SerialConnector},
};

constexpr LookupItem kParity[] = {{QT_TRANSLATE_NOOP("zn580", "Yok"), 0, Digit0},
                                  {QT_TRANSLATE_NOOP("zn580", "Odd"), 1, Digit1},
                                  {QT_TRANSLATE_NOOP("zn580", "Even"), 2, Digit2}};

// The value is one less than the number of stop bits in the caption.
constexpr LookupItem kStopBit[] = {{QT_TRANSLATE_NOOP("zn580", "1 Stop Bit"), 0, Digit1},
                                   {QT_TRANSLATE_NOOP("zn580", "2 Stop Bit"), 1, Digit2}};

// The item order is for display only. The value in the middle is what identifies an item, and
// findItem searches for it.
constexpr LookupItem kTelefon[] = {
    {QT_TRANSLATE_NOOP("zn580", "Hiçbiri"), 0, NoEntry},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 1"), 1, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 2"), 2, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 3"), 3, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 4"), 4, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 5"), 5, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 6"), 6, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Hepsi"), 7, Tick},
};

// Values 0 to 7 mean the same as in kTelefon, so a stored value survives a change of the ten-phone
// option. As 7 is already "Hepsi", phones 7 to 10 take 8 to 11: "Telefon 7" is stored as 8, not 7.
constexpr LookupItem kTelefonV2[] = {
    {QT_TRANSLATE_NOOP("zn580", "Hiçbiri"), 0, NoEntry},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 1"), 1, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 2"), 2, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 3"), 3, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 4"), 4, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 5"), 5, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 6"), 6, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 7"), 8, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 8"), 9, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 9"), 10, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Telefon 10"), 11, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Hepsi"), 7, Tick},
};

// "Hepsi" is 4 here but 7 in the phone lists, so a value cannot be carried over from one kind of
// list to the other.
constexpr LookupItem kEmail[] = {
    {QT_TRANSLATE_NOOP("zn580", "Hiçbiri"), 0, NoEntry}, {QT_TRANSLATE_NOOP("zn580", "Email 1"), 1, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Email 2"), 2, Handset}, {QT_TRANSLATE_NOOP("zn580", "Email 3"), 3, Handset},
    {QT_TRANSLATE_NOOP("zn580", "Hepsi"), 4, Tick},
};

constexpr LookupItem kDegerTur[] = {
    {QT_TRANSLATE_NOOP("zn580", "Unsigned Integer"), 0, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Integer"), 1, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Unsigned Long"), 2, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Long"), 3, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Swapped U.Long"), 4, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Swapped Long"), 5, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Float"), 6, Fx},
    {QT_TRANSLATE_NOOP("zn580", "Swapped Float"), 7, Fx},
};

// The value is not the function code itself: 0 selects 0x03 and 1 selects 0x04.
constexpr LookupItem kKomut[] = {{QT_TRANSLATE_NOOP("zn580", "0x03 Read H.Register"), 0, Digit1},
                                 {QT_TRANSLATE_NOOP("zn580", "0x04 Read I.Register"), 1, Digit2}};

// Display order and values differ: "Aktif Alarm" is shown second but stored as 2, "Pasif Alarm"
// third but stored as 1. Using the position as the value would swap the two.
constexpr LookupItem kGirisAlarmDurum[] = {{QT_TRANSLATE_NOOP("zn580", "Devre Dışı"), 0, NoEntry},
                                           {QT_TRANSLATE_NOOP("zn580", "Aktif Alarm"), 2, LampOn},
                                           {QT_TRANSLATE_NOOP("zn580", "Pasif Alarm"), 1, LampOff}};

// QT_TRANSLATE_NOOP3 expands to a source and a disambiguation, which Text keeps as a pair. This
// lets a translator word the two relay actions differently from the same words used elsewhere.
constexpr LookupItem kRoleIslem[] = {{QT_TRANSLATE_NOOP3("zn580", "Aç", "relay action"), 0, LampOn},
                                     {QT_TRANSLATE_NOOP3("zn580", "Kapat", "relay action"), 1, LampOff},
                                     {QT_TRANSLATE_NOOP("zn580", "Toggle"), 2, ToggleSwitch},
                                     {QT_TRANSLATE_NOOP("zn580", "Pulse"), 3, PulseWave}};

// Indexed by Lookup value in lookup(), so a new list has to be placed where its enumerator stands.
// Lookup::Phone has no entry of its own; resolvePhone replaces it by one of the two phone lists
// first. The items are held as spans over the arrays above.
const LookupDef kLookups[] = {
    {Lookup::ic_boolean, QLatin1StringView("ic_boolean"), QT_TRANSLATE_NOOP("zn580", "Boolean"), kBoolean},
    {Lookup::ic_baud, QLatin1StringView("ic_baud"), QT_TRANSLATE_NOOP("zn580", "Modbus Hız"), kBaud},
    {Lookup::ic_parity, QLatin1StringView("ic_parity"), QT_TRANSLATE_NOOP("zn580", "Parity"), kParity},
    {Lookup::ic_stopbit, QLatin1StringView("ic_stopbit"), QT_TRANSLATE_NOOP("zn580", "Stop Bit"), kStopBit},
    {Lookup::ic_telefon, QLatin1StringView("ic_telefon"), QT_TRANSLATE_NOOP("zn580", "Arama,SMS"), kTelefon},
    {Lookup::ic_telefon_v2, QLatin1StringView("ic_telefon_v2"), "", kTelefonV2},
    {Lookup::ic_email, QLatin1StringView("ic_email"), QT_TRANSLATE_NOOP("zn580", "Email"), kEmail},
    {Lookup::ic_degertur, QLatin1StringView("ic_degertur"), QT_TRANSLATE_NOOP("zn580", "Değer Türü"),
     kDegerTur},
    {Lookup::ic_komut, QLatin1StringView("ic_komut"), QT_TRANSLATE_NOOP("zn580", "Modbus Komut"), kKomut},
    {Lookup::ic_girisalarmdurum, QLatin1StringView("ic_girisalarmdurum"),
     QT_TRANSLATE_NOOP("zn580", "G.Alarm Durum"), kGirisAlarmDurum},
    {Lookup::ic_roleislem, QLatin1StringView("ic_roleislem"), QT_TRANSLATE_NOOP("zn580", "Röle İşlem"),
     kRoleIslem},
};

// ---- Settings, in page order ----

constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

// #id turns the enumerator into the setting's name, so the name settingByName searches for cannot
// drift from the enumerator. len is the length limit; the numeric bounds stay 0 because they mean
// nothing for text.
#define TEXT(id, page, label, len)                                                                           \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, "", false, false }
// A password: masked wherever its value would be shown.
#define SECRET(id, page, label, len)                                                                         \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, "", true, false }
// A phone of 7 to 10: in use only while the ten-phone option is on.
#define PHONE7TO10(id, page, label, len)                                                                     \
    { Setting::id, L(#id), page, label, Kind::Text, len, 0, 0, Lookup::None, "", false, true }
// lo and hi are the limits of the value, for instance 1 and 65535 for the mail port. unit may be
// "" when there is nothing to show after the number.
#define INT(id, page, label, lo, hi, unit)                                                                   \
    { Setting::id, L(#id), page, label, Kind::Integer, 0, lo, hi, Lookup::None, unit, false, false }
// Passes 0 for both bounds, since the list's items define the possible values. list may also be
// Phone, which stays undecided until the ten-phone option is known.
#define LOOK(id, page, label, list)                                                                          \
    { Setting::id, L(#id), page, label, Kind::Lookup, 0, 0, 0, Lookup::list, "", false, false }

constexpr Page kCihaz = Page::tbCihazAyar, kModbus = Page::tbModbusAyar, kTel = Page::tbTelefonListe,
               kMail = Page::tbEmailAyar, kGsm = Page::tbGsmAlarm, kHata = Page::tbHataAlarm;

// Page order and the order of the Setting enum have to agree here, because setting() indexes this
// array by enum value. cxcihazsifre is written out in full because no macro covers Kind::Code7;
// like the SECRET entries it sets the secret flag. The array is constexpr so that the ten-phone
// list below can be derived from it at compile time.
constexpr SettingDef kSettings[] = {
    TEXT(cxcihazisim, kCihaz, QT_TRANSLATE_NOOP("zn580", "Cihaz İsmi"), 16),
    {Setting::cxcihazsifre, L("cxcihazsifre"), kCihaz, QT_TRANSLATE_NOOP("zn580", "Şifre"), Kind::Code7, 7, 0,
     0, Lookup::None, "", true, false},
    INT(cxcihazsmslimit, kCihaz, QT_TRANSLATE_NOOP("zn580", "SMS Limit"), 0, 60000,
        QT_TRANSLATE_NOOP("zn580", "adet")),
    LOOK(cxcihazsmscevap, kCihaz, QT_TRANSLATE_NOOP("zn580", "SMS Cevap Gelsin"), ic_boolean),
    TEXT(cxcihazapn, kCihaz, QT_TRANSLATE_NOOP("zn580", "APN"), 16),
    TEXT(cxcihazapnuser, kCihaz, QT_TRANSLATE_NOOP("zn580", "APN Kullanıcı"), 16),
    SECRET(cxcihazapnsifre, kCihaz, QT_TRANSLATE_NOOP("zn580", "APN Şifre"), 16),
    INT(cxcihazpulsesure, kCihaz, QT_TRANSLATE_NOOP("zn580", "Pulse Süre"), 1, 60000,
        QT_TRANSLATE_NOOP("zn580", "sn")),
    LOOK(cxTumAlarmDurum, kCihaz, QT_TRANSLATE_NOOP("zn580", "Tüm Alarmları Kapat"), ic_boolean),

    LOOK(cxmodbus_baud, kModbus, QT_TRANSLATE_NOOP("zn580", "Baudrate"), ic_baud),
    LOOK(cxmodbus_parity, kModbus, QT_TRANSLATE_NOOP("zn580", "Parity"), ic_parity),
    LOOK(cxmodbus_stopbit, kModbus, QT_TRANSLATE_NOOP("zn580", "Stop Bits"), ic_stopbit),
    INT(cxmodbus_period, kModbus, QT_TRANSLATE_NOOP("zn580", "Tarama Peryodu"), 1, 60000,
        QT_TRANSLATE_NOOP("zn580", "sn.")),
    INT(cxmodbus_inputadres, kModbus, QT_TRANSLATE_NOOP("zn580", "Input Cihaz Adres"), 0, 254, ""),
    INT(cxmodbus_roleadres, kModbus, QT_TRANSLATE_NOOP("zn580", "Röle Cihaz Adres"), 0, 254, ""),

    TEXT(cxtel1, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 1"), 15),
    TEXT(cxtel2, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 2"), 15),
    TEXT(cxtel3, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 3"), 15),
    TEXT(cxtel4, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 4"), 15),
    TEXT(cxtel5, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 5"), 15),
    TEXT(cxtel6, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 6"), 15),
    PHONE7TO10(cxtel7, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 7"), 15),
    PHONE7TO10(cxtel8, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 8"), 15),
    PHONE7TO10(cxtel9, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 9"), 15),
    PHONE7TO10(cxtel10, kTel, QT_TRANSLATE_NOOP("zn580", "Telefon 10"), 15),

    TEXT(cxemail1, kMail, QT_TRANSLATE_NOOP("zn580", "Email 1"), 660),
    TEXT(cxemail2, kMail, QT_TRANSLATE_NOOP("zn580", "Email 2"), 660),
    TEXT(cxemail3, kMail, QT_TRANSLATE_NOOP("zn580", "Email 3"), 660),
    TEXT(cxemail_server, kMail, QT_TRANSLATE_NOOP("zn580", "Smtp Server"), 60),
    INT(cxemail_port, kMail, QT_TRANSLATE_NOOP("zn580", "Smtp Port"), 1, 65535, ""),
    TEXT(cxemail_senderemail, kMail, QT_TRANSLATE_NOOP("zn580", "Sender Email"), 60),
    TEXT(cxemail_sendername, kMail, QT_TRANSLATE_NOOP("zn580", "Sender Name"), 60),
    TEXT(cxemail_username, kMail, QT_TRANSLATE_NOOP("zn580", "Username"), 60),
    SECRET(cxemail_password, kMail, QT_TRANSLATE_NOOP("zn580", "Password"), 60),
    TEXT(cxEmailOtherSettings, kMail, QT_TRANSLATE_NOOP("zn580", "Diğer Ayarlar"), 60),

    LOOK(cxgsmalarm_durum, kGsm, QT_TRANSLATE_NOOP("zn580", "Durum"), ic_boolean),
    INT(cxgsmalarm_tekrar, kGsm, QT_TRANSLATE_NOOP("zn580", "Tekrar sayısı"), 0, 60000, ""),
    INT(cxgsmalarm_bekleme, kGsm, QT_TRANSLATE_NOOP("zn580", "Bekleme Süresi"), 1, 60000,
        QT_TRANSLATE_NOOP("zn580", "sn.")),
    INT(cxgsmalarm_senaryo, kGsm, QT_TRANSLATE_NOOP("zn580", "Senaryo"), 0, 128, ""),
    LOOK(cxgsmalarm_buzzer, kGsm, QT_TRANSLATE_NOOP("zn580", "Buzzer"), ic_boolean),

    LOOK(cxhataalarm_durum, kHata, QT_TRANSLATE_NOOP("zn580", "Durum"), ic_boolean),
    INT(cxhataalarm_tekrar, kHata, QT_TRANSLATE_NOOP("zn580", "Tekrar Sayısı"), 0, 60000, ""),
    INT(cxhataalarm_bekleme, kHata, QT_TRANSLATE_NOOP("zn580", "Bekleme Süresi"), 1, 60000,
        QT_TRANSLATE_NOOP("zn580", "sn.")),
    INT(cxhataalarm_senaryo, kHata, QT_TRANSLATE_NOOP("zn580", "Senaryo"), 0, 128, ""),
    LOOK(cxhataalarm_buzzer, kHata, QT_TRANSLATE_NOOP("zn580", "Buzzer"), ic_boolean),
    LOOK(cxhataalarm_arama, kHata, QT_TRANSLATE_NOOP("zn580", "Arama Yap"), Phone),
    LOOK(cxhataalarm_sms, kHata, QT_TRANSLATE_NOOP("zn580", "SMS Gönder"), Phone),
    LOOK(cxhataalarm_email, kHata, QT_TRANSLATE_NOOP("zn580", "Email Gönder"), ic_email),
};
// Catches a missing or surplus entry, but not two entries that have changed places; setting()
// would then return the wrong definition without any error.
static_assert(std::size(kSettings) == kSettingCount);

// Counted separately because the size of a std::array must be a constant before the array can be
// filled.
constexpr int kTenPhoneOnlyCount = int(std::count_if(std::begin(kSettings), std::end(kSettings),
                                                     [](const SettingDef& d) { return d.tenPhonesOnly; }));
// Filled by a lambda that runs at compile time. It tests the same flag as the count above, so n
// ends exactly at the array's size. With the present definitions the result is cxtel7 to cxtel10,
// in that order.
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
// The bounds are 1 and 0, the low one above the high one, so a plain range test against them would
// reject every number. type is a parameter because tinputs uses Int16 for its id and the other
// tables Int32.
#define ID(type, caption)                                                                                    \
    { L("id"), FieldType::type, caption, Kind::Integer, 1, 0, Lookup::None, kNoRef, false }
// Always Int32, which the widest limits used below, 65535 and 60000, need: they do not fit a
// signed 16-bit value.
#define F_INT(name, caption, lo, hi)                                                                         \
    { L(name), FieldType::Int32, caption, Kind::Integer, lo, hi, Lookup::None, kNoRef, false }
// Takes the storage type as a parameter because durum in tgalarm is Int16 while the other lookup
// fields are Int32.
#define F_LOOK(name, type, caption, list)                                                                    \
    { L(name), FieldType::type, caption, Kind::Lookup, 0, 0, Lookup::list, kNoRef, false }
// The value is a row id in another table. It has the same inverted bounds as ID, and it is the
// only field macro that names a table and sets the final flag.
#define F_REF(name, caption, table)                                                                          \
    { L(name), FieldType::Int32, caption, Kind::Integer, 1, 0, Lookup::None, Table::table, true }
// Both bounds are 0 although any real number may be meant, so they must not be read as a range of
// 0 to 0.
#define F_REAL(name, caption)                                                                                \
    { L(name), FieldType::Real, caption, Kind::Real, 0, 0, Lookup::None, kNoRef, false }
// No length is stored with the field; the zeros are placeholders for the numeric bounds.
#define F_TEXT(name, caption)                                                                                \
    { L(name), FieldType::Text16, caption, Kind::Text, 0, 0, Lookup::None, kNoRef, false }

// Positions are the field indexes used by the tinputs enumerators, and by the file keys and the
// parameter map through them. id comes first in every table, at index 0.
const FieldDef kInputs[] = {
    ID(Int16, QT_TRANSLATE_NOOP("zn580", "Giriş No")),
    F_TEXT("isim", QT_TRANSLATE_NOOP("zn580", "İsim")),
};

// tur and komut store item values of their lists, while adres and regno store the numbers as
// entered, with 254 and 65535 as upper limits.
const FieldDef kRegister[] = {
    ID(Int32, QT_TRANSLATE_NOOP("zn580", "No")),
    F_TEXT("isim", QT_TRANSLATE_NOOP("zn580", "İsim")),
    F_INT("adres", QT_TRANSLATE_NOOP("zn580", "Cihaz Adres"), 0, 254),
    F_INT("regno", QT_TRANSLATE_NOOP("zn580", "Register No"), 0, 65535),
    F_LOOK("tur", Int32, QT_TRANSLATE_NOOP("zn580", "Değer Türü"), ic_degertur),
    F_LOOK("komut", Int32, QT_TRANSLATE_NOOP("zn580", "Okuma Komutu"), ic_komut),
    F_REAL("carpan", QT_TRANSLATE_NOOP("zn580", "Çarpan")),
    F_REAL("offset", QT_TRANSLATE_NOOP("zn580", "Offset")),
};

// giris refers to a row of tinputs by its id. arama and sms name the placeholder list Phone, so
// the number of phones offered depends on the option passed to lookup().
const FieldDef kGAlarm[] = {
    ID(Int32, QT_TRANSLATE_NOOP("zn580", "No")),
    F_LOOK("durum", Int16, QT_TRANSLATE_NOOP("zn580", "Durum"), ic_girisalarmdurum),
    F_REF("giris", QT_TRANSLATE_NOOP("zn580", "Giriş"), tinputs),
    F_INT("tekrar", QT_TRANSLATE_NOOP("zn580", "Tekrar Sayı"), 0, 60000),
    F_INT("bekleme", QT_TRANSLATE_NOOP("zn580", "Bekleme Süre"), 0, 60000),
    F_INT("senaryo", QT_TRANSLATE_NOOP("zn580", "Senaryo"), 0, 128),
    F_LOOK("arama", Int32, QT_TRANSLATE_NOOP("zn580", "Arama"), Phone),
    F_LOOK("sms", Int32, QT_TRANSLATE_NOOP("zn580", "Sms"), Phone),
    F_LOOK("email", Int32, QT_TRANSLATE_NOOP("zn580", "Email"), ic_email),
    F_TEXT("metin", QT_TRANSLATE_NOOP("zn580", "Alarm Metni")),
    F_LOOK("buzzer", Int32, QT_TRANSLATE_NOOP("zn580", "Buzzer"), ic_boolean),
};

// The field's name is "register", while its enumerator is register_ because the plain word is
// reserved in C++. Each of the two thresholds has a boolean that belongs to it: bdurum with
// bdeger, kdurum with kdeger.
const FieldDef kMAlarm[] = {
    ID(Int32, QT_TRANSLATE_NOOP("zn580", "No")),
    F_REF("register", QT_TRANSLATE_NOOP("zn580", "Register"), tregister),
    F_LOOK("bdurum", Int32, QT_TRANSLATE_NOOP("zn580", "Büyüktür Alarm"), ic_boolean),
    F_REAL("bdeger", QT_TRANSLATE_NOOP("zn580", "B.Alarm Değer")),
    F_LOOK("kdurum", Int32, QT_TRANSLATE_NOOP("zn580", "Küçüktür Alarm"), ic_boolean),
    F_REAL("kdeger", QT_TRANSLATE_NOOP("zn580", "K.Alarm Değer")),
    F_INT("tekrar", QT_TRANSLATE_NOOP("zn580", "Tekrar Sayı"), 0, 60000),
    F_INT("bekleme", QT_TRANSLATE_NOOP("zn580", "Bekleme Süre"), 0, 60000),
    F_INT("senaryo", QT_TRANSLATE_NOOP("zn580", "Senaryo"), 0, 128),
    F_LOOK("arama", Int32, QT_TRANSLATE_NOOP("zn580", "Arama"), Phone),
    F_LOOK("sms", Int32, QT_TRANSLATE_NOOP("zn580", "Sms"), Phone),
    F_LOOK("email", Int32, QT_TRANSLATE_NOOP("zn580", "Email"), ic_email),
    F_TEXT("metin", QT_TRANSLATE_NOOP("zn580", "Alarm Metni")),
    F_LOOK("buzzer", Int32, QT_TRANSLATE_NOOP("zn580", "Buzzer"), ic_boolean),
};

// id is the fixed number of the row, whereas senaryo is an ordinary cell from 0 to 128. Several
// rows can carry the same senaryo value, since nothing in the definition demands that it be
// unique.
const FieldDef kSenaryo[] = {
    ID(Int32, QT_TRANSLATE_NOOP("zn580", "No")),
    F_INT("senaryo", QT_TRANSLATE_NOOP("zn580", "Senaryo ID"), 0, 128),
    F_INT("role", QT_TRANSLATE_NOOP("zn580", "Röle"), 1, 24),
    F_LOOK("islem", Int32, QT_TRANSLATE_NOOP("zn580", "İşlem"), ic_roleislem),
    F_INT("pulsesure", QT_TRANSLATE_NOOP("zn580", "Pulse Süre"), 1, 60000),
};

#undef ID
#undef F_INT
#undef F_LOOK
#undef F_REF
#undef F_REAL
#undef F_TEXT

// Each enum ends in Count, so a field added on one side only stops the build. A changed order is
// not noticed and would make an enumerator address the wrong cell.
static_assert(std::size(kInputs) == tinputs::Count);
static_assert(std::size(kRegister) == tregister::Count);
static_assert(std::size(kGAlarm) == tgalarm::Count);
static_assert(std::size(kMAlarm) == tmalarm::Count);
static_assert(std::size(kSenaryo) == tsenaryo::Count);

// Indexed by Table value in table(). The fourth member is the number of rows, which also fixes the
// parameter ranges: 24 inputs from 723 end at 746, and registers begin at 747. Adding an input row
// would therefore collide with the first register parameter unless the bases are moved too.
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
// Read against the fields of tregister: id and isim keep the default width, adres gets 69, regno
// 68, tur 124 and komut 137, and the two real fields keep the default.
constexpr int kRegisterWidths[] = {0, 0, 69, 68, 124, 137, 0, 0};
// tekrar, metin and buzzer keep the default width; a zero must stay in their places, or the later
// widths would shift to the wrong columns.
constexpr int kGAlarmWidths[] = {42, 92, 118, 0, 76, 97, 100, 100, 100, 0, 0};
constexpr int kMAlarmWidths[] = {45, 125, 86, 86, 90, 80, 0, 82, 70, 95, 109, 103, 117, 0};
constexpr int kSenaryoWidths[] = {42, 77, 73, 123, 74};
// One width per field is required, so a new field needs an entry here as well, even if it is only
// 0.
static_assert(std::size(kInputsWidths) == tinputs::Count);
static_assert(std::size(kRegisterWidths) == tregister::Count);
static_assert(std::size(kGAlarmWidths) == tgalarm::Count);
static_assert(std::size(kMAlarmWidths) == tmalarm::Count);
static_assert(std::size(kSenaryoWidths) == tsenaryo::Count);

// Table::Count marks a page without a table, and grid name and widths are empty. Code that takes
// the table from a page has to check its kind first, because table(Table::Count) would read past
// the end of kTables.
#define FORM(id, caption)                                                                                    \
    { Page::id, L(#id), caption, PageKind::Form, Table::Count, L(""), std::span<const int>() }
// table is pasted in as an enumerator of Table, while grid is given as a string. widths must be
// the array that belongs to the same table, which the compiler does not check.
#define GRID(id, caption, table, grid, widths)                                                               \
    { Page::id, L(#id), caption, PageKind::Grid, Table::table, L(grid), widths }

// The order serves two purposes, the window's sequence of pages and the index used by page(), so
// pages can be rearranged only together with the Page enum. Each grid page names its table and
// kTables names the page in return; both links have to be changed together.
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
// Only the number of pages is compared, not their order.
static_assert(std::size(kPages) == kPageCount);

#undef FORM
#undef GRID

} // namespace

std::span<const PageDef> pages() {
    return kPages;
}
// No range check: id must be one of the real pages.
const PageDef& page(Page id) {
    return kPages[static_cast<int>(id)];
}
// Follows the link stored in the table's definition, so tgalarm leads to tbGirisAlarm.
const PageDef& pageOf(Table t) {
    return page(table(t).page);
}
// Pages hold their caption as a plain source string, so it is translated here, without a
// disambiguation.
QString pageCaption(Page id) {
    return QCoreApplication::translate("zn580", page(id).caption);
}

std::span<const LookupDef> lookups() {
    return kLookups;
}
// Phone is resolved before the value is used as an index. tenPhones has no effect on any other
// list.
const LookupDef& lookup(Lookup id, bool tenPhones) {
    const int i = static_cast<int>(resolvePhone(id, tenPhones));
    // Stops a debug build on a value that has no list. Q_ASSERT is normally compiled out of
    // release builds, so callers still have to pass a field or setting that really uses a lookup.
    Q_ASSERT(i >= 0 && i < static_cast<int>(Lookup::Count));
    return kLookups[i];
}

// Only the placeholder Phone is replaced. An explicit ic_telefon stays the six-phone list even
// when the ten-phone option is on.
Lookup resolvePhone(Lookup id, bool tenPhones) {
    if (id != Lookup::Phone) return id;
    return tenPhones ? Lookup::ic_telefon_v2 : Lookup::ic_telefon;
}

// Compares stored values, not positions, and returns the first match. For Phone, value 8 finds
// "Telefon 7" with ten phones but nothing with six.
const LookupItem* findItem(Lookup id, int value, bool tenPhones) {
    for (const LookupItem& item : lookup(id, tenPhones).items)
        if (item.value == value) return &item;
    // A stored value may be absent from the list, so callers must test for null before using the
    // item.
    return nullptr;
}

std::span<const SettingDef> settings() {
    return kSettings;
}
// id is used as an index without a check, so a result of settingByName has to be compared with
// Setting::None before it is passed on.
const SettingDef& setting(Setting id) {
    return kSettings[static_cast<int>(id)];
}

// The settings come in page order, taken from the flags at compile time; a further setting with
// the flag appears here by itself.
std::span<const Setting> tenPhoneOnlySettings() {
    return kTenPhoneOnly;
}

// Compares the whole name, including upper and lower case: "cxtel1" matches, "CXTEL1" does not. An
// empty or unknown name gives Setting::None.
Setting settingByName(QLatin1StringView name) {
    for (const SettingDef& s : kSettings)
        if (s.name == name) return s.id;
    return Setting::None;
}

std::span<const TableDef> tables() {
    return kTables;
}
// Table::Count is not a valid argument, although scalar groups and form pages carry it.
const TableDef& table(Table id) {
    return kTables[static_cast<int>(id)];
}

// Searches the fields in order, ids included. "metin" gives 9 in tgalarm but 12 in tmalarm, so an
// index is valid only for the table it was looked up in.
int fieldIndex(Table t, QLatin1StringView name) {
    const auto fields = table(t).fields;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i);
    // No field has this name; the caller must check for -1 before indexing.
    return -1;
}

} // namespace zn
