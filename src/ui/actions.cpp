// The window's actions: both toolbars built from the action table (ui/actionstate), the port box and the
// find field that stand among them, each action's enabled and visible state from the window's state, and the
// hints that say more than the state (what "Değişenleri Yaz" needs, which step undo and redo take).
#include "config/values.h"
#include "serial/portwatcher.h"
#include "transfer/find.h"
#include "ui/actionstate.h"
#include "ui/dialogs.h"
#include "ui/document.h"
#include "ui/findfield.h"
#include "ui/pictures.h"
#include "ui/texts.h"
#include "ui/tfmain.h"
#include "ui/toolbars.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace zn::ui {

// A toolbar that stays where it is: it can be neither moved, floated, closed nor customised.
QToolBar* TfMain::addFixedToolBar(const QString& title, const QString& name) {
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

QAction* TfMain::addButton(QToolBar* bar, const char* name, const QString& caption, int pic) {
    QAction* a = bar->addAction(pic >= 0 ? picture(pic) : QIcon(), caption);
    a->setObjectName(QLatin1StringView(name));
    a->setToolTip(caption);
    if (QWidget* button = bar->widgetForAction(a)) {
        button->setObjectName(QLatin1StringView(name) + QLatin1StringView("Button"));
        button->setFocusPolicy(Qt::TabFocus); // the toolbar is reached with Tab like any control
        button->setAccessibleName(caption);
    }
    return a;
}

QComboBox* TfMain::makePortBox() {
    auto* box = new QComboBox(m_bar);
    box->setObjectName(QStringLiteral("cxport"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setAccessibleName(translated(texts::kPort));
    box->setToolTip(translated(texts::kPort));
    box->setMinimumContentsLength(8);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumWidth(69);
    box->lineEdit()->setAccessibleName(translated(texts::kPort));
    connect(box, &QComboBox::currentTextChanged, box,
            [box](const QString& t) { box->setToolTip(plainToolTip(t)); });
    return box;
}

void TfMain::buildActions() {
    m_bar = addFixedToolBar(translated(texts::kMenu), QStringLiteral("dxBarManager1Bar1"));
    // A toolbar of its own beside the first one, which stays as it always was.
    m_extraBar = addFixedToolBar(translated(texts::kAraclar), QStringLiteral("extraBar"));
    QMenu* compareMenu = nullptr;
    for (const ActionDef& d : actionDefs()) {
        QToolBar* bar = d.place == ActionDef::FirstBar ? m_bar : m_extraBar;
        if (d.groupStart) bar->addSeparator();
        if (d.action == Action::Refresh) {
            m_bar->addSeparator();
            cxport = makePortBox();
            m_bar->addWidget(cxport);
            // Plugging or pulling an adapter updates the list; a test gives its own list and no watcher.
            if (!m_options.port) {
                m_portWatcher = new PortWatcher(this);
                connect(m_portWatcher, &PortWatcher::portsChanged, this, &TfMain::portsPlugged);
            }
        }
        const QString caption = translated(d.text);
        QAction* a = nullptr;
        if (d.place == ActionDef::CompareMenu) {
            a = compareMenu->addAction(caption);
            a->setObjectName(QLatin1StringView(d.name));
        } else if (d.action == Action::Dogrula) {
            a = addCheckBoxAction(bar, QLatin1StringView(d.name), translated(texts::kYazdiktanSonraDogrula),
                                  translated(d.hint));
            a->setText(caption);
            a->setIcon(picture(d.picture));
        } else {
            a = addButton(bar, d.name, caption, d.picture);
        }
        QList<QKeySequence> keys;
        if (d.shortcut) keys << QKeySequence(d.shortcut);
        if (d.standardShortcut)
            keys << QKeySequence::keyBindings(QKeySequence::StandardKey(d.standardShortcut));
        if (!keys.isEmpty()) {
            a->setShortcuts(keys);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (d.action != Action::Dogrula)
            a->setToolTip(actionHint(caption, d.hint ? translated(d.hint) : QString(),
                                     keys.isEmpty() ? QKeySequence() : keys.first()));
        if (d.handler)
            connect(a, &QAction::triggered, this,
                    [this, handler = d.handler] { guarded([this, handler] { (this->*handler)(); }); });
        m_actions[int(d.action)] = a;
        if (d.action == Action::Karsilastir) {
            compareMenu = new QMenu(this);
            a->setMenu(compareMenu);
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                b->setPopupMode(QToolButton::InstantPopup);
        }
    }
    // "Refresh" shows only its picture; undo and redo show the desktop's own.
    if (auto* b = qobject_cast<QToolButton*>(m_bar->widgetForAction(action(Action::Refresh))))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    action(Action::GeriAl)
        ->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack)));
    action(Action::Yinele)
        ->setIcon(
            QIcon::fromTheme(QStringLiteral("edit-redo"), style()->standardIcon(QStyle::SP_ArrowForward)));
    buildFindField();
}

// "Bul" at the end of the second toolbar; Ctrl+F goes to it, F3 to the next match.
void TfMain::buildFindField() {
    m_findField = new FindField(
        [this](SettingFinder& finder) {
            commitPending();
            finder.reset(config(), {tenPhones(), regionalDecimalSeparator()});
        },
        m_extraBar);
    m_extraBar->addWidget(m_findField)->setObjectName(QStringLiteral("bulAction"));
    // How many matches, and which one is shown: "3 / 12".
    auto* count = new QLabel(m_extraBar);
    count->setObjectName(QStringLiteral("bulSayi"));
    count->setTextFormat(Qt::PlainText);
    count->setContentsMargins(4, 0, 4, 0);
    count->setAccessibleName(tr("Bulunan"));
    m_extraBar->addWidget(count)->setObjectName(QStringLiteral("bulSayiAction"));
    connect(m_findField, &FindField::countChanged, count,
            [this, count] { count->setText(m_findField->countText()); });
    connect(m_findField, &FindField::chosen, this,
            [this](const TransferItem& item) { guarded([this, item] { showItem(item); }); });

    auto* find = new QAction(translated(texts::kBul), this);
    find->setObjectName(QStringLiteral("btnbul"));
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        // A narrow window keeps the field in the toolbar's overflow: the toolbar is opened out first, so
        // Ctrl+F reaches the field at any width.
        if (!m_findField->isVisible()) {
            if (auto* more = m_extraBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                more && more->isVisible() && !more->isChecked())
                more->click();
            m_extraBar->layout()->activate();
        }
        m_findField->setFocus(Qt::ShortcutFocusReason);
        m_findField->selectAll();
    });
    auto* next = new QAction(translated(texts::kSonrakiniBul), this);
    next->setObjectName(QStringLiteral("btnsonraki"));
    next->setShortcut(QKeySequence::FindNext);
    next->setShortcutContext(Qt::WindowShortcut);
    addAction(next);
    connect(next, &QAction::triggered, this, [this] { guarded([this] { m_findField->findNext(); }); });
}

