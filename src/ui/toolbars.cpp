/*
 * Each of the three public functions sets up its widget once and then leaves Qt signals or events
 * to keep it fitted, so the caller has nothing to repeat. A check box and its action mirror each
 * other's state, a combo box's list is measured again when its model gains rows or is reset, and
 * an event filter compares two toolbars with the window's width. The action and the filter belong
 * to the bar and window passed in.
 */
#include "ui/toolbars.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QWidgetAction>

namespace zn::ui {
namespace {

class CheckBoxAction : public QWidgetAction {
  public:
    CheckBoxAction(const QString& boxText, QObject* parent) : QWidgetAction(parent), m_boxText(boxText) {}

  protected:
    QWidget* createWidget(QWidget* parent) override {
        auto* box = new QCheckBox(m_boxText, parent);
        box->setObjectName(objectName() + QStringLiteral("Button"));
        box->setChecked(isChecked());
        box->setToolTip(toolTip());
        box->setAccessibleName(m_boxText);
        box->setFocusPolicy(Qt::TabFocus);
        // A little air at the left, as a tool button has.
        box->setContentsMargins(4, 0, 4, 0);
        // setChecked emits toggled but not clicked, so following the action here can't loop back
        // into trigger() below.
        connect(this, &QAction::toggled, box, &QCheckBox::setChecked);
        connect(this, &QAction::changed, box, [this, box] {
            box->setEnabled(isEnabled());
            box->setToolTip(toolTip());
        });
        // The box has already flipped when clicked arrives. The comparison lets trigger() run only
        // if the action still lags behind, so one click toggles the action once.
        connect(box, &QCheckBox::clicked, this, [this](bool on) {
            if (on != isChecked()) trigger();
        });
        return box;
    }

  private:
    QString m_boxText;
};

class WrapFilter : public QObject {
  public:
    WrapFilter(QMainWindow* window, QToolBar* first, QToolBar* second)
        : QObject(window), m_window(window), m_first(first), m_second(second) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fit();
        return false;
    }
    void fit() {
        const int need = m_first->sizeHint().width() + m_second->sizeHint().width() + 8;
        // Hints of 500 and 400 need 908: a window 900 wide wraps, one of exactly 908 does not.
        const bool wrap = need > m_window->width();
        // Resizes come in streams; the layout is touched only when the answer changes.
        if (wrap == m_window->toolBarBreak(m_second)) return;
        if (wrap)
            m_window->insertToolBarBreak(m_second);
        else
            m_window->removeToolBarBreak(m_second);
    }

  private:
    QMainWindow* m_window;
    QToolBar* m_first;
    QToolBar* m_second;
};

void fitPortList(QComboBox* box) {
    int widest = 0;
    const QFontMetrics fm = box->view()->fontMetrics();
    for (int i = 0; i < box->count(); ++i) {
        const QString name = box->itemText(i);
        box->setItemData(i, name, Qt::ToolTipRole);
        widest = std::max(widest, fm.horizontalAdvance(name));
    }
    box->view()->setTextElideMode(Qt::ElideNone);
    box->view()->setMinimumWidth(widest + 40); // the frame, the margins and a scroll bar
}

} // namespace

QAction* addCheckBoxAction(QToolBar* bar, const QString& objectName, const QString& boxText,
                           const QString& toolTip) {
    auto* action = new CheckBoxAction(boxText, bar);
    // Name, checkable state and tooltip must be set before addAction, because the toolbar then
    // calls createWidget, which copies them into the box.
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setToolTip(toolTip);
    bar->addAction(action);
    return action;
}

void fitPortBox(QComboBox* box) {
    box->setMinimumContentsLength(14);
    auto fit = [box] { fitPortList(box); };
    // The connections go to the model the box has now, so a model of its own must be set before
    // this call.
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box, fit);
    QObject::connect(box->model(), &QAbstractItemModel::modelReset, box, fit);
    fit();
}

void wrapToolBars(QMainWindow* window, QToolBar* first, QToolBar* second) {
    auto* filter = new WrapFilter(window, first, second);
    window->installEventFilter(filter);
    filter->fit();
}

} // namespace zn::ui
