#pragma once
// The window's state in one value, and its actions as one table indexed by an enumeration: each row says
// the action's object name, text, picture, shortcut, where it stands, the window's handler it runs and the
// rule that decides from the state whether it is enabled and visible. Adding an action is one row; handlers
// ask the rule (TfMain::allowed) instead of re-checking flags of their own, and an action is named by its
// enumerator, so a misspelt name cannot enable one.
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <span>

class QKeySequence;

namespace zn::ui {

struct WindowState {
    enum Mode {
        Closed,       // the port is closed
        Idle,         // the port is open, nothing runs
        Transferring, // a job with the unit runs: a read, a write, the comparison's read or the sign-off of
                      // "Kes" (the port may have gone meanwhile)
    } mode = Closed;
    bool portOpen = false;  // the connection's own state (it can go while a transfer runs)
    bool unitKnown = false; // what the unit holds is known from a whole read or write in this connection
    bool canUndo = false;   // the document has a step to undo
    bool canRedo = false;
    bool operator==(const WindowState&) const = default;
};

struct ActionState {
    bool enabled = true;
    bool visible = true;
    bool operator==(const ActionState&) const = default;
};

// Every action of both toolbars whose state the window's state decides.
enum class Action {
    Yeni,
    Ac,
    Kaydet,
    Refresh,
    Baglan,
    Kes,
    Oku,
    Yaz,
    Iptal,
    GeriAl,
    Yinele,
    Karsilastir,
    KarsilastirDosya,
    KarsilastirCihaz,
    DegisenleriYaz,
    Dogrula,
    Yedekler,
    Rapor,
    Sablon,
    Count
};
inline constexpr int kActionCount = int(Action::Count);

class TfMain;

// One row of the table.
struct ActionDef {
    using Rule = bool (*)(const WindowState&);
    enum Place {
        FirstBar,    // the toolbar "Menu"
        SecondBar,   // the toolbar "Araçlar"
        CompareMenu, // the menu under "Karşılaştır"
    };
    Action action;        // the row's own enumerator: the table cannot slip out of order
    const char* name;     // object name (btnyeni, ...), as the tests, the glossary and screen readers know it
    const char* text;     // the caption, a constant of texts.h
    int picture;          // from the shared picture list; -1 for none (or one of the desktop's theme)
    int shortcut;         // a key combination (Qt::Key_F5), 0 for a standard key or none
    int standardShortcut; // a QKeySequence::StandardKey, 0 for none
    const char* hint;     // the hint when it is not the caption, a constant of texts.h; nullptr for none
    Place place;
    bool groupStart;           // a separator stands before it
    void (TfMain::*handler)(); // nullptr for an action that only opens its menu
    Rule enabled;
    Rule visible;
};

// Every action, in the enumeration's order (which is also the order on the toolbars).
std::span<const ActionDef> actionDefs();
const ActionDef& actionDef(Action action);
// The action's object name (btnyeni, btnkarsilastircihaz, ...).
QLatin1StringView actionName(Action action);
// What the state allows the action.
ActionState actionState(Action action, const WindowState& state);
// An action's hint with its key: "Oku (F7): cihazdaki bütün ayarları pencereye okur"; a hint that does not
// begin with the caption gets the key at its end ("Port listesini yenile (F5)"), no hint is the caption
// with its key.
QString actionHint(const QString& caption, const QString& hint, const QKeySequence& key);
// Every action's state, indexed by the enumeration.
std::array<ActionState, kActionCount> actionStates(const WindowState& state);

} // namespace zn::ui
