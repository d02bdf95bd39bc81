/*
 * Maps each word of the configuration file to a setting or a table cell, together with the form of
 * its value and the default that stands in for it. The key arrays are grouped into kScalarSections
 * and kTableSections, which the two accessors hand out as spans. Array order is file order, so
 * moving an entry changes the layout of the file. defaultText turns a key's stored default into
 * the final string, adding the row's id or the configured password where a fixed literal is not
 * enough.
 */
#include "config/filekeys.h"

namespace zn {
namespace {

using S = Setting;
constexpr auto L = [](const char* s) { return QLatin1StringView(s); };
// The view does not own its text, so the argument has to outlive the arrays, as a u"" literal
// does.
constexpr FileDefault lit(QStringView t) {
    return {FileDefault::Literal, t};
}
// A wanted space must be part of the prefix: u"Giriş " gives "Giriş 3" for row 3, while
// u"Register" gives "Register3".
constexpr FileDefault withId(QStringView t) {
    return {FileDefault::LiteralThenId, t};
}
// Carries no text because the password is known only at run time; defaultText takes it from its
// argument.
constexpr FileDefault kPassword{FileDefault::DevicePassword, {}};
constexpr FileForm Txt = FileForm::Text, Whole = FileForm::Whole, Look = FileForm::Lookup,
                   Real = FileForm::Real;

constexpr ScalarKey kCihaz[] = {
    {L("isim"), S::cxcihazisim, Txt, lit(u"Cihazim")},
    {L("sifre"), S::cxcihazsifre, FileForm::Code7, kPassword},
    {L("smslimit"), S::cxcihazsmslimit, Whole, lit(u"0")},
    {L("smscevap"), S::cxcihazsmscevap, Look, lit(u"1")},
    {L("apn"), S::cxcihazapn, Txt, lit(u"")},
    {L("apnuser"), S::cxcihazapnuser, Txt, lit(u"")},
    {L("apnsifre"), S::cxcihazapnsifre, Txt, lit(u"")},
    {L("pulsesure"), S::cxcihazpulsesure, Whole, lit(u"1")},
    {L("tumalarmdurum"), S::cxTumAlarmDurum, Look, lit(u"0")},
};

// A Lookup default is a number in text form, not the caption of the list item.
constexpr ScalarKey kModbus[] = {
    {L("baud"), S::cxmodbus_baud, Look, lit(u"6")},
    {L("parity"), S::cxmodbus_parity, Look, lit(u"0")},
    {L("stopbit"), S::cxmodbus_stopbit, Look, lit(u"0")},
    {L("period"), S::cxmodbus_period, Whole, lit(u"1")},
    {L("inputadres"), S::cxmodbus_inputadres, Whole, lit(u"0")},
    {L("roleadres"), S::cxmodbus_roleadres, Whole, lit(u"0")},
};

constexpr ScalarKey kTelefon[] = {
    {L("tel1"), S::cxtel1, Txt, lit(u"")}, {L("tel2"), S::cxtel2, Txt, lit(u"")},
    {L("tel3"), S::cxtel3, Txt, lit(u"")}, {L("tel4"), S::cxtel4, Txt, lit(u"")},
    {L("tel5"), S::cxtel5, Txt, lit(u"")}, {L("tel6"), S::cxtel6, Txt, lit(u"")},
    {L("tel7"), S::cxtel7, Txt, lit(u"")}, {L("tel8"), S::cxtel8, Txt, lit(u"")},
    {L("tel9"), S::cxtel9, Txt, lit(u"")}, {L("tel10"), S::cxtel10, Txt, lit(u"")},
};

// "othersettings" follows "port" here, although the setting comes last on its page in kSettings.
// Keys are bound by Setting value, so the two orders are independent.
constexpr ScalarKey kEmail[] = {
    {L("email1"), S::cxemail1, Txt, lit(u"")},
    {L("email2"), S::cxemail2, Txt, lit(u"")},
    {L("email3"), S::cxemail3, Txt, lit(u"")},
    {L("server"), S::cxemail_server, Txt, lit(u"")},
    {L("port"), S::cxemail_port, Whole, lit(u"0")},
    {L("othersettings"), S::cxEmailOtherSettings, Txt, lit(u"1,0,0xFFFF,1")},
    {L("senderemail"), S::cxemail_senderemail, Txt, lit(u"")},
    {L("sendername"), S::cxemail_sendername, Txt, lit(u"")},
    {L("username"), S::cxemail_username, Txt, lit(u"")},
    {L("password"), S::cxemail_password, Txt, lit(u"")},
};

constexpr ScalarKey kGsmAlarm[] = {
    {L("durum"), S::cxgsmalarm_durum, Look, lit(u"0")},
    {L("tekrar"), S::cxgsmalarm_tekrar, Whole, lit(u"1")},
    {L("bekleme"), S::cxgsmalarm_bekleme, Whole, lit(u"1")},
    {L("senaryo"), S::cxgsmalarm_senaryo, Whole, lit(u"0")},
    {L("buzzer"), S::cxgsmalarm_buzzer, Look, lit(u"0")},
};

// The first five words also occur in kGsmAlarm; only the section name tells the two sets apart.
constexpr ScalarKey kHataAlarm[] = {
    {L("durum"), S::cxhataalarm_durum, Look, lit(u"0")},
    {L("tekrar"), S::cxhataalarm_tekrar, Whole, lit(u"1")},
    {L("bekleme"), S::cxhataalarm_bekleme, Whole, lit(u"1")},
    {L("senaryo"), S::cxhataalarm_senaryo, Whole, lit(u"0")},
    {L("buzzer"), S::cxhataalarm_buzzer, Look, lit(u"0")},
    {L("arama"), S::cxhataalarm_arama, Look, lit(u"0")},
    {L("sms"), S::cxhataalarm_sms, Look, lit(u"0")},
    {L("email"), S::cxhataalarm_email, Look, lit(u"0")},
};

const ScalarSection kScalarSections[] = {
    {L("cihaz"), kCihaz}, {L("modbus"), kModbus},     {L("telefon"), kTelefon},
    {L("email"), kEmail}, {L("gsmalarm"), kGsmAlarm}, {L("hataalarm"), kHataAlarm},
};

// With the row's id appended, the 24 rows of tinputs give the keys isim1 to isim24.
constexpr TableKey kGiris[] = {{L("isim"), tinputs::isim, Txt, withId(u"Giriş ")}};

// The id field has no entry, since the id is already part of every key. Ten words for 40 rows make
// 400 keys.
constexpr TableKey kGirisAlarm[] = {
    {L("durum"), tgalarm::durum, Look, lit(u"0")},
    {L("giris"), tgalarm::giris, Whole, lit(u"1")},
    {L("tekrar"), tgalarm::tekrar, Whole, lit(u"1")},
    {L("bekleme"), tgalarm::bekleme, Whole, lit(u"1")},
    {L("senaryo"), tgalarm::senaryo, Whole, lit(u"0")},
    {L("arama"), tgalarm::arama, Look, lit(u"0")},
    {L("sms"), tgalarm::sms, Look, lit(u"0")},
    {L("email"), tgalarm::email, Look, lit(u"0")},
    {L("metin"), tgalarm::metin, Txt, withId(u"Giriş Alarm")},
    {L("buzzer"), tgalarm::buzzer, Look, lit(u"0")},
};

// The enumerator ends in an underscore because register is a reserved word in C++; the word in the
// file has none.
constexpr TableKey kModbusAlarm[] = {
    {L("register"), tmalarm::register_, Whole, lit(u"0")},
    {L("bdurum"), tmalarm::bdurum, Look, lit(u"0")},
    {L("bdeger"), tmalarm::bdeger, Real, lit(u"0")},
    {L("kdurum"), tmalarm::kdurum, Look, lit(u"0")},
    {L("kdeger"), tmalarm::kdeger, Real, lit(u"0")},
    {L("tekrar"), tmalarm::tekrar, Whole, lit(u"1")},
    {L("bekleme"), tmalarm::bekleme, Whole, lit(u"1")},
    {L("senaryo"), tmalarm::senaryo, Whole, lit(u"0")},
    {L("arama"), tmalarm::arama, Look, lit(u"0")},
    {L("sms"), tmalarm::sms, Look, lit(u"0")},
    {L("email"), tmalarm::email, Look, lit(u"0")},
    {L("metin"), tmalarm::metin, Txt, withId(u"Alarm ")},
    {L("buzzer"), tmalarm::buzzer, Look, lit(u"0")},
};

constexpr TableKey kRegister[] = {
    {L("isim"), tregister::isim, Txt, withId(u"Register")}, {L("adres"), tregister::adres, Whole, lit(u"0")},
    {L("regno"), tregister::regno, Whole, lit(u"0")},       {L("tur"), tregister::tur, Look, lit(u"0")},
    {L("komut"), tregister::komut, Look, lit(u"0")},        {L("carpan"), tregister::carpan, Real, lit(u"0")},
    {L("offset"), tregister::offset, Real, lit(u"0")},
};

// The number in a key is the row's id, not a scenario number: "senaryo5" is the senaryo cell of
// row 5, whatever value it holds.
constexpr TableKey kSenaryo[] = {
    {L("senaryo"), tsenaryo::senaryo, Whole, lit(u"0")},
    {L("role"), tsenaryo::role, Whole, lit(u"1")},
    {L("islem"), tsenaryo::islem, Look, lit(u"0")},
    {L("pulsesure"), tsenaryo::pulsesure, Whole, lit(u"1")},
};

// A Table value is no index into this array: register stands fourth here but second in kTables.
const TableSection kTableSections[] = {
    {L("giris"), Table::tinputs, kGiris},
    {L("girisalarm"), Table::tgalarm, kGirisAlarm},
    {L("modbusalarm"), Table::tmalarm, kModbusAlarm},
    {L("register"), Table::tregister, kRegister},
    {L("senaryo"), Table::tsenaryo, kSenaryo},
};

} // namespace

// The span points at a static array, so callers may keep it.
std::span<const ScalarSection> scalarSections() {
    return kScalarSections;
}
std::span<const TableSection> tableSections() {
    return kTableSections;
}

// rowId matters only for LiteralThenId and password only for DevicePassword; the other kinds
// ignore them.
QString defaultText(const FileDefault& d, int rowId, const QString& password) {
    switch (d.kind) {
    case FileDefault::Literal:
        return d.text.toString();
    case FileDefault::LiteralThenId:
        return d.text.toString() + QString::number(rowId);
    case FileDefault::DevicePassword:
        return password;
    }
    // Reached only if kind holds none of its enumerators. The switch has no default label, which
    // lets a compiler warn when a new kind is not handled.
    return {};
}

} // namespace zn
