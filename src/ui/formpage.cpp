#include "ui/formpage.h"

#include "transfer/changes.h"
#include "ui/delegates.h"
#include "ui/document.h"
#include "ui/imagecombo.h"
#include "ui/ontheway.h"

#include <QAbstractSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zn::ui {
namespace {

// Wide enough for the longest value that is usual, not for the longest allowed (660 characters).
int textWidth(const QWidget* w, int maxLength) {
    return w->fontMetrics().averageCharWidth() * std::clamp(maxLength, 12, 44) + 12;
}

// A short field (a phone number with its "+", a code) shows its whole length without scrolling: digits are
// wider than the average letter the width above counts with.
constexpr int kWholeUpTo = 16;
int lineWidth(const QLineEdit* line, int maxLength) {
    const int width = textWidth(line, maxLength);
    if (maxLength > kWholeUpTo) return width;
    QStyleOptionFrame option;
    option.initFrom(line);
    option.rect = QRect(0, 0, width, 20);
    option.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line);
    // The edit's own inner margins (2 at each side) and the cursor.
    const int text = line->fontMetrics().horizontalAdvance(u'+' + QString(maxLength - 1, u'0')) + 2 * 2 + 2;
    const QRect inner = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    return std::max(width, text + (width - inner.width()));
}

} // namespace

FormPage::FormPage(ConfigDocument& document, Page page, const std::map<Setting, QWidget*>& extraAfter,
                   QWidget* parent)
    : QWidget(parent), m_doc(document) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(3, 1);
    int row = 0;
    QList<QWidget*> tabChain;
    QList<QWidget*> extras;
    for (const SettingDef& def : zn::settings()) {
        if (def.page != page) continue;
        m_settings.append(def.id);
        QWidget* editor = makeEditor(def);
        auto* label = new QLabel(def.label.toString(), this);
        label->setBuddy(editor);
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1, Qt::AlignLeft);
        if (!def.unit.isEmpty()) grid->addWidget(new QLabel(def.unit.toString(), this), row, 2);
        grid->setRowMinimumHeight(row, kRowPitch);
        tabChain.append(editor);
        ++row;
        if (auto it = extraAfter.find(def.id); it != extraAfter.end()) {
            it->second->setParent(this);
            grid->addWidget(it->second, row, 0, 1, 4);
            grid->setRowMinimumHeight(row, kRowPitch);
            extras.append(it->second);
            ++row;
        }
    }
    grid->setRowStretch(row, 1);
    setLayout(grid);
    // Tab order: the settings from top to bottom, then the extra widgets.
    tabChain += extras;
    for (qsizetype i = 1; i < tabChain.size(); ++i)
        setTabOrder(tabChain[i - 1], tabChain[i]);
    refresh();
    connect(&m_doc, &ConfigDocument::settingChanged, this, qOverload<Setting>(&FormPage::refresh));
    connect(&m_doc, &ConfigDocument::reset, this, qOverload<>(&FormPage::refresh));
}

QWidget* FormPage::makeEditor(const SettingDef& def) {
    const Setting s = def.id;
    QWidget* editor = valueEditor(editorTraits(def), this);
    switch (def.kind) {
    case Kind::Text: {
        auto* line = static_cast<QLineEdit*>(editor);
        line->setFixedWidth(lineWidth(line, def.maxLength));
        connect(line, &QLineEdit::textEdited, this, [this, s, line](const QString& text) {
            m_doc.setText(s, text);
            markOnTheWay(line, s);
        });
        connect(line, &QLineEdit::editingFinished, &m_doc, &ConfigDocument::endTyping);
        break;
    }
    case Kind::Code7: {
        auto* line = static_cast<QLineEdit*>(editor);
        line->setFixedWidth(textWidth(line, 12));
        connect(line, &QLineEdit::textEdited, this, [this, s, line] { m_doc.setText(s, line->text()); });
        connect(line, &QLineEdit::editingFinished, &m_doc, &ConfigDocument::endTyping);
        break;
    }
    case Kind::Integer: {
        auto* spin = static_cast<QSpinBox*>(editor);
        spin->setFixedWidth(textWidth(spin, 10));
        connect(spin, &QSpinBox::editingFinished, &m_doc, &ConfigDocument::endTyping);
        connect(spin, &QSpinBox::valueChanged, this, [this, s, spin, def](int v) {
            m_doc.setInteger(s, v);
            // Once the value is back within the setting's range, so is the editor's.
            if (v >= def.min && v <= def.max) spin->setRange(def.min, def.max);
        });
        break;
    }
    case Kind::Lookup: {
        auto* combo = static_cast<ImageCombo*>(editor);
        combo->setMinimumWidth(textWidth(combo, 16));
        connect(combo, &ImageCombo::valueEdited, this, [this, s](int v) {
            m_doc.endTyping(); // every choice is a step of its own
            m_doc.setInteger(s, v);
        });
        break;
    }
    case Kind::Real: // no setting is a real
        break;
    }
    editor->setObjectName(def.name.toString());
    editor->installEventFilter(this);
    m_editors[s] = editor;
    return editor;
}

