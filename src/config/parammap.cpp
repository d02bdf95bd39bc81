#include "config/parammap.h"

namespace zn {
namespace {

using S = Setting;
constexpr WireType T = WireType::Text, I = WireType::Integer, R = WireType::Real;

constexpr ScalarParam kDevice[] = {
    {822, T, S::cxcihazisim, false},     {823, T, S::cxcihazsifre, false},
    {824, I, S::cxcihazsmslimit, false}, {825, I, S::cxcihazsmscevap, false},
    {826, T, S::cxcihazapn, false},      {827, T, S::cxcihazapnuser, false},
    {828, T, S::cxcihazapnsifre, false}, {18, I, S::cxcihazpulsesure, false},
    {10, I, S::cxTumAlarmDurum, false},
};

constexpr ScalarParam kModbus[] = {
    {803, I, S::cxmodbus_baud, false},       {804, I, S::cxmodbus_parity, false},
    {805, I, S::cxmodbus_stopbit, false},    {806, I, S::cxmodbus_period, false},
    {807, I, S::cxmodbus_inputadres, false}, {808, I, S::cxmodbus_roleadres, false},
};

constexpr ScalarParam kPhones[] = {
    {1341, T, S::cxtel1, false}, {1342, T, S::cxtel2, false}, {1343, T, S::cxtel3, false},
    {1344, T, S::cxtel4, false}, {1345, T, S::cxtel5, false}, {1346, T, S::cxtel6, false},
    {1357, T, S::cxtel7, true},  {1358, T, S::cxtel8, true},  {1359, T, S::cxtel9, true},
    {1360, T, S::cxtel10, true},
};

constexpr ScalarParam kEmail[] = {
    {1347, T, S::cxemail1, false},
    {1348, T, S::cxemail2, false},
    {1349, T, S::cxemail3, false},
    {1353, T, S::cxemail_server, false},
    {1354, I, S::cxemail_port, false},
    {1355, T, S::cxEmailOtherSettings, false},
    {1356, T, S::cxemail_senderemail, false},
    {1352, T, S::cxemail_sendername, false},
    {1350, T, S::cxemail_username, false},
    {1351, T, S::cxemail_password, false},
};

constexpr ScalarParam kGsmAlarm[] = {
    {817, I, S::cxgsmalarm_durum, false},   {818, I, S::cxgsmalarm_tekrar, false},
    {819, I, S::cxgsmalarm_bekleme, false}, {820, I, S::cxgsmalarm_senaryo, false},
    {821, I, S::cxgsmalarm_buzzer, false},
};

constexpr ScalarParam kHataAlarm[] = {
    {809, I, S::cxhataalarm_durum, false},   {810, I, S::cxhataalarm_tekrar, false},
    {811, I, S::cxhataalarm_bekleme, false}, {812, I, S::cxhataalarm_senaryo, false},
    {816, I, S::cxhataalarm_buzzer, false},  {813, I, S::cxhataalarm_arama, false},
    {814, I, S::cxhataalarm_sms, false},     {815, I, S::cxhataalarm_email, false},
};

constexpr FieldParam kInputs[] = {{0, tinputs::isim, T}};

constexpr FieldParam kGAlarm[] = {
    {0, tgalarm::durum, I},   {1, tgalarm::giris, I},  {2, tgalarm::tekrar, I}, {3, tgalarm::bekleme, I},
    {4, tgalarm::senaryo, I}, {5, tgalarm::arama, I},  {6, tgalarm::sms, I},    {7, tgalarm::email, I},
    {8, tgalarm::metin, T},   {9, tgalarm::buzzer, I},
};

constexpr FieldParam kMAlarm[] = {
    {0, tmalarm::register_, I}, {1, tmalarm::bdurum, I}, {2, tmalarm::bdeger, R},  {3, tmalarm::kdurum, I},
    {4, tmalarm::kdeger, R},    {5, tmalarm::tekrar, I}, {6, tmalarm::bekleme, I}, {7, tmalarm::senaryo, I},
    {8, tmalarm::arama, I},     {9, tmalarm::sms, I},    {10, tmalarm::email, I},  {11, tmalarm::metin, T},
    {12, tmalarm::buzzer, I},
};

constexpr FieldParam kRegister[] = {
    {0, tregister::isim, T},  {1, tregister::adres, I},  {2, tregister::regno, I},  {3, tregister::tur, I},
    {4, tregister::komut, I}, {5, tregister::carpan, R}, {6, tregister::offset, R},
};

constexpr FieldParam kSenaryo[] = {
    {0, tsenaryo::senaryo, I}, {1, tsenaryo::role, I}, {2, tsenaryo::islem, I}, {3, tsenaryo::pulsesure, I}};

constexpr TransferGroup scalar(QStringView read, QStringView write, int step,
                               std::span<const ScalarParam> p) {
    return {read, write, step, p, Table::Count, 0, 0, {}};
}
constexpr TransferGroup rows(QStringView read, QStringView write, int step, Table t, int base, int stride,
                             std::span<const FieldParam> f) {
    return {read, write, step, {}, t, base, stride, f};
}

const TransferGroup kGroups[] = {
    scalar(u"Cihaz ayarları okunuyor", u"Cihaz ayarları yazılıyor", 8, kDevice),
    scalar(u"Modbus ayarları okunuyor", u"Modbus ayarları yazılıyor", 6, kModbus),
    scalar(u"Telefon ayarları okunuyor", u"Telefon ayarları yazılıyor", 6, kPhones),
    scalar(u"Email Ayarları okunuyor.", u"Email Ayarları yazılıyor.", 10, kEmail),
    scalar(u"GSM Alarm okunuyor", u"GSM Alarm yazılıyor", 5, kGsmAlarm),
    scalar(u"Modbus Hata Alarm Okunuyor", u"Modbus Hata Alarm Yazılıyor", 8, kHataAlarm),
    rows(u"Giriş isimleri okunuyor", u"Giriş isimleri yazılıyor", 1, Table::tinputs, 723, 1, kInputs),
    rows(u"Giriş alarmları okunuyor", u"Giriş alarmları yazılıyor", 10, Table::tgalarm, 23, 10, kGAlarm),
    rows(u"Modbus Alarmları Okunuyor", u"Modbus Alarmları yazılıyor", 13, Table::tmalarm, 423, 13, kMAlarm),
    rows(u"Modbus Register bilgileri okunuyor", u"Modbus Register bilgileri yazılıyor", 7, Table::tregister,
         747, 7, kRegister),
    rows(u"Senaryolar okunuyor", u"Senaryolar yazılıyor", 4, Table::tsenaryo, 829, 4, kSenaryo),
};

} // namespace

std::span<const TransferGroup> transferGroups() {
    return kGroups;
}

} // namespace zn
