/*
 * Fills a configuration with the values of a new one. The defaults stand in constant arrays, one
 * for the settings and one for each table, and Yeni walks through them and stores each through
 * Configuration's setters. A changed default is therefore a change to an array, not to the code.
 */
#include "config/defaults.h"

namespace zn {
namespace {

struct ScalarDefault {
    Setting setting;
    int number;
    // Points into a string literal, which lasts as long as the program.
    QStringView text;
    // Tells which of number and text counts. It cannot be read off the text, because an empty text
    // is itself a default for many settings.
    bool isText;
};
constexpr ScalarDefault num(Setting s, int n) {
    return {s, n, {}, false};
}
constexpr ScalarDefault txt(Setting s, QStringView t) {
    return {s, 0, t, true};
}

using S = Setting;

// In the order they are set; the password is set apart, from the configured value.
constexpr ScalarDefault kScalarDefaults[] = {
    txt(S::cxcihazisim, u"ZN580"),
    num(S::cxcihazsmslimit, 0),
    num(S::cxcihazsmscevap, 1),
    txt(S::cxcihazapn, u"internet"),
    txt(S::cxcihazapnuser, u""),
    txt(S::cxcihazapnsifre, u""),
    num(S::cxcihazpulsesure, 1),
    num(S::cxTumAlarmDurum, 0),
    num(S::cxmodbus_baud, 2),
    num(S::cxmodbus_parity, 0),
    num(S::cxmodbus_stopbit, 0),
    num(S::cxmodbus_period, 2),
    num(S::cxmodbus_inputadres, 0),
    num(S::cxmodbus_roleadres, 0),
    txt(S::cxtel1, u""),
    txt(S::cxtel2, u""),
    txt(S::cxtel3, u""),
    txt(S::cxtel4, u""),
    txt(S::cxtel5, u""),
    txt(S::cxtel6, u""),
    txt(S::cxtel7, u""),
    txt(S::cxtel8, u""),
    txt(S::cxtel9, u""),
    txt(S::cxtel10, u""),
    txt(S::cxemail1, u""),
    txt(S::cxemail2, u""),
    txt(S::cxemail3, u""),
    txt(S::cxemail_server, u""),
    num(S::cxemail_port, 587),
    txt(S::cxEmailOtherSettings, u"1,0,0xFFFF,1"),
    txt(S::cxemail_senderemail, u""),
    txt(S::cxemail_sendername, u""),
    txt(S::cxemail_username, u""),
    txt(S::cxemail_password, u""),
    num(S::cxgsmalarm_durum, 0),
    num(S::cxgsmalarm_tekrar, 600),
    num(S::cxgsmalarm_bekleme, 1200),
    num(S::cxgsmalarm_senaryo, 0),
    num(S::cxgsmalarm_buzzer, 1),
    num(S::cxhataalarm_durum, 0),
    num(S::cxhataalarm_tekrar, 300),
    num(S::cxhataalarm_bekleme, 600),
    num(S::cxhataalarm_senaryo, 0),
    num(S::cxhataalarm_buzzer, 1),
    num(S::cxhataalarm_arama, 0),
    num(S::cxhataalarm_sms, 0),
    num(S::cxhataalarm_email, 0),
};
// The one setting left out is the password. This catches a setting added without a default, but
// not one listed twice in place of another.
static_assert(std::size(kScalarDefaults) == kSettingCount - 1);

// A cell's default: a number, a real, or a text prefix followed directly by the row's id.
struct CellDefault {
    int field;
    // Chooses which of the three members below is used; the i, r and t helpers set it and leave
    // the other two at zero or empty.
    enum { Int, Real, TextN } kind;
    int number;
    double real;
    QStringView prefix;
};
constexpr CellDefault i(int f, int n) {
    return {f, CellDefault::Int, n, 0, {}};
}
constexpr CellDefault r(int f, double d) {
    return {f, CellDefault::Real, 0, d, {}};
}
// The prefix brings its own trailing space, since the id follows directly: "Giris " gives "Giris
// 3" in the third row.
constexpr CellDefault t(int f, QStringView prefix) {
    return {f, CellDefault::TextN, 0, 0, prefix};
}

// The id field is left out of these lists because recreateRows fills it; any other field left out
// would stay null.
constexpr CellDefault kInputs[] = {t(tinputs::isim, u"Giris ")};

constexpr CellDefault kRegister[] = {
    t(tregister::isim, u"Register "), i(tregister::adres, 0),
    i(tregister::regno, 1),           i(tregister::tur, 0),
    i(tregister::komut, 0),           r(tregister::carpan, 1.0),
    r(tregister::offset, 0.0),
};

// The numbers are the same in every row, so giris is 1 throughout; apart from the id, only metin
// differs from row to row.
constexpr CellDefault kGAlarm[] = {
    i(tgalarm::durum, 0),   i(tgalarm::giris, 1),
    i(tgalarm::tekrar, 5),  i(tgalarm::bekleme, 60),
    i(tgalarm::senaryo, 0), i(tgalarm::arama, 0),
    i(tgalarm::sms, 0),     i(tgalarm::email, 0),
    i(tgalarm::buzzer, 0),  t(tgalarm::metin, u"Giris Alarm "),
};

constexpr CellDefault kMAlarm[] = {
    i(tmalarm::register_, 1),
    i(tmalarm::bdurum, 0),
    r(tmalarm::bdeger, 0.0),
    i(tmalarm::kdurum, 0),
    r(tmalarm::kdeger, 0.0),
    i(tmalarm::tekrar, 5),
    i(tmalarm::bekleme, 60),
    i(tmalarm::senaryo, 0),
    i(tmalarm::arama, 0),
    i(tmalarm::sms, 0),
    i(tmalarm::email, 0),
    i(tmalarm::buzzer, 0),
    t(tmalarm::metin, u"Modbus Alarm "),
};

// There is no text here, so the new rows differ only in their id.
constexpr CellDefault kSenaryo[] = {i(tsenaryo::senaryo, 0), i(tsenaryo::role, 1), i(tsenaryo::islem, 0),
                                    i(tsenaryo::pulsesure, 1)};

struct TableDefaults {
    Table table;
    // Refers to the arrays above without copying them, so they need static storage.
    std::span<const CellDefault> cells;
};
// The refill order.
constexpr TableDefaults kTableDefaults[] = {
    {Table::tinputs, kInputs}, {Table::tregister, kRegister}, {Table::tgalarm, kGAlarm},
    {Table::tmalarm, kMAlarm}, {Table::tsenaryo, kSenaryo},
};

} // namespace

// Replaces everything: all settings are set and the rows of all listed tables are dropped and
// built again, so earlier values do not survive.
void Yeni(Configuration& config, const QString& defaultPassword) {
    for (const ScalarDefault& d : kScalarDefaults) {
        if (d.isText)
            config.setText(d.setting, d.text.toString());
        else
            config.setInteger(d.setting, d.number);
    }
    // The password has to be a text that acceptsText takes, since the result is not looked at and
    // a refused one would leave the old value.
    config.setText(Setting::cxcihazsifre, defaultPassword);

    for (const TableDefaults& td : kTableDefaults) {
        const int n = table(td.table).rows;
        // Must come before the cells are set, because setCell writes into rows that exist.
        config.recreateRows(td.table, n);
        for (int row = 0; row < n; ++row) {
            for (const CellDefault& c : td.cells) {
                switch (c.kind) {
                case CellDefault::Int:
                    config.setCell(td.table, row, c.field, c.number);
                    break;
                case CellDefault::Real:
                    config.setCell(td.table, row, c.field, c.real);
                    break;
                case CellDefault::TextN:
                    // row + 1 is the id that recreateRows gave this row, so name and id agree.
                    config.setCell(td.table, row, c.field, c.prefix.toString() + QString::number(row + 1));
                    break;
                }
            }
        }
    }
}

} // namespace zn