QString actionHint(const QString& caption, const QString& hint, const QKeySequence& key) {
    const QString keyText =
        key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')';
    if (hint.isEmpty()) return caption + keyText;
    if (hint.startsWith(caption + u':')) return caption + keyText + hint.mid(caption.size());
    return hint + keyText;
}

QAction* TfMain::action(Action a) const {
    return m_actions[int(a)];
}

bool TfMain::allowed(Action a) const {
    return actionState(a, state()).enabled;
}

void TfMain::updateActions() {
    if (!m_actions.back() || !chv20) return; // while the window is being built
    const WindowState now = state();
    for (int i = 0; i < kActionCount; ++i) {
        const ActionState s = actionState(Action(i), now);
        m_actions[i]->setEnabled(s.enabled);
        m_actions[i]->setVisible(s.visible);
    }
    chv20->setEnabled(!transferRunning()); // the running job keeps the option it started with
    // Esc stops a job; while none runs it stays with the editors and grids (an edit abandoned, a list
    // closed).
    QAction* cancel = action(Action::Iptal);
    const QList<QKeySequence> cancelKeys =
        transferRunning() ? QList<QKeySequence>{QKeySequence(actionDef(Action::Iptal).shortcut)}
                          : QList<QKeySequence>{};
    if (cancel->shortcuts() != cancelKeys) cancel->setShortcuts(cancelKeys);
    updateHints();
}

// The hints that say more than the enabled state: what "Değişenleri Yaz" needs, and which step undo and
// redo take.
void TfMain::updateHints() {
    QAction* changed = action(Action::DegisenleriYaz);
    changed->setToolTip(m_unitHolds
                            ? tr("Değişenleri Yaz: yalnızca cihazdakinden farklı değerleri yazar, sonra "
                                 "EEPROM'a kaydeder")
                            : tr("Değişenleri Yaz: cihazda ne olduğu bilinmiyor; önce bu bağlantıda "
                                 "\"Oku\" ya da \"Yaz\""));
    changed->setStatusTip(changed->toolTip());
    const QUndoStack* stack = m_doc.undoStack();
    const QString redo = stack->canRedo() ? stack->redoText() : QString();
    action(Action::GeriAl)->setToolTip(undoHint(m_doc));
    action(Action::Yinele)
        ->setToolTip(redo.isEmpty() ? translated(texts::kYineleNone)
                                    : translated(texts::kYineleStep).arg(redo));
}

} // namespace zn::ui
