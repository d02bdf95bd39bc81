#pragma once
// A long list in a box or on the terminal names its first items, one a line, and counts the rest, so that a
// box of 1,300 failed parameters still fits the screen and the terminal still shows where the list began.
#include <QStringList>

#include <algorithm>

namespace zn {

// How many items a list names before it counts the rest.
inline constexpr qsizetype kNamedFirst = 20;

// nameOf(item) for each of the first kNamedFirst items, then moreLine(how many are left) when any are.
template <typename List, typename NameOf, typename MoreLine>
QStringList nameFirstCountRest(const List& items, NameOf nameOf, MoreLine moreLine) {
    QStringList lines;
    const qsizetype named = std::min<qsizetype>(kNamedFirst, items.size());
    for (qsizetype i = 0; i < named; ++i)
        lines << nameOf(items[i]);
    if (items.size() > named) lines << moreLine(items.size() - named);
    return lines;
}

} // namespace zn
