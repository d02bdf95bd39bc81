/*
 * Puts one table of the configuration before Qt's views. Reads go straight to the Configuration,
 * while an edit goes to the document, whose cellChanged signal comes back here and repaints the
 * cell; a reset of the document ends in refresh(). Lookup and reference columns turn their stored
 * number into a name through the field's Column, which setColumnItems() and setReference() fill.
 * m_rows is the row count the views were told, and it can differ from the configuration's until
 * refresh() has run.
 */
#include "ui/tablemodel.h"

#include "config/values.h"
#include "transfer/changes.h"
#include "ui/document.h"
#include "ui/ontheway.h"
#include "ui/pictures.h"

namespace zn::ui {

// Document and configuration are held by reference, so the document has to outlive the model.
ConfigTableModel::ConfigTableModel(ConfigDocument& document, Table table, QObject* parent)
    : QAbstractTableModel(parent), m_doc(document), m_config(document.config()), m_table(table),
      m_rows(m_config.rowCount(table)) {
    // One Column per field in the same order, so a column number indexes both lists.
    m_columns.resize(qsizetype(definition().fields.size()));
    connect(&m_doc, &ConfigDocument::cellChanged, this, [this](Table t, int row, int field) {
        if (t != m_table) return;
        const QModelIndex cell = index(row, field);
        // These roles all derive from the stored value and go stale together; alignment depends on
        // the field alone and is left out.
        emit dataChanged(cell, cell,
                         {Qt::DisplayRole, Qt::EditRole, Qt::DecorationRole, Qt::AccessibleTextRole,
                          Qt::ToolTipRole, Qt::BackgroundRole});
    });
    // A transfer's cells reach the grid at its end, in one go.
    connect(&m_doc, &ConfigDocument::reset, this, &ConfigTableModel::refresh);
}

int ConfigTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ConfigTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

std::optional<QString> ConfigTableModel::nameOf(int id) const {
    // Bounded by both counts, since the configuration may already have fewer rows than m_rows. The
    // first row with the id wins.
    for (int row = 0; row < m_rows && row < m_config.rowCount(m_table); ++row)
        if (m_config.rowId(m_table, row) == id) return m_config.cellText(m_table, row, 1);
    return std::nullopt;
}

// A reference whose model is unset or destroyed leaves format.name empty, so valueText() gets no
// way to a name.
QVariant ConfigTableModel::display(int row, int field) const {
    const FieldDef& def = definition().fields[field];
    const Column& c = m_columns[field];
    ValueFormat format{regionalDecimalSeparator()};
    if (def.referencesTable) {
        // By the name of the row it points at in the other grid.
        if (c.reference) format.name = [&c](int id) { return c.reference->nameOf(id); };
    } else if (def.kind == Kind::Lookup) {
        // By the description of the item the column offers for it.
        format.name = [&c](int n) -> std::optional<QString> {
            if (const ComboItem* item = findComboItem(c.items, n)) return item->description;
            return std::nullopt;
        };
    }
    return valueText(m_config.cell(m_table, row, field), def.kind, format);
}

QVariant ConfigTableModel::data(const QModelIndex& index, int role) const {
    // checkIndex() tests against m_rows; the second test covers the time before refresh(), when
    // the configuration may be shorter.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.row() >= m_config.rowCount(m_table))
        return {};
    const int field = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return display(index.row(), field);
    case Qt::EditRole:
        return m_config.cell(m_table, index.row(), field);
    case Qt::DecorationRole: {
        const Column& c = m_columns[field];
        if (definition().fields[field].kind != Kind::Lookup || !c.pictures) return {};
        if (const ComboItem* item = findComboItem(c.items, m_config.cellInt(m_table, index.row(), field)))
            return picture(item->picture);
        return {};
    }
    case Qt::TextAlignmentRole: {
        const Kind kind = definition().fields[field].kind;
        // A reference column holds an integer but shows a name, so it is not aligned as a number.
        const bool numeric =
            (kind == Kind::Integer && !definition().fields[field].referencesTable) || kind == Kind::Real;
        return numeric ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    case Qt::ToolTipRole:
    case Qt::BackgroundRole: {
        if (definition().fields[field].kind != Kind::Text) return {};
        const std::optional<QString> kept = filteredOnTheWay(m_config.cellText(m_table, index.row(), field));
        if (!kept) return {};
        return role == Qt::ToolTipRole ? QVariant(onTheWayHint(*kept, false)) : QVariant(kOnTheWayColour);
    }
    case FieldRole:
        return field;
    default:
        return {};
    }
}

// An empty answer from setCell() counts as success. The checks repeat what flags() tells the
// views, because setData() can also be called directly.
bool ConfigTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (m_readOnly || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        index.column() == 0)
        return false;
    // An unchanged value is a success that never reaches the document, so it leaves no undo step.
    if (m_config.cell(m_table, index.row(), index.column()) == value) return true;
    // The document announces the change, and the cell is repainted from that.
    return m_doc.setCell(m_table, index.row(), index.column(), value).isEmpty();
}

Qt::ItemFlags ConfigTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() != 0 && !m_readOnly) f |= Qt::ItemIsEditable; // the id is the row's key
    return f;
}

QVariant ConfigTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole) return definition().fields[section].caption.toString();
        if (role == FieldRole) return section;
    }
    // Rows are numbered from 1 for the user: section 0 reads 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ConfigTableModel::setColumnItems(int field, const ComboItems& items, bool pictures) {
    m_columns[field].items = items;
    m_columns[field].pictures = pictures;
    // Without a list of roles the signal covers them all, text and picture alike. An empty table
    // has no last row to name.
    if (m_rows > 0) emit dataChanged(index(0, field), index(m_rows - 1, field));
}

const ComboItems& ConfigTableModel::columnItems(int field) const {
    return m_columns[field].items;
}

bool ConfigTableModel::columnShowsPictures(int field) const {
    return m_columns[field].pictures;
}

void ConfigTableModel::setReference(int field, ConfigTableModel* other) {
    m_columns[field].reference = other;
    // Renaming a row of the other table changes what this column shows.
    connect(other, &QAbstractItemModel::dataChanged, this,
            [this, field](const QModelIndex& tl, const QModelIndex& br) {
                // Names stand in column 1, so only a range that covers it matters: columns 0 to 2
                // repaint this column, 2 to 3 do not.
                if (tl.column() <= 1 && br.column() >= 1 && m_rows > 0)
                    emit dataChanged(index(0, field), index(m_rows - 1, field));
            });
    // A reset of the other model sends no dataChanged, so it needs a connection of its own.
    connect(other, &QAbstractItemModel::modelReset, this, [this, field] {
        if (m_rows > 0) emit dataChanged(index(0, field), index(m_rows - 1, field));
    });
}

ConfigTableModel* ConfigTableModel::reference(int field) const {
    return m_columns[field].reference;
}

void ConfigTableModel::refresh() {
    const int rows = m_config.rowCount(m_table);
    // Only a reset tells the views of a new row count, and m_rows may change only between its
    // begin and end. With the same count dataChanged is enough and the views keep their selection.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

} // namespace zn::ui
