#include "ui/actionstate.h"

namespace zn::ui {

QHash<QString, ActionState> actionStates(const WindowState& s) {
    using M = WindowState::Mode;
    const bool idle = s.mode == M::Idle;
    const bool transferring = s.mode == M::Transferring;
    const bool closing = s.mode == M::Closing;
    // Neither a second connection nor a change of port while a transfer still walks the first one.
    const bool portFree = !transferring && !closing;
    QHash<QString, ActionState> a;
    // The first toolbar: the file commands are always there; "Bağlan" and "Kes" take turns on one place.
    for (const char* name : {"btnyeni", "btnac", "btnkaydet"})
        a[QLatin1StringView(name)] = {!closing, true};
    a[QStringLiteral("btnrefresh")] = {!closing, true};
    a[QStringLiteral("btnbaglan")] = {portFree, !s.portOpen};
    a[QStringLiteral("btnkes")] = {s.portOpen && !closing, s.portOpen};
    a[QStringLiteral("btnoku")] = {idle, true};
    a[QStringLiteral("btnyaz")] = {idle, true};
    a[QStringLiteral("btniptal")] = {s.portOpen && !closing, true};
    // The second toolbar.
    a[QStringLiteral("btnkarsilastir")] = {!closing, true};
    a[QStringLiteral("btnkarsilastirdosya")] = {!closing, true};
    a[QStringLiteral("btnkarsilastircihaz")] = {idle, true};
    a[QStringLiteral("btndegisenleriyaz")] = {idle && s.unitKnown, true};
    a[QStringLiteral("btndogrula")] = {!closing, true};
    a[QStringLiteral("btnyedekler")] = {!closing, true};
    a[QStringLiteral("btnrapor")] = {!closing, true};
    a[QStringLiteral("btnsablon")] = {!transferring && !closing, true};
    // Undo never swaps the configuration under a running transfer.
    a[QStringLiteral("btngerial")] = {s.canUndo && !transferring && !closing, true};
    a[QStringLiteral("btnyinele")] = {s.canRedo && !transferring && !closing, true};
    return a;
}

} // namespace zn::ui
