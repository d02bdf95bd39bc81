#include "ui/actionstate.h"

#include "config/schema.h"
#include "ui/texts.h"
#include "ui/tfmain.h"

#include <QKeySequence>

namespace zn::ui {
namespace {

using S = WindowState;
using D = ActionDef;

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

constexpr int kNoKey = 0;
constexpr int key(QKeyCombination k) {
    return k.toCombined();
}

// One row per action, in the enumeration's order.
// clang-format off
constexpr ActionDef kActions[] = {
    // action, name, text, picture, shortcut, standard shortcut, hint, place, group, handler, enabled, visible
    {Action::Yeni, "btnyeni", texts::kYeni, pic::BlankPage, kNoKey, QKeySequence::New, texts::kYeniHint,
     D::FirstBar, false, &TfMain::btnyeniClick, free, always},
    {Action::Ac, "btnac", texts::kAc, pic::OpenFolder, kNoKey, QKeySequence::Open, texts::kAcHint,
     D::FirstBar, false, &TfMain::btnacClick, free, always},
    {Action::Kaydet, "btnkaydet", texts::kKaydet, pic::Floppy, kNoKey, QKeySequence::Save, texts::kKaydetHint,
     D::FirstBar, false, &TfMain::btnkaydetClick, free, always},
    // The port box stands between "Kaydet" and "Refresh".
    {Action::Refresh, "btnrefresh", texts::kRefresh, pic::Refresh, key(Qt::Key_F5), 0, texts::kRefreshHint,
     D::FirstBar, false, &TfMain::btnrefreshClick, always, always},
    // "Bağlan" and "Kes" take turns on one place and share their key: only the visible one takes it.
    {Action::Baglan, "btnbaglan", texts::kBaglan, pic::Unplugged, key(Qt::Key_F6), 0, texts::kBaglanHint,
     D::FirstBar, false, &TfMain::btnbaglanClick, free, [](const S& s) { return !s.portOpen; }},
    {Action::Kes, "btnkes", texts::kKes, pic::Plugged, key(Qt::Key_F6), 0, texts::kKesHint,
     D::FirstBar, false, &TfMain::btnkesClick, [](const S& s) { return s.portOpen && free(s); },
     [](const S& s) { return s.portOpen; }},
    {Action::Oku, "btnoku", texts::kOku, pic::CloudUp, key(Qt::Key_F7), 0, texts::kOkuHint,
     D::FirstBar, true, &TfMain::btnokuClick, idle, always},
    {Action::Yaz, "btnyaz", texts::kYaz, pic::CloudDown, key(Qt::Key_F8), 0, texts::kYazHint,
     D::FirstBar, false, &TfMain::btnyazClick, idle, always},
    // Esc reaches it only while a job runs (TfMain::updateActions): otherwise it belongs to the editors.
    {Action::Iptal, "btniptal", texts::kIptal, pic::BlackNoEntry, key(Qt::Key_Escape), 0, texts::kIptalHint,
     D::FirstBar, false, &TfMain::btniptalClick, [](const S& s) { return s.portOpen || !free(s); }, always},
    // Undo and redo of the document's steps; their hints name the step ("Geri Al: Cihaz İsmi").
    {Action::GeriAl, "btngerial", texts::kGeriAl, -1, kNoKey, QKeySequence::Undo, nullptr,
     D::SecondBar, false, &TfMain::btngerialClick, [](const S& s) { return s.canUndo && free(s); }, always},
    {Action::Yinele, "btnyinele", texts::kYinele, -1, key(Qt::CTRL | Qt::Key_Y), 0, nullptr,
     D::SecondBar, false, &TfMain::btnyineleClick, [](const S& s) { return s.canRedo && free(s); }, always},
    {Action::Karsilastir, "btnkarsilastir", texts::kKarsilastir, pic::Fx, kNoKey, 0, texts::kKarsilastirHint,
     D::SecondBar, true, nullptr, always, always},
    {Action::KarsilastirDosya, "btnkarsilastirdosya", texts::kDosyaIleKarsilastir, -1, kNoKey, 0, nullptr,
     D::CompareMenu, false, &TfMain::compareWithFile, always, always},
    {Action::KarsilastirCihaz, "btnkarsilastircihaz", texts::kCihazIleKarsilastir, -1, kNoKey, 0, nullptr,
     D::CompareMenu, false, &TfMain::compareWithUnit, idle, always},
    // Its hint says what it needs (TfMain::updateHints).
    {Action::DegisenleriYaz, "btndegisenleriyaz", texts::kDegisenleriYaz, pic::CloudDown, kNoKey, 0, nullptr,
     D::SecondBar, false, &TfMain::btndegisenleriyazClick, [](const S& s) { return idle(s) && s.unitKnown; },
     always},
    // A check box that says what it does ("Yazdıktan sonra doğrula"); the action keeps its short name.
    {Action::Dogrula, "btndogrula", texts::kDogrula, pic::Tick, kNoKey, 0, texts::kDogrulaHint,
     D::SecondBar, false, &TfMain::btndogrulaClick, always, always},
    {Action::Yedekler, "btnyedekler", texts::kYedekler, pic::OpenFolder, kNoKey, 0, texts::kYedeklerHint,
     D::SecondBar, false, &TfMain::btnyedeklerClick, free, always}, // its dialog opens files
    {Action::Rapor, "btnrapor", texts::kRapor, pic::BlankPage, kNoKey, 0, texts::kRaporHint,
     D::SecondBar, false, &TfMain::btnraporClick, always, always},
    {Action::Sablon, "btnsablon", texts::kSablonUygula, pic::ToggleSwitch, kNoKey, 0, texts::kSablonUygulaHint,
     D::SecondBar, false, &TfMain::btnsablonClick, free, always},
};
// clang-format on
static_assert(std::size(kActions) == std::size_t(kActionCount), "one row per action");

constexpr bool inOrder() {
    for (int i = 0; i < kActionCount; ++i)
        if (int(kActions[i].action) != i) return false;
    return true;
}
static_assert(inOrder(), "the rows follow the enumeration");

} // namespace

std::span<const ActionDef> actionDefs() {
    return kActions;
}

const ActionDef& actionDef(Action action) {
    return kActions[int(action)];
}

QLatin1StringView actionName(Action action) {
    return QLatin1StringView(kActions[int(action)].name);
}

ActionState actionState(Action action, const WindowState& state) {
    const ActionDef& row = kActions[int(action)];
    return {row.enabled(state), row.visible(state)};
}

std::array<ActionState, kActionCount> actionStates(const WindowState& state) {
    std::array<ActionState, kActionCount> out;
    for (int i = 0; i < kActionCount; ++i)
        out[i] = actionState(Action(i), state);
    return out;
}

} // namespace zn::ui
