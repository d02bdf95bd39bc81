#pragma once
// A file dropped on the window (from a file manager) is opened: the window takes drops of local files and
// hands the first one to open. Editors that take text drops keep taking them.
#include <QString>
#include <functional>

class QWidget;

namespace zn::ui {

void acceptFileDrops(QWidget* window, std::function<void(const QString& path)> open);

} // namespace zn::ui
