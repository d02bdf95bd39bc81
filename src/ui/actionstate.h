#pragma once
// The window's state in one value, its actions as one enumeration, and the one rule per action that says
// from the state whether it is enabled and visible. Handlers ask it (TfMain::allowed) instead of re-checking
// flags of their own; an action is named by its enumerator, so a misspelt name cannot enable one.
#include <QLatin1StringView>
#include <array>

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

// The action's object name (btnyeni, btnkarsilastircihaz, ...), as the tests and the glossary know it.
QLatin1StringView actionName(Action action);
// What the state allows the action.
ActionState actionState(Action action, const WindowState& state);
// Every action's state, indexed by the enumeration.
std::array<ActionState, kActionCount> actionStates(const WindowState& state);

} // namespace zn::ui
