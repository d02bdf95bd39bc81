#pragma once
// The editors of a value, chosen by its kind: one factory (valueEditor) for the form pages' editors and the
// grids' cells alike. A spin box with the range, an image combo for a lookup, a line editor for a text (only
// what Windows-1254 can carry, at most its length), for the device password (its mask) and for a real; a
// password echoes a mask. A grid's reference cell takes a combo over the referenced table (columns "No" and
// "İsim").
#include "config/schema.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QValidator>

namespace zn::ui {

// Refuses, where it is typed or pasted, any character that Windows-1254 cannot carry, and a line break.
class Cp1254Validator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// What an editor is made for: the kind and the limits of the setting or field.
struct EditorTraits {
    Kind kind = Kind::Text;
    int maxLength = 0; // Kind::Text
    int min = 0;       // Kind::Integer
    int max = 0;
    bool secret = false; // echoes a mask, offers no menu to copy it with
};
EditorTraits editorTraits(const SettingDef& def);
EditorTraits editorTraits(const FieldDef& def); // a text cell holds kTableTextLength characters

// A new editor of those traits, neither named nor connected: the form page and the grid's delegate connect it
// each their own way.
QWidget* valueEditor(const EditorTraits& traits, QWidget* parent);

class FieldDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The editor open in a cell, if any.
    QWidget* openEditor() const { return m_open; }
    // Writes what the open editor holds into the cell and closes it ("Post").
    void commitOpenEditor();
    // Closes the open editor and drops what was typed ("Cancel").
    void cancelOpenEditor();

  private:
    mutable QPointer<QWidget> m_open;
};

} // namespace zn::ui
