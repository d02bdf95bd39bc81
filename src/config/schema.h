#pragma once
// The configuration of one ZN580 as data: the 48 settings, the five tables and their fields, the eleven
// lookup lists. Every other part (defaults, pages, the parameter map, the configuration file, the lookup
// bindings) reads these definitions instead of repeating them: a fact about a setting (its kind, its list,
// whether it is a password, whether it belongs to phones 7 to 10) is stated here once.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <span>

namespace zn {

// A text of the schema that a user reads (a setting's label, a lookup item, a field's caption, a unit): its
// Turkish source in UTF-8, marked QT_TRANSLATE_NOOP("zn580", ...) where it is written so that Qt's
// translation tools find it. toString() gives it in the user's language, which is the source itself while no
// translation is installed (zn580ctl installs none); source() gives the Turkish text whatever the language.
// A word that means two things ("Aç": open a file, switch a relay on) carries a disambiguation:
// QT_TRANSLATE_NOOP3("zn580", "Aç", "relay action").
class Text {
  public:
    constexpr Text(const char* source, const char* disambiguation = nullptr)
        : m_source(source), m_disambiguation(disambiguation) {}
    constexpr bool isEmpty() const { return !m_source || !*m_source; }
    QString toString() const;
    QString source() const { return QString::fromUtf8(m_source); }
    constexpr const char* utf8() const { return m_source; }

