#pragma once
// The toolbars fitted to what they hold and to the window: the verify option as a check box that says what
// it does, a port box that takes long device names (/dev/serial/by-id/...), and a second toolbar that
// wraps below the first when the window is too narrow for both, so there is never more than one "››" menu.
#include <QAction>

class QComboBox;
class QMainWindow;
class QToolBar;

namespace zn::ui {

// A checkable action shown on a toolbar as a check box with text (the action's text stays its short name).
// The check box and the action follow each other; a click on the box triggers the action.
QAction* addCheckBoxAction(QToolBar* bar, const QString& objectName, const QString& boxText,
                           const QString& toolTip);

// The box's drop-down is as wide as its longest name, each name has it whole as its tooltip, and the box
// shows a few more characters than before.
void fitPortBox(QComboBox* box);

// Keeps second on a row of its own below first while the window is narrower than both side by side.
void wrapToolBars(QMainWindow* window, QToolBar* first, QToolBar* second);

} // namespace zn::ui
