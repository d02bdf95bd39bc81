/*
 * Builds value editors by kind and moves values between them and the grid's model. For a cell, the
 * view calls createEditor, then setEditorData to load it, and setModelData to store it; the last
 * two recognise the editor by its widget class, so a new editor type needs a branch in both.
 * valueEditor does not load or connect anything, which lets it serve outside a grid too. The
 * delegate remembers the latest editor in m_open, so that commitOpenEditor and cancelOpenEditor
 * can end an edit from outside the view.
 */
#include "ui/delegates.h"

#include "config/configuration.h"
#include "config/values.h"
#include "text/cp1254.h"
#include "ui/imagecombo.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>

namespace zn::ui {

// There is no Intermediate result, so a line edit rejects the whole keystroke or paste at once and
// the text before it stays.
QValidator::State Cp1254Validator::validate(QString& input, int&) const {
    return Configuration::acceptsText(input) ? Acceptable : Invalid;
}

namespace {

// The drop-down of a reference cell: the referenced table's id and isim as "No" and "İsim".
class ReferenceColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section <= 1)
            return translated(section == 0 ? texts::kColumnNo : texts::kColumnIsim);
        return QIdentityProxyModel::headerData(section, o, role);
    }
};

// The combo shows column 1 (the name), while column 0 holds the id that the delegate reads and
// writes. The proxy and the view are children of the combo and go away with it.
QComboBox* referenceCombo(QWidget* parent, ConfigTableModel* other) {
    auto* combo = new QComboBox(parent);
    auto* columns = new ReferenceColumns(combo);
    columns->setSourceModel(other);
    auto* view = new QTableView(combo);
    combo->setModel(columns);
    // setView hands the combo's model to the view. Hiding and sizing columns has to come after it,
    // as the view has no columns before.
    combo->setView(view);
    combo->setModelColumn(1);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 2; c < columns->columnCount(); ++c)
        view->hideColumn(c);
    view->setColumnWidth(0, 40);
    view->setColumnWidth(1, 120);
    // The popup may be wider than the cell: with a 16-pixel scroll bar the minimum is 40 + 120 +
    // 16 + 4 = 180.
    view->setMinimumWidth(40 + 120 + view->verticalScrollBar()->sizeHint().width() + 4);
    return combo;
}

} // namespace

EditorTraits editorTraits(const SettingDef& def) {
    return {def.kind, def.maxLength, def.min, def.max, def.secret};
}

// The text length is filled in for all kinds, though valueEditor reads it only for Kind::Text.
// Cells are never marked secret, so no grid editor masks its input.
EditorTraits editorTraits(const FieldDef& def) {
    return {def.kind, kTableTextLength, def.min, def.max, false};
}