  private:
    const char* m_source;
    const char* m_disambiguation;
};

// ---- Lookup lists ---------------------------------------------------------------------------------------

enum class Lookup : int {
    None = -1,
    ic_boolean,
    ic_baud,
    ic_parity,
    ic_stopbit,
    ic_telefon,
    ic_telefon_v2,
    ic_email,
    ic_degertur,
    ic_komut,
    ic_girisalarmdurum,
    ic_roleislem,
    Count,
    // Not a list of its own: ic_telefon or ic_telefon_v2, as the ten-phone option selects.
    Phone = 100,
};

struct LookupItem {
    Text description;
    int value;
    int picture; // index into the shared picture list
};

struct LookupDef {
    Lookup id;
    QLatin1StringView name;
    Text label;                        // its label on the hidden "Combo" page; empty for ic_telefon_v2
    std::span<const LookupItem> items; // in display order
};

std::span<const LookupDef> lookups();
// ic_telefon_v2 while the ten-phone option is on, else ic_telefon; any other id is returned as is.
Lookup resolvePhone(Lookup id, bool tenPhones);
// A list by id; Lookup::Phone stands for the list the ten-phone option selects.
const LookupDef& lookup(Lookup id, bool tenPhones = true);
// The item carrying value, or nullptr: a stored number no item carries is kept, only not shown.
const LookupItem* findItem(Lookup id, int value, bool tenPhones = true);

// Indices of the shared picture list that the toolbar and the lookup items use.
namespace pic {
enum : int {
    Tick = 0,
    NoEntry = 1,
    OpenFolder = 2,
    BlankPage = 3,
    Floppy = 4,
    Unplugged = 5,
    Plugged = 6,
    Refresh = 7,
    CloudDown = 8,
    CloudUp = 9,
    SerialConnector = 10,
    Digit0 = 11,
    Digit1 = 12,
    Digit2 = 13,
    HandsetCircle = 21,
    PaleHandset = 22,
    Handset = 23,
    Fx = 24,
    SwitchStraight = 25,
    SwitchSlanted = 26,
    LampOff = 27,
    LampOn = 28,
    PulseWave = 29,
    ToggleSwitch = 30,
    BlackNoEntry = 31,
    Count = 32
};
}

// ---- Pages ------------------------------------------------------------------------------------------------

// The pages of the configuration, in the window's order, named after the page's object name. A page is
// known by this id everywhere; its caption is only what is shown.
enum class Page : int {
    tbCihazAyar,
    tbModbusAyar,
    tbModbusRegister,
    tbGirisIsim,
    tbTelefonListe,
    tbEmailAyar,
    tbGsmAlarm,
    tbGirisAlarm,
    tbModbusAlarm,
    tbHataAlarm,
    tbSenaryolar,
    Count,
};
constexpr int kPageCount = static_cast<int>(Page::Count);

enum class Table : int { tinputs, tregister, tgalarm, tmalarm, tsenaryo, Count };
constexpr int kTableCount = static_cast<int>(Table::Count);

enum class PageKind {
    Form, // the settings whose page it is, one a row
    Grid, // one table in a grid
};

struct PageDef {
    Page id;
    QLatin1StringView name; // the page's object name
    // The caption: the translation source in the context "zn580" (UTF-8), shown through pageCaption().
    const char* caption;
    PageKind kind;
    Table table;            // Grid: its table; Table::Count for a form
    QLatin1StringView grid; // Grid: the grid's name, "cxtv" and its number; a column adds the field's name
    std::span<const int> widths; // Grid: each field's column width in pixels, 0 for the grid's default
};

std::span<const PageDef> pages(); // in Page order, which is the window's order
const PageDef& page(Page id);
// The page that shows table t.
const PageDef& pageOf(Table t);
// The caption in the user's language: the Turkish source while no translation of "zn580" is loaded.
QString pageCaption(Page id);

// ---- Scalar settings ------------------------------------------------------------------------------------

// Named after the editor that holds each setting; declared in the order of the pages and their rows.
enum class Setting : int {
    // Page::tbCihazAyar
    cxcihazisim,
    cxcihazsifre,
    cxcihazsmslimit,
    cxcihazsmscevap,
    cxcihazapn,
    cxcihazapnuser,
    cxcihazapnsifre,
    cxcihazpulsesure,
    cxTumAlarmDurum,
    // Page::tbModbusAyar
    cxmodbus_baud,
    cxmodbus_parity,
    cxmodbus_stopbit,
    cxmodbus_period,
    cxmodbus_inputadres,
    cxmodbus_roleadres,
    // Page::tbTelefonListe
    cxtel1,
    cxtel2,
    cxtel3,
    cxtel4,
    cxtel5,
    cxtel6,
    cxtel7,
    cxtel8,
    cxtel9,
    cxtel10,
    // Page::tbEmailAyar
    cxemail1,
    cxemail2,
    cxemail3,
    cxemail_server,
    cxemail_port,
    cxemail_senderemail,
    cxemail_sendername,
    cxemail_username,
    cxemail_password,
    cxEmailOtherSettings,
    // Page::tbGsmAlarm
    cxgsmalarm_durum,
    cxgsmalarm_tekrar,
    cxgsmalarm_bekleme,
    cxgsmalarm_senaryo,
    cxgsmalarm_buzzer,
    // Page::tbHataAlarm
    cxhataalarm_durum,
    cxhataalarm_tekrar,
    cxhataalarm_bekleme,
    cxhataalarm_senaryo,
    cxhataalarm_buzzer,
    cxhataalarm_arama,
    cxhataalarm_sms,
    cxhataalarm_email,
    Count,
    None = -1,
};
constexpr int kSettingCount = static_cast<int>(Setting::Count);

enum class Kind {
    Text,    // a string of at most maxLength characters
    Code7,   // the device password: exactly seven digits through the mask "0000000;1;_"
    Integer, // a whole number limited to [min, max] where it is typed
    Lookup,  // the Value of an item of a lookup list
    Real,    // a double (table cells only)
};

struct SettingDef {
    Setting id;
    QLatin1StringView name; // the editor's name
    Page page;              // the page it stands on
    Text label;
    Kind kind;
    int maxLength; // text kinds
    int min;       // integer kinds
    int max;
    Lookup lookup; // Kind::Lookup; Lookup::Phone for a phone choice
    Text unit;
    // A password: its editor echoes a mask, and the comparison, the report, the listing and the terminal
    // echo show asterisks in place of its value.
    bool secret;
    // Phones 7 to 10: editable, read and written only while the ten-phone option is on, and left out of the
    // comparison, the report and the find list while it is off.
    bool tenPhonesOnly;
};

std::span<const SettingDef> settings(); // in Setting order, which is page order
const SettingDef& setting(Setting id);
Setting settingByName(QLatin1StringView name); // Setting::None when unknown

inline bool isSecret(Setting s) {
    return setting(s).secret;
}
inline bool tenPhonesOnly(Setting s) {
    return setting(s).tenPhonesOnly;
}
// The settings that belong to phones 7 to 10, in Setting order.
std::span<const Setting> tenPhoneOnlySettings();

// ---- Tables ---------------------------------------------------------------------------------------------

enum class FieldType { Int16, Int32, Real, Text16 };
constexpr int kTableTextLength = 16;

struct FieldDef {
    QLatin1StringView name;
    FieldType type;
    Text caption;
    Kind kind; // how it is edited: Integer (spin or key), Lookup, Real, Text
    int min;   // Integer kinds; the id field is never edited
    int max;
    Lookup lookup;    // Kind::Lookup
    Table references; // giris and register hold the id of a row of another table
    bool referencesTable;
};

struct TableDef {
    Table id;
    QLatin1StringView name;
    Page page;
    int rows;
    std::span<const FieldDef> fields; // field 0 is always id
};

std::span<const TableDef> tables(); // in Table order
const TableDef& table(Table id);
int fieldIndex(Table t, QLatin1StringView name); // -1 when unknown

// Field indices per table, in field order.
struct tinputs {
    enum : int { id, isim, Count };
};
struct tregister {
    enum : int { id, isim, adres, regno, tur, komut, carpan, offset, Count };
};
struct tgalarm {
    enum : int { id, durum, giris, tekrar, bekleme, senaryo, arama, sms, email, metin, buzzer, Count };
};
struct tmalarm {
    enum : int {
        id,
        register_,
        bdurum,
        bdeger,
        kdurum,
        kdeger,
        tekrar,
        bekleme,
        senaryo,
        arama,
        sms,
        email,
        metin,
        buzzer,
        Count
    };
};
struct tsenaryo {
    enum : int { id, senaryo, role, islem, pulsesure, Count };
};

// The range a 16-bit field accepts.
constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

} // namespace zn