QWidget* FormPage::editor(Setting s) const {
    auto it = m_editors.find(s);
    return it == m_editors.end() ? nullptr : it->second;
}

void FormPage::refresh() {
    for (const Setting s : m_settings)
        refresh(s);
}

void FormPage::refresh(Setting s) {
    const auto it = m_editors.find(s);
    if (it == m_editors.end()) return; // a setting of another page
    QWidget* w = it->second;
    const QVariant& v = m_doc.config().value(s);
    const QSignalBlocker block(w);
    if (auto* combo = qobject_cast<ImageCombo*>(w)) {
        const std::optional<int> now = v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        if (combo->value() != now) combo->setValue(now);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // A value beyond the range (from the unit or a file) is shown as it is, never clamped.
        const SettingDef& def = setting(s);
        const int n = v.toInt();
        const int low = std::min(def.min, n), high = std::max(def.max, n);
        // setRange always asks the layout again, so only when the range moves: the form follows a transfer.
        if (spin->minimum() != low || spin->maximum() != high) spin->setRange(low, high);
        if (spin->value() != n) spin->setValue(n);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString text = v.toString();
        if (line->text() != text) line->setText(text);
        if (setting(s).kind == Kind::Text) markOnTheWay(line, s);
    }
}

// An editor keeps Ctrl+Z and Ctrl+Y for its own typing while it has something to undo or redo; once it has
// nothing, the keys reach the window and undo or redo through the document.
bool FormPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if (!undo && !redo) return false;
    QLineEdit* line = qobject_cast<QLineEdit*>(watched);
    if (auto* spin = qobject_cast<QSpinBox*>(watched)) line = spin->findChild<QLineEdit*>();
    if (!line) return false;
    if (undo ? line->isUndoAvailable() : line->isRedoAvailable()) return false;
    event->ignore();
    return true; // not taken by the editor: the window's shortcut runs
}

void FormPage::markOnTheWay(QLineEdit* line, Setting s) {
    const std::optional<QString> kept = filteredOnTheWay(line->text());
    const bool marked = line->property(kOnTheWayProperty).toBool();
    if (!kept && !marked) return; // the usual case, at every refresh: nothing to change
    line->setProperty(kOnTheWayProperty, kept.has_value());
    if (!kept) {
        line->setPalette(QPalette());
        line->setToolTip(QString());
        return;
    }
    QPalette p = line->palette();
    p.setColor(QPalette::Base, kOnTheWayColour);
    line->setPalette(p);
    line->setToolTip(onTheWayHint(*kept, isSecret(s)));
}

void FormPage::commitPending() {
    for (const auto& [s, w] : m_editors)
        if (auto* spin = qobject_cast<QSpinBox*>(w)) spin->interpretText();
}

void FormPage::setReadOnly(bool readOnly) {
    if (readOnly == m_readOnly) return;
    m_readOnly = readOnly;
    for (const auto& [setting, editor] : m_editors) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setReadOnly(readOnly);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
            spin->setReadOnly(readOnly);
        } else if (readOnly && editor->isEnabled()) {
            editor->setEnabled(false);
            m_disabledForReadOnly.append(editor);
        }
    }
    if (!readOnly) {
        for (QWidget* editor : std::exchange(m_disabledForReadOnly, {}))
            editor->setEnabled(true);
    }
}

} // namespace zn::ui
