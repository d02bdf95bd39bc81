/*
 * Assigns the unit's parameter numbers to settings and table cells and arranges them in eleven
 * transfer groups. The constant arrays hold the numbers; TransferMap combines them with facts from
 * the settings' definitions on the first call and is shared from then on. Scalar groups list each
 * number outright, while table groups compute it from a base, a stride per row and an offset per
 * field. The ranges of several groups lie directly next to each other, so a changed base, stride
 * or row count can make two cells share a number.
 */
#include "config/parammap.h"

#include <QList>
#include <array>

namespace zn {
namespace {

using S = Setting;
constexpr WireType T = WireType::Text, I = WireType::Integer, R = WireType::Real;

// A setting's number and wire type; what else the transfer needs to know of it is on its definition.
struct Entry {
    int number;
    WireType type;
    Setting setting;
};

// Seven numbers run from 822 to 828, but the last two settings use 18 and 10, so no number can be
// derived from an entry's position.
constexpr Entry kDevice[] = {
    {822, T, S::cxcihazisim},     {823, T, S::cxcihazsifre},    {824, I, S::cxcihazsmslimit},
    {825, I, S::cxcihazsmscevap}, {826, T, S::cxcihazapn},      {827, T, S::cxcihazapnuser},
    {828, T, S::cxcihazapnsifre}, {18, I, S::cxcihazpulsesure}, {10, I, S::cxTumAlarmDurum},
};

constexpr Entry kModbus[] = {
    {803, I, S::cxmodbus_baud},   {804, I, S::cxmodbus_parity},     {805, I, S::cxmodbus_stopbit},
    {806, I, S::cxmodbus_period}, {807, I, S::cxmodbus_inputadres}, {808, I, S::cxmodbus_roleadres},
};

// The numbers jump from 1346 to 1357 because 1347 to 1356 belong to kEmail.
constexpr Entry kPhones[] = {
    {1341, T, S::cxtel1}, {1342, T, S::cxtel2},  {1343, T, S::cxtel3}, {1344, T, S::cxtel4},
    {1345, T, S::cxtel5}, {1346, T, S::cxtel6},  {1357, T, S::cxtel7}, {1358, T, S::cxtel8},
    {1359, T, S::cxtel9}, {1360, T, S::cxtel10},
};

// Entries stand in transfer order, not in numeric order: 1352 follows 1356. Sorting them would
// change the sequence sent to the unit.
constexpr Entry kEmail[] = {
    {1347, T, S::cxemail1},
    {1348, T, S::cxemail2},
    {1349, T, S::cxemail3},
    {1353, T, S::cxemail_server},
    {1354, I, S::cxemail_port},
    {1355, T, S::cxEmailOtherSettings},
    {1356, T, S::cxemail_senderemail},
    {1352, T, S::cxemail_sendername},
    {1350, T, S::cxemail_username},
    {1351, T, S::cxemail_password},
};

constexpr Entry kGsmAlarm[] = {
    {817, I, S::cxgsmalarm_durum},   {818, I, S::cxgsmalarm_tekrar}, {819, I, S::cxgsmalarm_bekleme},
    {820, I, S::cxgsmalarm_senaryo}, {821, I, S::cxgsmalarm_buzzer},
};

constexpr Entry kHataAlarm[] = {
    {809, I, S::cxhataalarm_durum},   {810, I, S::cxhataalarm_tekrar}, {811, I, S::cxhataalarm_bekleme},
    {812, I, S::cxhataalarm_senaryo}, {816, I, S::cxhataalarm_buzzer}, {813, I, S::cxhataalarm_arama},
    {814, I, S::cxhataalarm_sms},     {815, I, S::cxhataalarm_email},
};

// Row 1 is parameter 723 and row 24 is 723 + 23 = 746, just below the first register parameter.
constexpr FieldParam kInputs[] = {{0, tinputs::isim, T}};

// Offsets count from the row's first parameter. The metin cell of row 3 is 23 + 10 * 2 + 8 = 51.
constexpr FieldParam kGAlarm[] = {
    {0, tgalarm::durum, I},   {1, tgalarm::giris, I},  {2, tgalarm::tekrar, I}, {3, tgalarm::bekleme, I},
    {4, tgalarm::senaryo, I}, {5, tgalarm::arama, I},  {6, tgalarm::sms, I},    {7, tgalarm::email, I},
    {8, tgalarm::metin, T},   {9, tgalarm::buzzer, I},
};

// Thirteen offsets fill the stride of 13 without a gap, so a further field needs a larger stride,
// which moves the numbers of every row after the first.
constexpr FieldParam kMAlarm[] = {
    {0, tmalarm::register_, I}, {1, tmalarm::bdurum, I}, {2, tmalarm::bdeger, R},  {3, tmalarm::kdurum, I},
    {4, tmalarm::kdeger, R},    {5, tmalarm::tekrar, I}, {6, tmalarm::bekleme, I}, {7, tmalarm::senaryo, I},
    {8, tmalarm::arama, I},     {9, tmalarm::sms, I},    {10, tmalarm::email, I},  {11, tmalarm::metin, T},
    {12, tmalarm::buzzer, I},
};

// The last cell, offset of row 8, is 747 + 7 * 7 + 6 = 802; 803 is already the baud setting.
constexpr FieldParam kRegister[] = {
    {0, tregister::isim, T},  {1, tregister::adres, I},  {2, tregister::regno, I},  {3, tregister::tur, I},
    {4, tregister::komut, I}, {5, tregister::carpan, R}, {6, tregister::offset, R},
};

// Row 128 ends at 829 + 4 * 127 + 3 = 1340, directly before the first phone at 1341.
constexpr FieldParam kSenaryo[] = {
    {0, tsenaryo::senaryo, I}, {1, tsenaryo::role, I}, {2, tsenaryo::islem, I}, {3, tsenaryo::pulsesure, I}};

// Table::Count stands for "no table". p must not be empty, because isTable() recognises a table
// group by its empty scalars.
constexpr TransferGroup scalar(Text read, Text write, int step, std::span<const ScalarParam> p) {
    return {read, write, step, p, Table::Count, 0, 0, {}};
}
// Leaves scalars empty, which is what makes isTable() true.
constexpr TransferGroup rows(Text read, Text write, int step, Table t, int base, int stride,
                             std::span<const FieldParam> f) {
    return {read, write, step, {}, t, base, stride, f};
}

// Copies each entry and adds the ten-phone flag from the setting's definition, so that fact is
// kept in one place only. N comes from the array, so the result has exactly one element per entry.
template <size_t N> std::array<ScalarParam, N> scalarParams(const Entry (&entries)[N]) {
    std::array<ScalarParam, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = {entries[i].number, entries[i].type, entries[i].setting, tenPhonesOnly(entries[i].setting)};
    return out;
}

// Built on first use, from the entries above and the settings' definitions.
struct TransferMap {
    // These arrays must stay declared before groups: members are initialised in declaration order,
    // and groups takes spans over them. A copy of the struct would still point into the original's
    // arrays.
    const std::array<ScalarParam, std::size(kDevice)> device = scalarParams(kDevice);
    const std::array<ScalarParam, std::size(kModbus)> modbus = scalarParams(kModbus);
    const std::array<ScalarParam, std::size(kPhones)> phones = scalarParams(kPhones);
    const std::array<ScalarParam, std::size(kEmail)> email = scalarParams(kEmail);
    const std::array<ScalarParam, std::size(kGsmAlarm)> gsmAlarm = scalarParams(kGsmAlarm);
    const std::array<ScalarParam, std::size(kHataAlarm)> hataAlarm = scalarParams(kHataAlarm);
    // The step is set by hand and need not equal the number of entries: the device group adds 8
    // for nine settings. In the table groups it equals the stride.
    const TransferGroup groups[11] = {
        scalar(QT_TRANSLATE_NOOP("zn580", "Cihaz ayarları okunuyor"),
               QT_TRANSLATE_NOOP("zn580", "Cihaz ayarları yazılıyor"), 8, device),
        scalar(QT_TRANSLATE_NOOP("zn580", "Modbus ayarları okunuyor"),
               QT_TRANSLATE_NOOP("zn580", "Modbus ayarları yazılıyor"), 6, modbus),
        scalar(QT_TRANSLATE_NOOP("zn580", "Telefon ayarları okunuyor"),
               QT_TRANSLATE_NOOP("zn580", "Telefon ayarları yazılıyor"), 6, phones),
        scalar(QT_TRANSLATE_NOOP("zn580", "Email Ayarları okunuyor."),
               QT_TRANSLATE_NOOP("zn580", "Email Ayarları yazılıyor."), 10, email),
        scalar(QT_TRANSLATE_NOOP("zn580", "GSM Alarm okunuyor"),
               QT_TRANSLATE_NOOP("zn580", "GSM Alarm yazılıyor"), 5, gsmAlarm),
        scalar(QT_TRANSLATE_NOOP("zn580", "Modbus Hata Alarm Okunuyor"),
               QT_TRANSLATE_NOOP("zn580", "Modbus Hata Alarm Yazılıyor"), 8, hataAlarm),
        rows(QT_TRANSLATE_NOOP("zn580", "Giriş isimleri okunuyor"),
             QT_TRANSLATE_NOOP("zn580", "Giriş isimleri yazılıyor"), 1, Table::tinputs, 723, 1, kInputs),
        rows(QT_TRANSLATE_NOOP("zn580", "Giriş alarmları okunuyor"),
             QT_TRANSLATE_NOOP("zn580", "Giriş alarmları yazılıyor"), 10, Table::tgalarm, 23, 10, kGAlarm),
        rows(QT_TRANSLATE_NOOP("zn580", "Modbus Alarmları Okunuyor"),
             QT_TRANSLATE_NOOP("zn580", "Modbus Alarmları yazılıyor"), 13, Table::tmalarm, 423, 13, kMAlarm),
        rows(QT_TRANSLATE_NOOP("zn580", "Modbus Register bilgileri okunuyor"),
             QT_TRANSLATE_NOOP("zn580", "Modbus Register bilgileri yazılıyor"), 7, Table::tregister, 747, 7,
             kRegister),
        rows(QT_TRANSLATE_NOOP("zn580", "Senaryolar okunuyor"),
             QT_TRANSLATE_NOOP("zn580", "Senaryolar yazılıyor"), 4, Table::tsenaryo, 829, 4, kSenaryo),
    };
};

// The local static is built in place, once, even if several threads make the first call together.
const TransferMap& transferMap() {
    static const TransferMap map;
    return map;
}

} // namespace

std::span<const TransferGroup> transferGroups() {
    return transferMap().groups;
}

// Builds the list on the first call and searches it afterwards. The settings marked secret in
// their definitions give 823, 828 and 1351.
bool isPasswordParameter(int parameter) {
    static const QList<int> passwords = [] {
        QList<int> out;
        // Table groups add nothing here because their scalars are empty, so a table cell is never
        // reported as a password.
        for (const TransferGroup& g : transferGroups())
            for (const ScalarParam& p : g.scalars)
                if (isSecret(p.setting)) out.append(p.number);
        return out;
    }();
    return passwords.contains(parameter);
}

} // namespace zn
