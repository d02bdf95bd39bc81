/*
 * Checks and converts values on their way into a configuration. Texts pass acceptsText, and cells
 * are also fitted to the type their table's field has; a refused value leaves the old one in
 * place.
 */
#include "config/configuration.h"

#include "config/values.h"
#include "text/cp1254.h"

namespace zn {

Configuration::Configuration() = default;

bool Configuration::acceptsText(QStringView text) {
    return cp1254::canEncode(text) && !text.contains(u'\r') && !text.contains(u'\n');
}

bool Configuration::setText(Setting s, const QString& text) {
    if (!acceptsText(text)) return false;
    m_settings[index(s)] = text;
    return true;
}

QString outOfRangeText(double value, QLatin1StringView field, double min, double max) {
    return QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
        .arg(QString::number(value, 'g', 15), field, QString::number(min, 'g', 15),
             QString::number(max, 'g', 15));
}

QString Configuration::setCell(Table t, int row, int field, const QVariant& v) {
    const FieldDef& def = table(t).fields[field];
    // The row has to exist already, so recreateRows must have run for the table; neither index is
    // checked here.
    QVariant& c = m_rows[index(t)][row][field];
    if (v.isNull()) {
        c = QVariant();
        return {};
    }
    bool ok = true;
    switch (def.type) {
    case FieldType::Text16: {
        // The cut comes first, so a character that cannot be stored does no harm beyond the limit.
        const QString text = v.toString().left(kTableTextLength);
        if (!cp1254::canEncode(text))
            return QStringLiteral("'%1' holds a character that Windows-1254 cannot carry").arg(text);
        // The code page was tested just above, so only a line break can fail here.
        if (!acceptsText(text)) return QStringLiteral("'%1' holds a line break").arg(text);
        c = text;
        return {};
    }
    case FieldType::Real: {
        const double d = v.toDouble(&ok);
        if (!ok) return notARealText(v.toString());
        c = d;
        return {};
    }
    case FieldType::Int16:
    case FieldType::Int32: {
        // Converted in 64 bits so that the range test sees the full number: 40000 for an Int16
        // field is refused instead of wrapping.
        const qlonglong n = v.toLongLong(&ok);
        if (!ok) return notAnIntegerText(v.toString());
        const qlonglong lo = def.type == FieldType::Int16 ? kInt16Min : std::numeric_limits<qint32>::min();
        const qlonglong hi = def.type == FieldType::Int16 ? kInt16Max : std::numeric_limits<qint32>::max();
        if (n < lo || n > hi) return outOfRangeText(double(n), def.name, double(lo), double(hi));
        c = int(n);
        return {};
    }
    }
    return {};
}

void Configuration::recreateRows(Table t, int n) {
    const int fieldCount = int(table(t).fields.size());
    auto& rows = m_rows[index(t)];
    rows.clear();
    rows.reserve(n);
    for (int id = 1; id <= n; ++id) {
        // Cells start as null; only field 0, the id, is filled, so row index 0 has id 1.
        QList<QVariant> row(fieldCount);
        row[0] = id;
        rows.append(row);
    }
}

} // namespace zn
