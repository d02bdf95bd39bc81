#pragma once
// What a write to the unit will not carry as the configuration holds it: texts that the unit's character
// filter changes, numbers outside the range their editor allows, texts longer than their editor takes. Worked
// out before a write, so that the user sees it before anything is sent.
#include "config/configuration.h"
#include "transfer/host.h"

#include <QList>
#include <optional>

namespace zn {

struct ValueChange {
    enum Kind {
        Filtered,   // a text that FilterStr changes: sent is what the unit gets
        OutOfRange, // a whole number outside [min, max]
        TooLong,    // a text of more than max characters
    };
    TransferItem item;
    Kind kind;
    QString value; // as the configuration holds it
    QString sent;  // Filtered: the text on the wire
    int min = 0, max = 0;
};

// Every such value among the parameters a write moves (phones 7 to 10 only with the ten-phone option), in
// transfer order.
QList<ValueChange> changesOnTheWay(const Configuration& config, bool tenPhones);

// What happens to the value on its way, in a few words: "\"ön Kapı\" cihaza \"on Kapi\" olarak gider (...)".
// A password's text is never shown.
QString describeChange(const ValueChange& change);

// The text the unit will hold of text, when its character filter changes it; nothing when it does not.
std::optional<QString> filteredOnTheWay(const QString& text);

} // namespace zn
