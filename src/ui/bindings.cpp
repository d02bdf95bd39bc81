#include "ui/bindings.h"

#include "ui/combopage.h"

namespace zn::ui {
namespace {
using L = QLatin1StringView;

constexpr L kSmsCevap[] = {L("cxcihazsmscevap")};
constexpr L kTumAlarm[] = {L("cxTumAlarmDurum")};
constexpr L kBaud[] = {L("cxmodbus_baud")};
constexpr L kParity[] = {L("cxmodbus_parity")};
constexpr L kStopBit[] = {L("cxmodbus_stopbit")};
constexpr L kGsmDurum[] = {L("cxgsmalarm_durum")};
constexpr L kGsmBuzzer[] = {L("cxgsmalarm_buzzer")};
constexpr L kHataDurum[] = {L("cxhataalarm_durum")};
constexpr L kHataBuzzer[] = {L("cxhataalarm_buzzer")};
constexpr L kHataArama[] = {L("cxhataalarm_arama")};
constexpr L kHataEmail[] = {L("cxhataalarm_email")};
constexpr L kTur[] = {L("cxtv4tur")};
constexpr L kKomut[] = {L("cxtv4komut")};
constexpr L kGDurum[] = {L("cxtv2durum")};
constexpr L kGEmail[] = {L("cxtv2email")};
constexpr L kGBuzzer[] = {L("cxtv2buzzer")};
constexpr L kMBDurum[] = {L("cxtv3bdurum")};
constexpr L kMKDurum[] = {L("cxtv3kdurum")};
constexpr L kMBuzzer[] = {L("cxtv3buzzer")};
constexpr L kMEmail[] = {L("cxtv3email")};
constexpr L kIslem[] = {L("cxtv5islem")};
constexpr L kPhoneStart[] = {L("cxhataalarm_sms"), L("cxtv2sms"), L("cxtv2arama"), L("cxtv3sms"),
                             L("cxtv3arama")};

const Binding kStart[] = {
    {Lookup::ic_boolean, kSmsCevap},   {Lookup::ic_boolean, kTumAlarm},
    {Lookup::ic_baud, kBaud},          {Lookup::ic_parity, kParity},
    {Lookup::ic_stopbit, kStopBit},    {Lookup::ic_boolean, kGsmDurum},
    {Lookup::ic_boolean, kGsmBuzzer},  {Lookup::ic_boolean, kHataDurum},
    {Lookup::ic_boolean, kHataBuzzer}, {Lookup::ic_telefon, kHataArama},
    {Lookup::ic_email, kHataEmail},    {Lookup::ic_degertur, kTur},
    {Lookup::ic_komut, kKomut},        {Lookup::ic_girisalarmdurum, kGDurum},
    {Lookup::ic_email, kGEmail},       {Lookup::ic_boolean, kGBuzzer},
    {Lookup::ic_boolean, kMBDurum},    {Lookup::ic_boolean, kMKDurum},
    {Lookup::ic_boolean, kMBuzzer},    {Lookup::ic_email, kMEmail},
    {Lookup::ic_roleislem, kIslem},    {Lookup::ic_telefon, kPhoneStart},
};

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
    return kStart;
}

std::span<const QLatin1StringView> phoneTargets() {
    return kPhoneTargets;
}

bool targetShowsPictures(QLatin1StringView target) {
    return std::find(std::begin(kWithoutPictures), std::end(kWithoutPictures), target) ==
           std::end(kWithoutPictures);
}

void bindLookups(const ComboPage& source, bool tenPhones, const CopyList& copy) {
    for (const Binding& b : kStart)
        copyInto(source, b, copy);
    if (tenPhones) bindPhoneLists(source, true, copy);
}

void bindPhoneLists(const ComboPage& source, bool tenPhones, const CopyList& copy) {
    copyInto(source, {tenPhones ? Lookup::ic_telefon_v2 : Lookup::ic_telefon, kPhoneTargets}, copy);
}

} // namespace zn::ui
