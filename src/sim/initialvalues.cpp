/*
 * Builds the starting contents of the simulated unit as a map from parameter number to wire type,
 * text and access. The numbers and types come from transferGroups(), while the values come from a
 * fixed list for single settings and from formulas on the row id for table cells. The formulas
 * make the contents the same on every start, so a test can work out what to expect in a cell.
 */
#include "sim/initialvalues.h"

#include "config/values.h"

namespace zn::sim {
namespace {

using S = Setting;

struct ScalarValue {
    Setting setting;
    QLatin1StringView value;
};
// Shortens the list below. The views own no text, so they must be given string literals, which
// last as long as the program.
constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

// One value per setting; the reset value is noted where it helps to see they differ.
const ScalarValue kScalars[] = {
    {S::cxcihazisim, L("SIM-ZN580")}, // ZN580
    {S::cxcihazsifre, L("4711086")},  // 5830926
    {S::cxcihazsmslimit, L("250")},   // 0
    {S::cxcihazsmscevap, L("0")},     // 1
    {S::cxcihazapn, L("mgbs.sim")},   // internet
    {S::cxcihazapnuser, L("simuser")},
    {S::cxcihazapnsifre, L("simpass")},
    {S::cxcihazpulsesure, L("5")}, // 1
    {S::cxTumAlarmDurum, L("1")},  // 0
    {S::cxmodbus_baud, L("4")},    // 2 (9600); 4 is 19200
    {S::cxmodbus_parity, L("2")},
    {S::cxmodbus_stopbit, L("1")},
    {S::cxmodbus_period, L("10")}, // 2
    {S::cxmodbus_inputadres, L("17")},
    {S::cxmodbus_roleadres, L("18")},
    {S::cxtel1, L("+905321110001")},
    {S::cxtel2, L("+905321110002")},
    {S::cxtel3, L("+905321110003")},
    {S::cxtel4, L("+905321110004")},
    {S::cxtel5, L("+905321110005")},
    {S::cxtel6, L("+905321110006")},
    {S::cxtel7, L("+905321110007")},
    {S::cxtel8, L("+905321110008")},
    {S::cxtel9, L("+905321110009")},
    {S::cxtel10, L("+905321110010")},
    {S::cxemail1, L("alarm1@example.com")},
    {S::cxemail2, L("alarm2@example.com")},
    {S::cxemail3, L("servis@example.com")},
    {S::cxemail_server, L("smtp.example.com")},
    {S::cxemail_port, L("465")}, // 587
    {S::cxemail_senderemail, L("zn580@example.com")},
    {S::cxemail_sendername, L("SIM ZN580")},
    {S::cxemail_username, L("zn580user")},
    {S::cxemail_password, L("mailpass42")},
    {S::cxEmailOtherSettings, L("0,1,0x1F40,0")}, // 1,0,0xFFFF,1
    {S::cxgsmalarm_durum, L("1")},                // 0
    {S::cxgsmalarm_tekrar, L("3")},               // 600
    {S::cxgsmalarm_bekleme, L("90")},             // 1200
    {S::cxgsmalarm_senaryo, L("7")},              // 0
    {S::cxgsmalarm_buzzer, L("0")},               // 1
    {S::cxhataalarm_durum, L("1")},               // 0
    {S::cxhataalarm_tekrar, L("2")},              // 300
    {S::cxhataalarm_bekleme, L("45")},            // 600
    {S::cxhataalarm_senaryo, L("12")},            // 0
    {S::cxhataalarm_buzzer, L("0")},              // 1
    {S::cxhataalarm_arama, L("7")},               // 0; 7 is "Hepsi" in both phone lists
    {S::cxhataalarm_sms, L("3")},                 // 0
    {S::cxhataalarm_email, L("4")},               // 0
};
// Stops the build when a setting is added without a value here. It compares counts only, so each
// setting must be listed once.
static_assert(std::size(kScalars) == kSettingCount);

// The list is searched from the start and the first entry for a setting counts; a setting without
// an entry would get empty text.
QString scalarValue(Setting s) {
    for (const ScalarValue& v : kScalars)
        if (v.setting == s) return v.value;
    return {};
}

QString num(int n) {
    return QString::number(n);
}
// The decimal point is fixed as "." because this text goes on the wire.
QString real(double d) {
    return formatReal(d, u'.');
}

const char* const kInputNames[] = {"Kapi", "Pencere", "Duman", "Su baskini", "Hareket", "Cam kirilma"};
const char* const kRegisterNames[] = {"Sicaklik", "Nem", "Basinc", "Akim", "Gerilim", "Guc", "Debi"};

// A cell's value from the row's id. Lookup values stay within items every list carries (phones 1 to 7 are
// in both phone lists); references point at existing rows; none equals the reset value of its field.
QString cellValue(Table t, int field, int id) {
    // Row ids start at 1, which is why many formulas subtract 1 before taking a remainder. A new
    // field needs a case here, or its cells start out empty.
    switch (t) {
    case Table::tinputs:
        // This text has 19 characters, so a cut at 16 leaves "Depo arka kapisi" and loses the
        // number. Other rows repeat the six names: ids 1 and 7 give "Kapi 1" and "Kapi 7".
        if (id == 24) return QStringLiteral("Depo arka kapisi 24");
        return QStringLiteral("%1 %2").arg(QLatin1StringView(kInputNames[(id - 1) % 6])).arg(id);
    case Table::tgalarm:
        switch (field) {
        case tgalarm::durum:
            return num(id % 2 ? 2 : 1);
        case tgalarm::giris:
            return num(id % 23 + 2); // 2 to 24
        case tgalarm::tekrar:
            return num(2 + id % 3);
        case tgalarm::bekleme:
            return num(120 + id);
        case tgalarm::senaryo:
            return num(id);
        case tgalarm::arama:
            // Runs from 1 to 7 and starts again: id 7 gives 7, id 8 gives 1. The sms value below
            // is three steps ahead in the same cycle (id 1 gives 1 and 4), so the two differ in
            // every row and a mix-up of the columns shows.
            return num((id - 1) % 7 + 1);
        case tgalarm::sms:
            return num((id + 2) % 7 + 1);
        case tgalarm::email:
            return num((id - 1) % 4 + 1);
        case tgalarm::metin:
            return id == 40 ? QStringLiteral("Alarm giris 40 depo kapisi")
                            : QStringLiteral("Alarm giris %1").arg(id);
        case tgalarm::buzzer:
            return num(1);
        }
        break;
    case Table::tmalarm:
        switch (field) {
        case tmalarm::register_:
            return num(id % 7 + 2); // 2 to 8
        case tmalarm::bdurum:
            return num(1);
        case tmalarm::bdeger:
            // Rises by 0.25 per row: 75.25 for id 1, 80 for id 20. The lower limit below stays
            // negative through id 20, so the two limits of a row cannot be confused.
            return real(75 + id * 0.25);
        case tmalarm::kdurum:
            return num(1);
        case tmalarm::kdeger:
            return real(-10.5 + id * 0.5); // -10 to -0.5
        case tmalarm::tekrar:
            return num(1 + id % 3);
        case tmalarm::bekleme:
            return num(300 + id);
        case tmalarm::senaryo:
            // Continues after the input alarms, whose scenario equals their id: with 40 of those,
            // the first Modbus alarm gets 41.
            return num(40 + id);
        case tmalarm::arama:
            return num(id % 7 + 1);
        case tmalarm::sms:
            return num((id + 3) % 7 + 1);
        case tmalarm::email:
            return num(id % 4 + 1);
        case tmalarm::metin:
            return id == 20 ? QStringLiteral("Reg alarm 20 tank seviyesi")
                            : QStringLiteral("Reg alarm %1").arg(id);
        case tmalarm::buzzer:
            return num(1);
        }
        break;
    case Table::tregister:
        switch (field) {
        case tregister::isim:
            // Tested before the name list, which has seven entries and would start again at
            // "Sicaklik" for id 8.
            if (id == 8) return QStringLiteral("Tank seviye sensoru 8");
            return QStringLiteral("%1 %2").arg(QLatin1StringView(kRegisterNames[(id - 1) % 7])).arg(id);
        case tregister::adres:
            return num(id);
        case tregister::regno:
            return num(100 + id);
        case tregister::tur:
            return num((id - 1) % 7 + 1);
        case tregister::komut:
            return num(1);
        case tregister::carpan:
            return real(0.1 * id);
        case tregister::offset:
            // The half keeps the offset from ever being zero: id 2 gives -0.5, id 3 gives 0.5.
            return real(id - 2.5);
        }
        break;
    case Table::tsenaryo:
        switch (field) {
        case tsenaryo::senaryo:
            // Integer division puts four rows in each scenario: ids 1 to 4 give 1, id 5 gives 2.
            return num((id - 1) / 4 + 1);
        case tsenaryo::role:
            // Stays within 2 to 24: id 23 gives 24 and id 24 starts again at 2.
            return num((id - 1) % 23 + 2);
        case tsenaryo::islem:
            return num((id - 1) % 3 + 1);
        case tsenaryo::pulsesure:
            return num(2 + id % 10);
        }
        break;
    // Listed so that the switch names this enumerator too and needs no default, which lets a
    // compiler warn about a table added later.
    case Table::Count:
        break;
    }
    return {};
}

} // namespace

QMap<int, SimParameter> initialParameters() {
    QMap<int, SimParameter> map;
    for (const TransferGroup& g : transferGroups()) {
        // Number and type are taken from the same groups the tool transfers by, so a change to the
        // parameter map reaches the simulator without an edit here.
        for (const ScalarParam& p : g.scalars)
            map.insert(p.number, {p.type, scalarValue(p.setting)});
        // Single settings are already in the map at this point; a group without a table has
        // nothing more to add.
        if (!g.isTable()) continue;
        for (int id = 1; id <= table(g.table).rows; ++id)
            for (const FieldParam& f : g.fields)
                map.insert(g.parameter(id, f), {f.type, cellValue(g.table, f.field, id)});
    }
    // The last two flags are readable and writable. These two parameters are inserted after the
    // groups, and insert() replaces an existing entry, so these definitions win if a group should
    // use the same number.
    map.insert(kInfoParameter, {WireType::Text, kFirmwareInfo, true, false});
    map.insert(kEepromStoreParameter, {WireType::Integer, QStringLiteral("0"), false, true});
    return map;
}

} // namespace zn::sim