QWidget* valueEditor(const EditorTraits& traits, QWidget* parent) {
    QWidget* editor = nullptr;
    switch (traits.kind) {
    case Kind::Text: {
        auto* line = new QLineEdit(parent);
        line->setMaxLength(traits.maxLength);
        line->setValidator(new Cp1254Validator(line));
        editor = line;
        break;
    }
    case Kind::Code7: {
        auto* line = new QLineEdit(parent);
        // Seven digits, each required; the blanks show as "_".
        line->setInputMask(QStringLiteral("9999999;_"));
        editor = line;
        break;
    }
    case Kind::Integer: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(traits.min, traits.max);
        spin->setAccelerated(true);
        editor = spin;
        break;
    }
    case Kind::Lookup:
        editor = new ImageCombo(parent);
        break;
    case Kind::Real:
        // Typed with the point or the comma, read by parseReal when it is taken.
        editor = new QLineEdit(parent);
        break;
    }
    // Done after the switch because more than one kind yields a line edit. For a spin box or an
    // image combo the cast gives null and secret has no effect.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && traits.secret) {
        line->setEchoMode(QLineEdit::Password);
        line->setContextMenuPolicy(Qt::NoContextMenu); // nothing to copy the password out with
    }
    return editor;
}

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    // The index must come straight from a ConfigTableModel; behind a proxy the cast fails and the
    // cell gets no editor. Column 0 is never editable here.
    const auto* model = qobject_cast<const ConfigTableModel*>(index.model());
    if (!model || index.column() == 0) return nullptr;
    const int field = index.column();
    const FieldDef& def = model->definition().fields[field];
    QWidget* editor = nullptr;
    if (def.referencesTable) {
        editor = referenceCombo(parent, model->reference(field));
    } else {
        editor = valueEditor(editorTraits(def), parent);
        if (auto* combo = qobject_cast<ImageCombo*>(editor)) {
            combo->setItems(model->columnItems(field));
            combo->setShowPictures(model->columnShowsPictures(field));
            // createEditor is const but emitting a signal is not, hence the cast. The connection
            // stores a picked value at once, without waiting for the cell to lose the focus.
            auto* self = const_cast<FieldDelegate*>(this);
            connect(combo, &ImageCombo::valueEdited, self, [self, combo] { emit self->commitData(combo); });
        }
    }
    if (editor) {
        editor->setAccessibleName(def.caption.toString());
        editor->setAutoFillBackground(true);
    }
    // Kept in a QPointer, which turns null by itself when the view deletes the editor.
    m_open = editor;
    return editor;
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant v = index.data(Qt::EditRole);
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // A stored value beyond the editor's range is shown as it is, not clamped into the range.
        const int n = v.toInt();
        // With a range of 0 to 100 and a stored 250, the range grows to 0 to 250. Otherwise
        // setValue would clamp to 100, and merely opening and leaving the cell would change the
        // data.
        spin->setRange(std::min(spin->minimum(), n), std::max(spin->maximum(), n));
        spin->setValue(n);
    } else if (auto* image = qobject_cast<ImageCombo*>(editor)) {
        image->setValue(v.isNull() ? std::nullopt : std::optional<int>(v.toInt()));
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int id = v.toInt();
        // An id that is not in the referenced table leaves -1, so the combo shows no selection. If
        // an id occurs twice, the last row wins.
        int at = -1;
        for (int r = 0; r < combo->model()->rowCount(); ++r)
            if (combo->model()->index(r, 0).data(Qt::EditRole).toInt() == id) at = r;
        combo->setCurrentIndex(at);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(index.data(Qt::DisplayRole).toString());
    }
}

// Editors without a valid value write nothing: an image combo without a value, a reference combo
// without a selection or a real that does not parse leaves the cell as it was.
void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Takes in digits that were typed but not yet applied to the spin box's value.
        spin->interpretText();
        model->setData(index, spin->value());
    } else if (auto* image = qobject_cast<ImageCombo*>(editor)) {
        if (image->value()) model->setData(index, *image->value());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Stores the id from column 0, not the row number: choosing row 2 whose id is 7 writes 7.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->model()->index(combo->currentIndex(), 0).data(Qt::EditRole).toInt());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto* m = qobject_cast<const ConfigTableModel*>(model);
        if (m && m->definition().fields[index.column()].kind == Kind::Real) {
            // The decimal point or the comma, whatever the locale; anything else keeps the old value.
            if (const auto d = parseReal(line->text().trimmed(), DecimalSeparator::PointOrComma))
                model->setData(index, *d);
        } else {
            model->setData(index, line->text());
        }
    }
}

void FieldDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// Emits commitData first, which makes the view call setModelData while the editor still exists,
// and only then closes it. m_open is cleared so that a second call does nothing, even if the view
// deletes the editor later.
void FieldDelegate::commitOpenEditor() {
    if (!m_open) return;
    QWidget* editor = m_open;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_open = nullptr;
}

void FieldDelegate::cancelOpenEditor() {
    if (!m_open) return;
    QWidget* editor = m_open;
    // Without commitData the text in the editor never reaches setModelData. The hint also asks the
    // view to revert what the model may have cached.
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_open = nullptr;
}

} // namespace zn::ui
