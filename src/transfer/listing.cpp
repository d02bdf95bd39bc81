/*
 * Turns a configuration into display-ready entries, one for each listed setting and each table
 * cell past the first column. listConfiguration walks the pages and, within each, takes the
 * settings before the tables; the single-entry functions build their entries the same way, so both
 * give the same text. Nothing is cached: an entry is a copy of the moment, and its row index goes
 * stale once rows move.
 */
#include "transfer/listing.h"

#include "config/parammap.h"
#include "config/values.h"
#include "protocol/replytext.h"
#include "transfer/compare.h"

namespace zn {
namespace {

// The name of the row of table t whose id is id, as a reference column shows it; nothing without such a row.
std::optional<QString> nameOfId(const Configuration& c, Table t, int id) {
    const int row = c.rowOfId(t, id);
    if (row < 0) return std::nullopt;
    return c.cellText(t, row, 1);
}

// How the listing writes a value of a kind: reals with the options' separator, lookups by their items.
ValueFormat formatOf(Kind kind, Lookup list, const ListingOptions& o) {
    // Kinds other than lookups get an empty name function; cellOfRow fills it in for references.
    return {o.decimalSeparator, kind == Kind::Lookup ? lookupNames(list, o.tenPhones) : NumberName()};
}

} // namespace

bool isListed(Setting s, const ListingOptions& options) {
    return !(tenPhonesOnly(s) && !options.tenPhones);
}

// An alarm's cell holds an id, not a row index: with 3 in giris, the name is that of the input
// whose id is 3, wherever its row stands. An id without a row gives an empty name.
QString rowName(const Configuration& config, Table t, int row) {
    switch (t) {
    case Table::tinputs:
    case Table::tregister:
        return config.cellText(t, row, 1);
    case Table::tgalarm:
        return nameOfId(config, Table::tinputs, config.cellInt(t, row, tgalarm::giris)).value_or(QString());
    case Table::tmalarm:
        return nameOfId(config, Table::tregister, config.cellInt(t, row, tmalarm::register_))
            .value_or(QString());
    case Table::tsenaryo:
    case Table::Count:
        break;
    }
    return {};
}

ListedValue listedSetting(const Configuration& config, Setting s, const ListingOptions& options) {
    const SettingDef& def = setting(s);
    const ScalarParam* p = scalarParam(s);
    ListedValue v;
    v.item = {p ? p->number : -1, s};
    v.page = pageCaption(def.page);
    v.label = def.label.toString();
    v.unit = def.unit.toString();
    // Stays true even when showPasswords unmasks the value, so SettingFinder still leaves it out
    // of the search.
    v.secret = isSecret(v.item);
    ValueFormat format = formatOf(def.kind, def.lookup, options);
    format.masked = v.secret && !options.showPasswords;
    v.value = valueText(config.value(s), def.kind, format);
    return v;
}

namespace {
ListedValue cellOfRow(const Configuration& config, Table t, int row, int field, const ListingOptions& options,
                      const QString& name) {
    const TableDef& def = table(t);
    const FieldDef& f = def.fields[field];
    // The parameter number and the place are built from the id, while the item keeps the row
    // index.
    const int id = config.rowId(t, row);
    ListedValue v;
    v.item = {cellParameter(t, id, field), Setting::None, t, row, field};
    v.page = pageCaption(def.page);
    // The id must stay last, after a space: SettingFinder takes the text behind the last space as
    // the row's number.
    v.place = QStringLiteral("%1 %2").arg(def.fields[0].caption.toString()).arg(id);
    v.label = f.caption.toString();
    v.rowName = name;
    ValueFormat format = formatOf(f.kind, f.lookup, options);
    // A reference is shown by the name of the row it points at.
    if (f.referencesTable)
        format.name = [&config, &f](int ref) { return nameOfId(config, f.references, ref); };
    v.value = valueText(config.cell(t, row, field), f.kind, format);
    return v;
}
} // namespace

ListedValue listedCell(const Configuration& config, Table t, int row, int field,
                       const ListingOptions& options) {
    return cellOfRow(config, t, row, field, options, rowName(config, t, row));
}

QList<ListedValue> listConfiguration(const Configuration& config, const ListingOptions& options) {
    QList<ListedValue> out;
    // Only a size hint; the list grows past it if needed.
    out.reserve(1600);
    for (const PageDef& page : pages()) {
        for (const SettingDef& s : settings())
            if (s.page == page.id && isListed(s.id, options))
                out.append(listedSetting(config, s.id, options));
        for (const TableDef& t : tables()) {
            if (t.page != page.id) continue;
            for (int row = 0; row < config.rowCount(t.id); ++row) {
                // Worked out once per row, since an alarm's name takes a search by id.
                const QString name = rowName(config, t.id, row);
                // Field 0 gets no entry of its own, its caption being part of each place: a row of
                // five fields gives four entries.
                for (int f = 1; f < int(t.fields.size()); ++f)
                    out.append(cellOfRow(config, t.id, row, f, options, name));
            }
        }
    }
    return out;
}

} // namespace zn
