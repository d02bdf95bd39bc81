#include "ui/actionstate.h"

namespace zn::ui {
namespace {

using S = WindowState;
using Rule = bool (*)(const S&);

// While a job with the unit runs, nothing may replace, open, save, apply to or undo the configuration,
// start a second job or touch the port it walks; what only reads or looks stays.
constexpr bool free(const S& s) {
    return s.mode != S::Transferring;
}
constexpr bool idle(const S& s) {
    return s.mode == S::Idle;
}
constexpr bool always(const S&) {
    return true;
}

struct Row {
    Action action; // the row's own enumerator, so the table cannot slip out of order
    const char* name;
    Rule enabled;
    Rule visible;
};

// One row per action, in the enumeration's order.
constexpr Row kRows[] = {
    {Action::Yeni, "btnyeni", free, always},
    {Action::Ac, "btnac", free, always},
    {Action::Kaydet, "btnkaydet", free, always},
    {Action::Refresh, "btnrefresh", always, always},
    // "Bağlan" and "Kes" take turns on one place.
    {Action::Baglan, "btnbaglan", free, [](const S& s) { return !s.portOpen; }},
    {Action::Kes, "btnkes", [](const S& s) { return s.portOpen && free(s); }, [](const S& s) { return s.portOpen; }},
    {Action::Oku, "btnoku", idle, always},
    {Action::Yaz, "btnyaz", idle, always},
    {Action::Iptal, "btniptal", [](const S& s) { return s.portOpen || !free(s); }, always},
    {Action::GeriAl, "btngerial", [](const S& s) { return s.canUndo && free(s); }, always},
    {Action::Yinele, "btnyinele", [](const S& s) { return s.canRedo && free(s); }, always},
    {Action::Karsilastir, "btnkarsilastir", always, always},
    {Action::KarsilastirDosya, "btnkarsilastirdosya", always, always},
    {Action::KarsilastirCihaz, "btnkarsilastircihaz", idle, always},
    {Action::DegisenleriYaz, "btndegisenleriyaz", [](const S& s) { return idle(s) && s.unitKnown; }, always},
    {Action::Dogrula, "btndogrula", always, always},
    {Action::Yedekler, "btnyedekler", free, always}, // its dialog opens files
    {Action::Rapor, "btnrapor", always, always},
    {Action::Sablon, "btnsablon", free, always},
};
static_assert(std::size(kRows) == std::size_t(kActionCount), "one row per action");

constexpr bool inOrder() {
    for (int i = 0; i < kActionCount; ++i)
        if (int(kRows[i].action) != i) return false;
    return true;
}
static_assert(inOrder(), "the rows follow the enumeration");

} // namespace

QLatin1StringView actionName(Action action) {
    return QLatin1StringView(kRows[int(action)].name);
}

ActionState actionState(Action action, const WindowState& state) {
    const Row& row = kRows[int(action)];
    return {row.enabled(state), row.visible(state)};
}

std::array<ActionState, kActionCount> actionStates(const WindowState& state) {
    std::array<ActionState, kActionCount> out;
    for (int i = 0; i < kActionCount; ++i)
        out[i] = actionState(Action(i), state);
    return out;
}

} // namespace zn::ui
