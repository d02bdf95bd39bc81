#pragma once
// The grids' cell editors, chosen by the field's kind: a spin box with the field's range, an image combo
// with the column's items, a combo over the referenced table (columns "No" and "İsim"), a line editor for
// reals and one for texts. Text editors take only what Windows-1254 can carry.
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
