#pragma once
// The shared picture list: 32 pictures drawn as SVG, used by the toolbar buttons and the lookup items. Each
// is an icon that Qt renders crisp at any size and device pixel ratio.
#include <QIcon>
#include <QStringList>

namespace zn::ui {

// The picture at index (0 to 31, see zn::pic); a null icon for any other index.
QIcon picture(int index);
// The program's own icon.
QIcon programIcon();

// The first of families that is installed (fontconfig would otherwise put its own choice in place of a
// missing one), or the last of them.
QString installedFamily(const QStringList& families);

} // namespace zn::ui
