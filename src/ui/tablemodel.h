#pragma once
// One table of the configuration as an item model: a row per table row, a column per field, the field's
// caption as header. Cells are read from the document's Configuration and written through the document
// as undoable edits, so the grid, the transfer sequences and the file code all see one set of values, and the
// grid follows every change the document announces. Lookup columns show their item's
// description (and picture), reference columns (giris, register) the referenced row's isim; the stored
// number stays what it is.
#include "config/configuration.h"
#include "ui/imagecombo.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zn::ui {

class ConfigDocument;

class ConfigTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The field's index in its table (the column), for delegates and tests.
    static constexpr int FieldRole = Qt::UserRole + 10;

    ConfigTableModel(ConfigDocument& document, Table table, QObject* parent = nullptr);

    Table table() const { return m_table; }
    const TableDef& definition() const { return zn::table(m_table); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // While read-only no cell is editable and nothing is stored.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The items a lookup column offers, copied from its list; pictures off for a column without a picture
    // list. The cells show the new descriptions at once.
    void setColumnItems(int field, const ComboItems& items, bool pictures);
    const ComboItems& columnItems(int field) const;
    bool columnShowsPictures(int field) const;

    // A reference column shows the isim of the row of other whose id it holds.
    void setReference(int field, ConfigTableModel* other);
    ConfigTableModel* reference(int field) const;
    // The isim of the row with id, or nothing when there is none.
    std::optional<QString> nameOf(int id) const;

  private:
    struct Column {
        ComboItems items;
        bool pictures = true;
        QPointer<ConfigTableModel> reference;
    };
    QVariant display(int row, int field) const;
    // Brings every view up to date after the whole configuration may have changed.
    void refresh();

    ConfigDocument& m_doc;
    const Configuration& m_config;
    Table m_table;
    QList<Column> m_columns;
    int m_rows = 0;
    bool m_readOnly = false;
};

} // namespace zn::ui
