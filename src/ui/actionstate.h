#pragma once
// The window's state in one value, and the one function that says from it which of its actions are enabled
// and visible on both toolbars. Handlers ask it (TfMain::allowed) instead of re-checking flags of their own.
#include <QHash>
#include <QString>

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

// Every action of the window by its object name (btnoku, btngerial, ...).
QHash<QString, ActionState> actionStates(const WindowState& state);

} // namespace zn::ui
