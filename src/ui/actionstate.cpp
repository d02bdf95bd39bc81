#include "ui/actionstate.h"

namespace zn::ui {

QHash<QString, ActionState> actionStates(const WindowState& s) {
    using M = WindowState::Mode;
    const bool idle = s.mode == M::Idle;
    // While a job with the unit runs, nothing may replace, open, save, apply to or undo the configuration,
    // start a second job or touch the port it walks; what only reads or looks stays.
    const bool free = s.mode != M::Transferring;
    QHash<QString, ActionState> a;
    // The first toolbar: "Bağlan" and "Kes" take turns on one place.
    for (const char* name : {"btnyeni", "btnac", "btnkaydet"})
        a[QLatin1StringView(name)] = {free, true};
    a[QStringLiteral("btnrefresh")] = {true, true};
    a[QStringLiteral("btnbaglan")] = {free, !s.portOpen};
    a[QStringLiteral("btnkes")] = {s.portOpen && free, s.portOpen};
    a[QStringLiteral("btnoku")] = {idle, true};
    a[QStringLiteral("btnyaz")] = {idle, true};
    a[QStringLiteral("btniptal")] = {s.portOpen || !free, true};
    // The second toolbar.
    a[QStringLiteral("btnkarsilastir")] = {true, true};
    a[QStringLiteral("btnkarsilastirdosya")] = {true, true};
    a[QStringLiteral("btnkarsilastircihaz")] = {idle, true};
    a[QStringLiteral("btndegisenleriyaz")] = {idle && s.unitKnown, true};
    a[QStringLiteral("btndogrula")] = {true, true};
    a[QStringLiteral("btnyedekler")] = {free, true};
    a[QStringLiteral("btnrapor")] = {true, true};
    a[QStringLiteral("btnsablon")] = {free, true};
    a[QStringLiteral("btngerial")] = {s.canUndo && free, true};
    a[QStringLiteral("btnyinele")] = {s.canRedo && free, true};
    return a;
}

} // namespace zn::ui
