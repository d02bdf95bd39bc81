// The lookup bindings against the schema: every editor and grid column the start-up copies a list into is a
// lookup setting or table field whose list that is, every lookup setting and field is bound exactly once, and
// in the window each lookup editor and column offers the list its definition names.
#include "config/schema.h"
#include "configfile/profile.h"
#include "ui/bindings.h"
#include "ui/gridpage.h"
#include "ui/imagecombo.h"
#include "ui/tablemodel.h"
#include "uitest.h"

#include <QCheckBox>
#include <QMap>
#include <QTableView>
#include <optional>

using namespace zn;
using namespace zn::ui;

namespace {

// What a binding's target names: a setting, or a field of a table.
struct Target {
    Setting setting = Setting::None;
    Table table = Table::Count;
    int field = -1;

    Kind kind() const { return setting != Setting::None ? zn::setting(setting).kind : fieldDef().kind; }
    Lookup list() const { return setting != Setting::None ? zn::setting(setting).lookup : fieldDef().lookup; }
    const FieldDef& fieldDef() const { return zn::table(table).fields[field]; }
};

// The editor of that name, or the grid column of that name ("cxtv" + the grid's number + the field's name).
std::optional<Target> resolve(QLatin1StringView name) {
    if (const Setting s = settingByName(name); s != Setting::None) return Target{s};
    for (const TableDef& t : tables())
        for (int f = 0; f < int(t.fields.size()); ++f)
            if (GridPage::columnName(t.id, f) == name) return Target{Setting::None, t.id, f};
    return std::nullopt;
}

// Every lookup setting and lookup field, by its editor's or column's name.
QMap<QString, Target> lookupTargets() {
    QMap<QString, Target> out;
    for (const SettingDef& s : settings())
        if (s.kind == Kind::Lookup) out.insert(QString(s.name), Target{s.id});
    for (const TableDef& t : tables())
        for (int f = 0; f < int(t.fields.size()); ++f)
            if (t.fields[f].kind == Kind::Lookup)
                out.insert(GridPage::columnName(t.id, f), Target{Setting::None, t.id, f});
    return out;
}

} // namespace

class BindingTests : public QObject {
    Q_OBJECT
  private slots:
    void everyTargetIsALookupOfItsList() {
        QMap<QString, int> bound;
        for (const Binding& b : startBindings()) {
            for (QLatin1StringView name : b.targets) {
                const QByteArray where = QByteArray(name.data(), name.size());
                const std::optional<Target> t = resolve(name);
                QVERIFY2(t, where + " names no setting and no table field");
                QVERIFY2(t->kind() == Kind::Lookup, where + " is not a lookup");
                // A phone choice starts on the six-phone list; the ten-phone option then follows.
                QVERIFY2(resolvePhone(t->list(), false) == b.list,
                         where + " gets " + lookup(b.list).name.data() + ", its definition names " +
                             lookup(t->list(), false).name.data());
                ++bound[QString(name)];
            }
        }
        // Every lookup setting and field gets a list, and only one.
        QCOMPARE(bound.keys(), lookupTargets().keys());
        for (auto it = bound.cbegin(); it != bound.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key() + QStringLiteral(" is bound more than once")));
    }

    // The targets the ten-phone option switches are exactly the phone choices of the schema.
    void phoneTargetsAreThePhoneChoices() {
        QStringList targets;
        for (QLatin1StringView name : phoneTargets()) {
            QVERIFY2(resolve(name), name.data());
            targets.append(QString(name));
        }
        QStringList phones;
        const QMap<QString, Target> all = lookupTargets();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.value().list() == Lookup::Phone) phones.append(it.key());
        targets.sort();
        QCOMPARE(targets, phones);
    }

    // In the window, at start and after the option changes, each lookup editor and column offers the list
    // of its definition: a renamed editor or column would offer none.
    void editorsAndColumnsOfferTheirLists_data() {
        QTest::addColumn<bool>("tenPhones");
        QTest::addRow("ten phones") << true;
        QTest::addRow("six phones") << false;
    }
    void editorsAndColumnsOfferTheirLists() {
        QFETCH(bool, tenPhones);
        UiFixture f;
        QVERIFY(WriteINI("AYAR", "chv20", tenPhones ? "-1" : "0", f.settingsFile()));
        TfMain& w = f.open();
        auto check = [&](bool on) {
            const QMap<QString, Target> all = lookupTargets();
            for (auto it = all.cbegin(); it != all.cend(); ++it) {
                const Target& t = it.value();
                const ComboItems expected = comboItems(lookup(t.list(), on).items);
                const QByteArray where = it.key().toLatin1();
                if (t.setting != Setting::None) {
                    auto* combo = w.findChild<ImageCombo*>(it.key());
                    QVERIFY2(combo, where);
                    QVERIFY2(combo->items() == expected, where);
                } else {
                    auto* view = w.findChild<QTableView*>(GridPage::gridName(t.table));
                    QVERIFY2(view, where);
                    auto* model = qobject_cast<ConfigTableModel*>(view->model());
                    QVERIFY2(model, where);
                    QVERIFY2(model->columnItems(t.field) == expected, where);
                }
            }
        };
        check(tenPhones);
        if (QTest::currentTestFailed()) return;
        w.findChild<QCheckBox*>(QStringLiteral("chv20"))->click();
        check(!tenPhones);
    }
};

std::unique_ptr<QObject> makeBindingTests() {
    return std::make_unique<BindingTests>();
}
#include "tst_bindings.moc"
