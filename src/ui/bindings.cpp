#include "ui/bindings.h"

#include "ui/combopage.h"

#include <vector>

namespace zn::ui {
namespace {
using L = QLatin1StringView;

// The editors and grid columns in the order the start-up copies their lists into them. Each takes the list
// its setting or field names in the schema; a phone choice (Lookup::Phone) the six-phone list first.
constexpr L kStartOrder[] = {
    L("cxcihazsmscevap"),    L("cxTumAlarmDurum"),   L("cxmodbus_baud"),     L("cxmodbus_parity"),
    L("cxmodbus_stopbit"),   L("cxgsmalarm_durum"),  L("cxgsmalarm_buzzer"), L("cxhataalarm_durum"),
    L("cxhataalarm_buzzer"), L("cxhataalarm_arama"), L("cxhataalarm_email"), L("cxtv4tur"),
    L("cxtv4komut"),         L("cxtv2durum"),        L("cxtv2email"),        L("cxtv2buzzer"),
    L("cxtv3bdurum"),        L("cxtv3kdurum"),       L("cxtv3buzzer"),       L("cxtv3email"),
    L("cxtv5islem"),         L("cxhataalarm_sms"),   L("cxtv2sms"),          L("cxtv2arama"),
    L("cxtv3sms"),           L("cxtv3arama"),
};

// The list the schema names for an editor (by its setting's name) or a grid column (the page's grid name
// and the field's name); Lookup::None for a name that is neither a lookup setting nor a lookup field.
Lookup listOf(L target) {
    if (const Setting s = settingByName(target); s != Setting::None)
        return setting(s).kind == Kind::Lookup ? setting(s).lookup : Lookup::None;
    for (const PageDef& p : pages()) {
        if (p.kind != PageKind::Grid || !target.startsWith(p.grid)) continue;
        const int f = fieldIndex(p.table, target.sliced(p.grid.size()));
        if (f >= 0 && table(p.table).fields[f].kind == Kind::Lookup) return table(p.table).fields[f].lookup;
    }
    return Lookup::None;
}

// One copy per target, in kStartOrder.
const std::vector<Binding>& startCopies() {
    static const std::vector<Binding> copies = [] {
        std::vector<Binding> out;
        for (const L& target : kStartOrder) {
            const Lookup list = listOf(target);
            Q_ASSERT(list != Lookup::None);
            out.push_back({resolvePhone(list, false), std::span<const L>(&target, 1)});
        }
        return out;
    }();
    return copies;
}

constexpr L kPhoneTargets[] = {L("cxhataalarm_sms"), L("cxhataalarm_arama"), L("cxtv2sms"),
                               L("cxtv2arama"),      L("cxtv3sms"),          L("cxtv3arama")};

// These two columns have no picture list of their own.
constexpr L kWithoutPictures[] = {L("cxtv2durum"), L("cxtv2buzzer")};

void copyInto(const ComboPage& source, const Binding& b, const CopyList& copy) {
    const ComboItems items = source.items(b.list);
    for (L target : b.targets)
        copy(target, items, targetShowsPictures(target));
}

} // namespace

std::span<const Binding> startBindings() {
    return startCopies();
}

std::span<const QLatin1StringView> phoneTargets() {
    return kPhoneTargets;
}

bool targetShowsPictures(QLatin1StringView target) {
    return std::find(std::begin(kWithoutPictures), std::end(kWithoutPictures), target) ==
           std::end(kWithoutPictures);
}

void bindLookups(const ComboPage& source, bool tenPhones, const CopyList& copy) {
    for (const Binding& b : startCopies())
        copyInto(source, b, copy);
    if (tenPhones) bindPhoneLists(source, true, copy);
}

void bindPhoneLists(const ComboPage& source, bool tenPhones, const CopyList& copy) {
    copyInto(source, {tenPhones ? Lookup::ic_telefon_v2 : Lookup::ic_telefon, kPhoneTargets}, copy);
}

} // namespace zn::ui
