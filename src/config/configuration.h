#pragma once
// The values of one configuration: 48 settings and five tables of fixed rows. Plain data with no window
// attached; editors, the transfer sequences and the file code all work on it.
#include "config/schema.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>

namespace zn {

// A value as stored: QString for text kinds, int for whole and lookup numbers, double for reals; a null
// QVariant is a value that was never set (written to a file as an empty value).
class Configuration {
  public:
    Configuration();

    const QVariant& value(Setting s) const { return m_settings[index(s)]; }
    QString text(Setting s) const { return value(s).toString(); }
    qint32 integer(Setting s) const { return value(s).toInt(); }

    // Whether a text can be a value: Windows-1254 carries it and it holds no line break (a value is one line
    // of the configuration file; a text pasted with line breaks would otherwise break the file into lines).
    static bool acceptsText(QStringView text);

    // Refuses (returns false, keeps the old value) a text that acceptsText refuses.
    bool setText(Setting s, const QString& text);
    void setInteger(Setting s, qint32 v) { m_settings[index(s)] = v; }
    // Puts back a value exactly as value() gave it (an undo), null included.
    void restoreValue(Setting s, const QVariant& v) { m_settings[index(s)] = v; }

    int rowCount(Table t) const { return int(m_rows[index(t)].size()); }
    const QVariant& cell(Table t, int row, int field) const { return m_rows[index(t)][row][field]; }
    QString cellText(Table t, int row, int field) const { return cell(t, row, field).toString(); }
    qint32 cellInt(Table t, int row, int field) const { return cell(t, row, field).toInt(); }
    double cellReal(Table t, int row, int field) const { return cell(t, row, field).toDouble(); }
    // The row's id cell: the number the unit's parameters and the file's keys are built from.
    int rowId(Table t, int row) const { return cellInt(t, row, 0); }
    // The first row of t whose id cell is id; -1 when none is.
    int rowOfId(Table t, int id) const {
        for (int row = 0; row < rowCount(t); ++row)
            if (rowId(t, row) == id) return row;
        return -1;
    }

    // Stores a cell as its field's type: text is cut to 16 characters, numbers are converted. Returns an
    // empty text, or the error that refuses the value (a 16-bit field out of range, a text the code page
    // cannot carry or holding a line break, a value that is not of the field's type); the cell then keeps
    // its old value.
    QString setCell(Table t, int row, int field, const QVariant& v);

    // Drops every row of t and appends n rows whose id runs from 1 to n; their other cells are null.
    void recreateRows(Table t, int n);

    bool operator==(const Configuration& o) const = default;

  private:
    static int index(Setting s) { return static_cast<int>(s); }
    static int index(Table t) { return static_cast<int>(t); }

    std::array<QVariant, kSettingCount> m_settings;
    std::array<QList<QList<QVariant>>, kTableCount> m_rows;
};

// The error text for a value outside a 16-bit field's range.
QString outOfRangeText(double value, QLatin1StringView field, double min, double max);

} // namespace zn
