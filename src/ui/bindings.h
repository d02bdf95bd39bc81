#pragma once
// Which lookup list each lookup editor and grid column offers. At start the lists are copied from the
// "Combo" page into their targets in a fixed order; the six phone-choice targets then follow the ten-phone
// option, taking ic_telefon_v2 while it is on and ic_telefon while it is off. Each target is the editor of a
// lookup setting or the column of a lookup field (the page's grid name + field name), and its list is the
// one that definition names in the schema (ic_telefon for a phone choice, Lookup::Phone): only the order
// of the copies is kept here.
#include "config/schema.h"
#include "ui/imagecombo.h"

#include <QLatin1StringView>
#include <functional>
#include <span>

namespace zn::ui {

class ComboPage;

struct Binding {
    Lookup list;
    std::span<const QLatin1StringView> targets; // editor names (cxmodbus_baud) or column names (cxtv4tur)
};

// The copies made at start, in their order: one target each, with the list its definition names.
std::span<const Binding> startBindings();
// The phone-choice targets, in the order the ten-phone option copies into them.
std::span<const QLatin1StringView> phoneTargets();
// False for a target that has no picture list and so shows its items without pictures.
bool targetShowsPictures(QLatin1StringView target);

using CopyList = std::function<void(QLatin1StringView target, const ComboItems& items, bool pictures)>;

// The start-up copies, then, while the option is on, ic_telefon_v2 into the phone-choice targets.
void bindLookups(const ComboPage& source, bool tenPhones, const CopyList& copy);
// The ten-phone option changed: the phone-choice targets take the list it selects.
void bindPhoneLists(const ComboPage& source, bool tenPhones, const CopyList& copy);

} // namespace zn::ui
