/*
 * Compares two configurations value by value and words each difference for the user.
 * compareConfigurations goes page by page, settings first and then tables, and tests each pair
 * with sameValue, loosened by the unit's character filter when asUnitHolds is set. What differs is
 * tied to its parameter number through scalarParam or cellParameter, which search the transfer
 * groups. The resulting list feeds parametersOf, for a partial write, and differenceLine, for
 * display.
 */
#include "transfer/compare.h"

#include "config/parammap.h"
#include "config/values.h"
#include "protocol/replytext.h"

namespace zn {

const ScalarParam* scalarParam(Setting s) {
    for (const TransferGroup& g : transferGroups())
        for (const ScalarParam& p : g.scalars)
            if (p.setting == s) return &p;
    return nullptr;
}

namespace {
const TransferGroup* tableGroup(Table t) {
    for (const TransferGroup& g : transferGroups())
        if (g.isTable() && g.table == t) return &g;
    return nullptr;
}
} // namespace

// Gives -1 both when no transfer group moves the table and when its group has no parameter for the
// field.
int cellParameter(Table t, int rowId, int field) {
    if (const TransferGroup* g = tableGroup(t))
        for (const FieldParam& f : g->fields)
            if (f.field == field) return g->parameter(rowId, f);
    return -1;
}

bool sameValue(const QVariant& a, const QVariant& b, Kind kind) {
    // Nulls are settled before the kinds, since toInt() would make a null equal to 0. Here null
    // against "" is the same, null against 0 is a difference ("" against "0").
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() || a.toString() == b.toString();
    switch (kind) {
    case Kind::Text:
    case Kind::Code7:
        return a.toString() == b.toString();
    case Kind::Integer:
    case Kind::Lookup:
        return a.toInt() == b.toInt();
    // 0.1 + 0.2 and 0.3 differ as doubles, but both print as 0.3 at 15 digits and so count as
    // equal.
    case Kind::Real:
        // A file keeps 15 significant digits: values that print alike there are the same value.
        return formatReal(a.toDouble(), u'.') == formatReal(b.toDouble(), u'.');
    }
    return a == b;
}

QList<QString> pageOrder() {
    QList<QString> out;
    for (const PageDef& p : pages())
        out.append(pageCaption(p.id));
    return out;
}

namespace {
QString cellPlace(const TableDef& t, int id, int field) {
    return QStringLiteral("%1 %2 / %3")
        .arg(t.fields[0].caption.toString())
        .arg(id)
        .arg(t.fields[field].caption.toString());
}
} // namespace

// item.row is a position, turned into an id through config, so config must be the one the item's
// row was counted in; for items from compareConfigurations that is `after`.
QString itemPlace(const TransferItem& item, const Configuration& config) {
    if (item.setting != Setting::None) {
        const SettingDef& s = setting(item.setting);
        return QStringLiteral("%1 / %2").arg(pageCaption(s.page), s.label.toString());
    }
    if (item.table != Table::Count) {
        const TableDef& t = table(item.table);
        return QStringLiteral("%1 / %2").arg(pageCaption(t.page),
                                             cellPlace(t, config.rowId(item.table, item.row), item.field));
    }
    return QString::number(item.parameter);
}

bool isSecret(const TransferItem& item) {
    // The setting is asked first because its item may carry -1 as parameter, which says nothing
    // about a password.
    if (item.setting != Setting::None) return isSecret(item.setting);
    return isPasswordParameter(item.parameter);
}

QList<Difference> compareConfigurations(const Configuration& before, const Configuration& after,
                                        const CompareOptions& options) {
    QList<Difference> out;
    auto add = [&](Difference d, const QVariant& a, const QVariant& b, Kind kind, Lookup list) {
        // Must be set before the two valueText calls below, which take the masking from d.secret
        // through format.
        d.secret = isSecret(d.item);
        d.text = kind == Kind::Text || kind == Kind::Code7;
        // As the user reads it: a lookup's description, a real at 15 digits with the point.
        const ValueFormat format{
            u'.', kind == Kind::Lookup ? lookupNames(list, options.tenPhones) : NumberName(), d.secret};
        d.oldValue = valueText(a, kind, format);
        d.newValue = valueText(b, kind, format);
        out.append(d);
    };
    const auto same = [&](const QVariant& a, const QVariant& b, Kind kind) {
        if (sameValue(a, b, kind)) return true;
        // Only Kind::Text gets this second chance; nulls stay out because sameValue has already
        // decided them.
        return options.asUnitHolds && kind == Kind::Text && !a.isNull() && !b.isNull() &&
               FilterStr(a.toString()) == FilterStr(b.toString());
    };
    // Pages form the outer loop, though settings and tables are each scanned again for every page,
    // so that the list comes out in page order.
    for (const PageDef& pageDef : pages()) {
        const QString page = pageCaption(pageDef.id);
        for (const SettingDef& s : settings()) {
            if (s.page != pageDef.id) continue;
            if (s.tenPhonesOnly && !options.tenPhones) continue;
            const ScalarParam* p = scalarParam(s.id);
            const QVariant& a = before.value(s.id);
            const QVariant& b = after.value(s.id);
            if (same(a, b, s.kind)) continue;
            Difference d;
            // A setting that no parameter carries is still listed, with -1 as its number.
            d.item = {p ? p->number : -1, s.id};
            d.page = page;
            d.place = s.label.toString();
            add(d, a, b, s.kind, s.lookup);
        }
        for (const TableDef& t : tables()) {
            if (t.page != pageDef.id) continue;
            for (int row = 0; row < after.rowCount(t.id); ++row) {
                const int id = after.rowId(t.id, row);
                // Rows are matched by id, not by position: id 3 may stand in different rows on the
                // two sides.
                const int oldRow = before.rowOfId(t.id, id);
                if (oldRow < 0) continue; // rows are fixed: a row only one side has is no setting
                // Field 0 is left out: its caption, with the row's id, names the row in cellPlace.
                for (int f = 1; f < int(t.fields.size()); ++f) {
                    const FieldDef& def = t.fields[f];
                    const QVariant& a = before.cell(t.id, oldRow, f);
                    const QVariant& b = after.cell(t.id, row, f);
                    if (same(a, b, def.kind)) continue;
                    Difference d;
                    d.item = {cellParameter(t.id, id, f), Setting::None, t.id, row, f};
                    d.page = page;
                    d.place = cellPlace(t, id, f);
                    add(d, a, b, def.kind, def.lookup);
                }
            }
        }
    }
    return out;
}

QSet<int> parametersOf(const QList<Difference>& differences) {
    QSet<int> out;
    // Differences numbered -1 have no parameter to write and are dropped; the set also merges
    // repeated numbers.
    for (const Difference& d : differences)
        if (d.item.parameter >= 0) out.insert(d.item.parameter);
    return out;
}

QString differenceLine(const Difference& d) {
    // A text that was emptied reads "A" -> "", while numbers and masked passwords stand bare.
    auto shown = [&](const QString& v) { return d.text && !d.secret ? u'"' + v + u'"' : v; };
    return QStringLiteral("%1 / %2: %3 -> %4").arg(d.page, d.place, shown(d.oldValue), shown(d.newValue));
}

} // namespace zn
