#pragma once
// How an editor or a grid cell shows a text the unit will hold otherwise than it stands (its character
// filter turns Turkish letters into plain ones and drops what it does not take): a tinted background and a
// hint with what the unit keeps, so that it is seen before any write.
#include "ui/texts.h"

#include <QColor>
#include <QString>

namespace zn::ui {

inline const QColor kOnTheWayColour{255, 236, 179};
inline constexpr const char* kOnTheWayProperty = "unitKeepsOtherwise";

inline QString onTheWayHint(const QString& kept, bool secret) {
    return secret ? translated(texts::kOnTheWaySecret) : translated(texts::kOnTheWay).arg(kept);
}

} // namespace zn::ui
