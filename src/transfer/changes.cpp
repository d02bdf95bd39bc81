/*
 * Finds the values that a write would alter or that break their editor's limits, without sending
 * anything. changesOnTheWay walks the transfer groups and hands texts to checkText and whole
 * numbers to checkRange; both append to one list, so the findings stand in transfer order.
 * describeChange later words a single finding from what it carries, without going back to the
 * configuration.
 */
#include "transfer/changes.h"

#include <QCoreApplication>
#include <algorithm>

#include "config/parammap.h"
#include "protocol/replytext.h"

namespace zn {
namespace {

// One text can give two entries: filter and length are tested apart, the length on the text as
// held, before filtering. A maxLength of 0 means there is no limit to test.
void checkText(QList<ValueChange>& out, const TransferItem& item, const QString& text, int maxLength) {
    if (const auto sent = filteredOnTheWay(text)) out.append({item, ValueChange::Filtered, text, *sent});
    if (maxLength > 0 && text.size() > maxLength)
        out.append({item, ValueChange::TooLong, text, {}, 0, maxLength});
}

void checkRange(QList<ValueChange>& out, const TransferItem& item, const QVariant& v, Kind kind, int min,
                int max) {
    // A null must stop here: toInt() would make it 0, which a range of 1 to 10 would report as
    // outside.
    if (kind != Kind::Integer || min > max || v.isNull()) return; // no range to keep
    const qint32 n = v.toInt();
    if (n < min || n > max) out.append({item, ValueChange::OutOfRange, QString::number(n), {}, min, max});
}

} // namespace

QList<ValueChange> changesOnTheWay(const Configuration& config, bool tenPhones) {
    QList<ValueChange> out;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars) {
            if (tenPhonesOnly(p.setting) && !tenPhones) continue;
            const SettingDef& def = setting(p.setting);
            const TransferItem item{p.number, p.setting};
            // A setting that travels as text but is not of Kind::Text gets 0, so only the filter
            // is tested.
            if (p.type == WireType::Text)
                checkText(out, item, config.text(p.setting), def.kind == Kind::Text ? def.maxLength : 0);
            else
                checkRange(out, item, config.value(p.setting), def.kind, def.min, def.max);
        }
        if (!g.isTable()) continue;
        const TableDef& t = table(g.table);
        for (int row = 0; row < config.rowCount(g.table); ++row) {
            // The parameter number is worked out from the row's id, while the item keeps the row's
            // position.
            const int id = config.rowId(g.table, row);
            for (const FieldParam& f : g.fields) {
                const FieldDef& def = t.fields[f.field];
                const TransferItem item{g.parameter(id, f), Setting::None, g.table, row, f.field};
                if (f.type == WireType::Text)
                    checkText(out, item, config.cellText(g.table, row, f.field), 0); // cells hold 16 at most
                else if (f.type == WireType::Integer)
                    checkRange(out, item, config.cell(g.table, row, f.field), def.kind, def.min, def.max);
            }
        }
    }
    return out;
}

namespace {
// What the character filter does to a text, as the unit's filter works: Turkish letters become their plain
// letter (ş → s, the text keeps its length); any other character the unit refuses is dropped.
QString filterReason(const ValueChange& c) {
    static const QString kTurkish = QStringLiteral("ğüşıöçĞÜŞİÖÇ");
    const bool replaced =
        std::any_of(c.value.begin(), c.value.end(), [](QChar ch) { return kTurkish.contains(ch); });
    // Replacing is one for one, so only dropping shortens a text: 5 characters that arrive as 4
    // have lost one.
    const bool dropped = c.sent.size() < c.value.size();
    if (replaced && dropped)
        return QCoreApplication::translate(
            "zn580", "Türkçe harfler düz harfe çevrilir, ş → s; kabul etmediği karakterler atılır");
    if (dropped) return QCoreApplication::translate("zn580", "cihazın kabul etmediği karakterler atılır");
    return QCoreApplication::translate("zn580", "Türkçe harfler düz harfe çevrilir, ş → s");
}
} // namespace

QString describeChange(const ValueChange& c) {
    const bool secret = isPasswordParameter(c.item.parameter);
    switch (c.kind) {
    case ValueChange::Filtered:
        // The filtered form would give away much of a password, so only the reason is told.
        if (secret)
            return QCoreApplication::translate("zn580", "şifre cihaza farklı gider (%1)")
                .arg(filterReason(c));
        // One arg() call with all three strings: chained calls would also replace a "%2" that the
        // user's own text contains.
        return QCoreApplication::translate("zn580", "\"%1\" cihaza \"%2\" olarak gider (%3)")
            .arg(c.value, c.sent, filterReason(c));
    case ValueChange::OutOfRange:
        return QCoreApplication::translate("zn580", "%1, %2 ile %3 aralığının dışında")
            .arg(c.value)
            .arg(c.min)
            .arg(c.max);
    // Only the two counts are shown, so a password needs no branch of its own here.
    case ValueChange::TooLong:
        return QCoreApplication::translate("zn580", "%1 karakter, en çok %2 karakter alır")
            .arg(c.value.size())
            .arg(c.max);
    }
    return {};
}

std::optional<QString> filteredOnTheWay(const QString& text) {
    QString sent = FilterStr(text);
    if (sent == text) return std::nullopt;
    return sent;
}

} // namespace zn
