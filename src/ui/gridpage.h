#pragma once
// A grid page: one table of the configuration in a grid (cxtv1 to cxtv5) and, below it, a navigator that
// offers only to edit the current row, post the edit and cancel it. Rows can be neither inserted nor
// deleted, columns neither sorted nor filtered.
#include "config/schema.h"

#include <QTableView>
#include <QWidget>

class QToolButton;

namespace zn::ui {

class ConfigTableModel;
class FieldDelegate;

class GridPage : public QWidget {
    Q_OBJECT
  public:
    GridPage(ConfigTableModel* model, const QString& caption, QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    ConfigTableModel* model() const { return m_model; }
    FieldDelegate* delegate() const { return m_delegate; }
    // The grid's name, "cxtv" and its number ("cxtv2" for tgalarm).
    static QString gridName(Table t);
    // A column's name, the grid's name and the field's ("cxtv2durum").
    static QString columnName(Table t, int field);

    // Widens a lookup column whose longest description (and picture) would not fit its given width in the
    // font at hand; called once the lists are bound.
    void fitLookupColumns();

    // Writes a value still being typed into its cell.
    void commitPending();

  protected:
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid (Tab itself moves between its cells).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Moves the focus to the next (or previous) control outside the grid.
    void leaveGrid(bool forward);

    ConfigTableModel* m_model;
    QTableView* m_view;
    FieldDelegate* m_delegate;
};

} // namespace zn::ui
