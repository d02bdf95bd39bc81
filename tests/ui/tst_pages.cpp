// The settings pages: rows built from the schema, the editors' kinds and limits, the grids and their
// models, the lookup bindings and the ten-phone option, and the configuration behind every editor.
#include "config/defaults.h"
#include "configfile/profile.h"
#include "transfer/sequences.h"
#include "ui/bindings.h"
#include "ui/combopage.h"
#include "ui/delegates.h"
#include "ui/emailhelp.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/imagecombo.h"
#include "ui/pagecontrol.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

using namespace zn;
using namespace zn::ui;

namespace {

// Looks among the editor's siblings only, since a buddy label sits beside its editor under the
// same parent. The match is by buddy and not by text or place, so a label that merely stands next
// to the editor does not count. Null when no sibling has the editor as its buddy.
QLabel* labelOf(QWidget* editor) {
    for (QLabel* l : editor->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == editor) return l;
    return nullptr;
}

// The next widget that the Tab key stops at: one that takes focus by Tab itself (not through a proxy, as a
// spin box's inner editor does) and is not inside w.
QWidget* nextTabStop(QWidget* w) {
    // Qt's focus chain is a ring that runs through every widget of the window, labels and
    // containers included, so the walk filters out what Tab passes over. Coming back to w ends it;
    // without that test a window with no other tab stop would loop for ever.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && !n->focusProxy() && !w->isAncestorOf(n)) return n;
    return nullptr;
}

// Types text into w as a keyboard would, letters beyond Latin-1 included.
void typeText(QWidget* w, const QString& text) {
    // The character travels as the event's text with Key_unknown as its key, so no keyboard layout
    // or key code has to exist for it. Each step sends one UTF-16 unit: a character above U+FFFF
    // would arrive as two separate halves.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Names the widget with the same words that expectedKind gives for the schema, so that the two can
// be compared as strings. A masked field is a QLineEdit too; only its non-empty input mask tells
// it from plain text.
QString kindOf(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->inputMask().isEmpty() ? "text" : "mask";
    if (qobject_cast<QSpinBox*>(w)) return "spin";
    if (qobject_cast<ImageCombo*>(w)) return "combo";
    return "?";
}

// The schema's side of the comparison with kindOf. The switch has no default label, so a compiler
// that warns about unhandled enumerators points here when a Kind is added.
QString expectedKind(const SettingDef& def) {
    switch (def.kind) {
    case Kind::Text:
        return "text";
    case Kind::Code7:
        return "mask";
    case Kind::Integer:
        return "spin";
    case Kind::Lookup:
        return "combo";
    case Kind::Real:
        break;
    }
    return "?";
}

} // namespace

// A test that needs the window opens its own UiFixture, so settings, window and simulated unit
// start afresh for each test and each data row. A slot ending in _data fills the table for the
// test of the same name. Anything the window reads while it starts, such as the settings file, has
// to be in place before open().
class PageTests : public QObject {
    Q_OBJECT

  private slots:
    // One row for each entry of the schema, so a new setting is tested without a change here. The
    // id crosses the data table as an int and is cast back in the test. The name is printed with
    // %s and must therefore end in a zero byte.
    void everySettingHasItsRow_data() {
        QTest::addColumn<int>("setting");
        for (const SettingDef& def : settings())
            QTest::addRow("%s", def.name.data()) << int(def.id);
    }
    void everySettingHasItsRow() {
        QFETCH(int, setting);
        const SettingDef& def = zn::setting(Setting(setting));
        UiFixture f;
        TfMain& w = f.open();
        QWidget* editor = w.findChild<QWidget*>(def.name.toString());
        QVERIFY(editor);
        // On its page, labelled by the schema's words, which are also its name for screen readers.
        QWidget* page = editor;
        // Climbs from the editor until the parent is the container PC1Pages, which leaves page as
        // that container's direct child. If the editor is not inside it, the climb ends at the
        // top-level widget and the comparison with the page control's own page fails.
        while (page && page->parentWidget() &&
               page->parentWidget()->objectName() != QStringLiteral("PC1Pages"))
            page = page->parentWidget();
        // value(0) gives a null item when no tab carries the caption, where first() on the empty
        // list would be an error.
        const int at = w.pages()->tabs()->row(
            w.pages()->tabs()->findItems(pageCaption(def.page), Qt::MatchExactly).value(0));
        QCOMPARE(page, w.pages()->page(at));
        // The unit labels and the tab order are judged below by geometry, and Qt lays out a page
        // only once it is shown. Activating it and running the pending events gives those
        // rectangles their final values.
        w.pages()->setActivePage(page);
        QApplication::processEvents();
        QLabel* label = labelOf(editor);
        QVERIFY(label);
        QCOMPARE(label->text(), def.label.toString());
        // Screen readers name an editor by its label: a combo box through the label relation (its own name
        // is the item it shows), any other editor by its name.
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(editor);
        if (qobject_cast<QComboBox*>(editor)) {
            const auto labels = acc->relations(QAccessible::Label);
            // first() must not be called on an empty list, and a failed QVERIFY leaves the test
            // before the next line can do so.
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name), def.label.toString());
        } else {
            QCOMPARE(acc->text(QAccessible::Name), def.label.toString());
        }
        QCOMPARE(kindOf(editor), expectedKind(def));
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Text is limited by its length, a seven-digit code by its mask: each 9 is a place for
            // one digit, and the underscore after the semicolon is what an empty place shows.
            if (def.kind == Kind::Text)
                QCOMPARE(line->maxLength(), def.maxLength);
            else
                QCOMPARE(line->inputMask(), QStringLiteral("9999999;_"));
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            QCOMPARE(spin->minimum(), def.min);
            QCOMPARE(spin->maximum(), def.max);
        }
        if (!def.unit.isEmpty()) {
            bool found = false;
            // QRect::right() is left + width - 1, the last column inside the editor. For an editor
            // at x 100 that is 50 wide it is 149, so a unit label passes from x 149 on and fails
            // at 148.
            for (QLabel* l : editor->parentWidget()->findChildren<QLabel*>())
                found |=
                    l->text() == def.unit.toString() && l->geometry().left() > editor->geometry().right() - 1;
            QVERIFY2(found, "unit label right of the editor");
        }
        // Tab order: the next setting of the same page, top to bottom.
        const auto all = settings();
        // Finds this setting's place in the schema, whose order the tab order has to follow.
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const SettingDef& d) { return d.id == def.id; });
        // The end test comes first because it + 1 may be read only when it is a real entry. The
        // last setting of a page has no successor to compare here; for the phone page,
        // phonePageAndItsOption checks that Tab goes on to the check box.
        if (it + 1 != all.end() && (it + 1)->page == def.page) {
            QWidget* next = w.findChild<QWidget*>((it + 1)->name.toString());
            QCOMPARE(nextTabStop(editor), next);
            QVERIFY(next->geometry().top() > editor->geometry().top());
        }
    }

    void passwordsNeverShow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("secret");
        QTest::addRow("device") << "cxcihazsifre"
                                << "1234567";
        QTest::addRow("apn") << "cxcihazapnsifre"
                             << "gizli-apn";
        QTest::addRow("email") << "cxemail_password"
                               << "posta-sifre";
    }
    // The text is set through the document, so the line edit first has to hold the whole secret
    // before its hiding means anything. The checks look for the first three characters, for
    // example "giz" of "gizli-apn", so that a partly masked display fails as well as a plain one.
    void passwordsNeverShow() {
        QFETCH(QString, name);
        QFETCH(QString, secret);
        UiFixture f;
        TfMain& w = f.open();
        // The view points into the temporary byte array from toLatin1(), which lives until the end
        // of this statement. Storing the view in a variable first would leave it dangling.
        w.document().setText(settingByName(QLatin1StringView(name.toLatin1())), secret);
        auto* line = w.findChild<QLineEdit*>(name);
        QCOMPARE(line->text(), secret);
        QCOMPARE(line->echoMode(), QLineEdit::Password);
        QVERIFY(!line->displayText().contains(secret.left(3)));
        QVERIFY(line->toolTip().isEmpty());
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(line);
        QVERIFY(!acc->text(QAccessible::Value).contains(secret.left(3)));
        // Not every accessible object offers a text interface. Where there is one, it is a second
        // way to the content beside the Value text and has to be masked too.
        if (QAccessibleTextInterface* text = acc->textInterface())
            QVERIFY(!text->text(0, text->characterCount()).contains(secret.left(3)));
    }

    void phonePageAndItsOption() {
        UiFixture f;
        TfMain& w = f.open();
        auto* chv20 = w.findChild<QCheckBox*>(QStringLiteral("chv20"));
        QCOMPARE(chv20->text(), translated(texts::kTenPhones));
        // The tab order runs through the ten phones, then to the check box.
        QWidget* tel10 = w.findChild<QWidget*>(QStringLiteral("cxtel10"));
        QCOMPARE(nextTabStop(tel10), chv20);
        QCOMPARE(nextTabStop(w.findChild<QWidget*>(QStringLiteral("cxtel6"))),
                 w.findChild<QWidget*>(QStringLiteral("cxtel7")));
        // Rows: Telefon 6, the check box, Telefon 7.
        w.pages()->setActivePage(w.findChild<QWidget*>(QStringLiteral("tbTelefonListe")));
        // Lets the page just activated be laid out before the positions of its rows are compared.
        QApplication::processEvents();
        QVERIFY(chv20->geometry().top() > w.findChild<QWidget*>(QStringLiteral("cxtel6"))->geometry().top());
        QVERIFY(chv20->geometry().top() < w.findChild<QWidget*>(QStringLiteral("cxtel7"))->geometry().top());
    }

    // Follows one window through on, off, on and off again; each step starts from the state that
    // the step before left, so the blocks cannot be reordered.
    void tenPhoneOption() {
        UiFixture f;
        TfMain& w = f.open();
        // Returns the number of entries in each list that offers phones, in the order of
        // phoneTargets(). A target is either a combo box on a page, found by name, or a column of
        // an alarm grid, for which no such widget exists.
        auto phoneLists = [&] {
            QList<int> sizes;
            for (QLatin1StringView target : phoneTargets()) {
                if (auto* combo = w.findChild<ImageCombo*>(QString(target))) {
                    sizes.append(int(combo->items().size()));
                    continue;
                }
                // The first five characters name the grid and the rest the field: "cxtv2sms"
                // becomes table tgalarm and field "sms". A target that is no combo box and does
                // not begin with "cxtv2" is taken as a column of tmalarm.
                const Table t =
                    target.startsWith(QLatin1StringView("cxtv2")) ? Table::tgalarm : Table::tmalarm;
                const int field = fieldIndex(t, target.mid(5));
                sizes.append(int(w.model(t)->columnItems(field).size()));
            }
            return sizes;
        };
        auto tel = [&](int n) { return w.findChild<QLineEdit*>(QStringLiteral("cxtel%1").arg(n)); };
        // Reads the file anew at each call, so a choice that was changed only in memory is
        // noticed. The fallback "?" keeps a missing key from passing as one of the expected
        // values.
        auto stored = [&] { return ReadINI("AYAR", "chv20", "?", f.settingsFile()); };
        auto* chv20 = w.findChild<QCheckBox*>(QStringLiteral("chv20"));
        // No settings file: on, ten phones, "True" written.
        QVERIFY(chv20->isChecked());
        // QList<int>(6, 12) is six elements of value 12, not the list 6, 12. Twelve entries are
        // the ten phones and two others; with six phones there are eight.
        QCOMPARE(phoneLists(), QList<int>(6, 12));
        QCOMPARE(stored(), QStringLiteral("True"));
        QVERIFY(tel(7)->isEnabled());
        // Three values that depend on phones 7 to 10 are stored while those are still on offer:
        // the text of phone 8, and the number 9, which stands for "Telefon 8", once in a setting
        // and once in a grid cell. Switching the option must change none of them.
        w.document().setText(Setting::cxtel8, QStringLiteral("05551234567"));
        w.document().setInteger(Setting::cxhataalarm_arama, 9);
        w.document().setCell(Table::tgalarm, 0, tgalarm::sms, 9);
        // Off: six phones, "0", phones 7 to 10 disabled with their text kept, the stored 9 kept and shown
        // as 9.
        chv20->click();
        QCOMPARE(phoneLists(), QList<int>(6, 8));
        QCOMPARE(stored(), QStringLiteral("0"));
        for (int n = 7; n <= 10; ++n)
            QVERIFY(!tel(n)->isEnabled());
        QVERIFY(tel(6)->isEnabled());
        QCOMPARE(tel(8)->text(), QStringLiteral("05551234567"));
        QCOMPARE(w.config().integer(Setting::cxhataalarm_arama), 9);
        auto* arama = w.findChild<ImageCombo*>(QStringLiteral("cxhataalarm_arama"));
        QCOMPARE(arama->currentText(), QStringLiteral("9"));
        ConfigTableModel* alarms = w.model(Table::tgalarm);
        QCOMPARE(alarms->index(0, tgalarm::sms).data().toString(), QStringLiteral("9"));
        QCOMPARE(w.config().cellInt(Table::tgalarm, 0, tgalarm::sms), 9);
        // On again: "-1", and the 9 is "Telefon 8" once more.
        chv20->click();
        QCOMPARE(phoneLists(), QList<int>(6, 12));
        QCOMPARE(stored(), QStringLiteral("-1"));
        // The stored 9 was not touched in between. Only the list behind it grew back, and the
        // description is looked up again from the number.
        QCOMPARE(arama->currentText(), QStringLiteral("Telefon 8"));
        QCOMPARE(alarms->index(0, tgalarm::sms).data().toString(), QStringLiteral("Telefon 8"));
        // "Yeni" leaves the option and the lists alone.
        chv20->click();
        // The option was switched off just before, because off differs from the state a fresh
        // window starts in. Had it been on, a reset to the default could not be told from a value
        // left alone.
        f.click("btnyeni");
        QVERIFY(!chv20->isChecked());
        QCOMPARE(phoneLists(), QList<int>(6, 8));
        QCOMPARE(tel(8)->text(), QString());
    }

    void unreadableOptionStartsOn_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::addRow("maybe") << "maybe" << true;
        QTest::addRow("FALSE") << "FALSE" << false;
        QTest::addRow("0") << "0" << false;
        QTest::addRow("-1") << "-1" << true;
    }
    void unreadableOptionStartsOn() {
        QFETCH(QString, value);
        QFETCH(bool, on);
        UiFixture f;
        // The value has to be in the file before open(), because the window takes the option from
        // there as it starts. "maybe" is neither a number nor a truth word and gives the default,
        // on; "FALSE" shows that case does not matter.
        QVERIFY(WriteINI("AYAR", "chv20", value, f.settingsFile()));
        TfMain& w = f.open();
        QCOMPARE(w.tenPhones(), on);
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("cxtel9"))->isEnabled(), on);
    }

    // Needs no window: the callback stands in for the targets and records every copy as name,
    // number of entries and a "-" when it goes without pictures. "cxtv2durum:3-" is thus three
    // entries shown as words only.
    void bindingsCopyInTheirOrder() {
        ComboPage source;
        QStringList copies;
        bindLookups(source, true, [&](QLatin1StringView target, const ComboItems& items, bool pictures) {
            copies.append(
                QStringLiteral("%1:%2%3").arg(QString(target)).arg(items.size()).arg(pictures ? "" : "-"));
        });
        // The order is part of what is checked. Every phone list comes twice, first with 8 entries
        // and then with 12, so the last copy that a target receives is the one for ten phones. In
        // the reverse order it would end with the six-phone list.
        QCOMPARE(copies, (QStringList{"cxcihazsmscevap:2",    "cxTumAlarmDurum:2",   "cxmodbus_baud:10",
                                      "cxmodbus_parity:3",    "cxmodbus_stopbit:2",  "cxgsmalarm_durum:2",
                                      "cxgsmalarm_buzzer:2",  "cxhataalarm_durum:2", "cxhataalarm_buzzer:2",
                                      "cxhataalarm_arama:8",  "cxhataalarm_email:5", "cxtv4tur:8",
                                      "cxtv4komut:2",         "cxtv2durum:3-",       "cxtv2email:5",
                                      "cxtv2buzzer:2-",       "cxtv3bdurum:2",       "cxtv3kdurum:2",
                                      "cxtv3buzzer:2",        "cxtv3email:5",        "cxtv5islem:4",
                                      "cxhataalarm_sms:8",    "cxtv2sms:8",          "cxtv2arama:8",
                                      "cxtv3sms:8",           "cxtv3arama:8",        "cxhataalarm_sms:12",
                                      "cxhataalarm_arama:12", "cxtv2sms:12",         "cxtv2arama:12",
                                      "cxtv3sms:12",          "cxtv3arama:12"}));
        // The lists are copied from the hidden page's combo boxes, in their order.
        QCOMPARE(source.items(Lookup::ic_baud), comboItems(lookup(Lookup::ic_baud).items));
    }

    void lookupCellsShowDescriptionsAndPictures() {
        UiFixture f;
        TfMain& w = f.open();
        ConfigTableModel* alarms = w.model(Table::tgalarm);
        QCOMPARE(alarms->index(0, tgalarm::durum).data().toString(), QStringLiteral("Devre Dışı"));
        // The columns durum and buzzer are bound without pictures, the entries marked "-" in
        // bindingsCopyInTheirOrder, while email is bound with them. The decoration has to be null
        // and not just an empty image.
        QVERIFY(alarms->index(0, tgalarm::durum).data(Qt::DecorationRole).isNull());
        QVERIFY(alarms->index(0, tgalarm::buzzer).data(Qt::DecorationRole).isNull());
        QVERIFY(!alarms->index(0, tgalarm::email).data(Qt::DecorationRole).isNull());
        ConfigTableModel* regs = w.model(Table::tregister);
        QCOMPARE(regs->index(0, tregister::tur).data().toString(), QStringLiteral("Unsigned Integer"));
        QCOMPARE(regs->index(0, tregister::komut).data().toString(), QStringLiteral("0x03 Read H.Register"));
        QCOMPARE(w.findChild<ImageCombo*>(QStringLiteral("cxmodbus_baud"))->currentText(),
                 QStringLiteral("9600"));
        // A value no item carries shows as its number.
        w.document().setCell(Table::tgalarm, 2, tgalarm::durum, 7);
        QCOMPARE(alarms->index(2, tgalarm::durum).data().toString(), QStringLiteral("7"));
    }

    void renamingAnInputShowsInTheAlarmGrid() {
        UiFixture f;
        TfMain& w = f.open();
        ConfigTableModel* inputs = w.model(Table::tinputs);
        ConfigTableModel* alarms = w.model(Table::tgalarm);
        // A reference cell stores the id of a row in the other table, and ids start at 1 while
        // rows start at 0. The 3 stored here therefore means row 2 of the inputs, the row that is
        // renamed below.
        w.document().setCell(Table::tgalarm, 0, tgalarm::giris, 3);
        QCOMPARE(alarms->index(0, tgalarm::giris).data().toString(),
                 w.config().cellText(Table::tinputs, 2, tinputs::isim));
        QVERIFY(inputs->setData(inputs->index(2, tinputs::isim), QStringLiteral("Kapı")));
        QCOMPARE(alarms->index(0, tgalarm::giris).data().toString(), QStringLiteral("Kapı"));
        // Only the description follows the new name; the stored reference stays the number 3.
        QCOMPARE(w.config().cellInt(Table::tgalarm, 0, tgalarm::giris), 3);
        ConfigTableModel* malarms = w.model(Table::tmalarm);
        QVERIFY(
            w.model(Table::tregister)
                ->setData(w.model(Table::tregister)->index(0, tregister::isim), QStringLiteral("Basınç")));
        // Nothing in this test sets this cell. The check rests on the new configuration, where the
        // first alarm already refers to the first register.
        QCOMPARE(malarms->index(0, tmalarm::register_).data().toString(), QStringLiteral("Basınç"));
    }

    void referenceCellsDropDownTheOtherTable() {
        UiFixture f;
        TfMain& w = f.open();
        GridPage* g = w.gridPage(Table::tgalarm);
        w.pages()->setActivePage(g);
        w.document().setCell(Table::tgalarm, 1, tgalarm::giris, 4);
        const QModelIndex cell = g->model()->index(1, tgalarm::giris);
        g->view()->edit(cell);
        // The delegate creates the editor when edit() is called, so it can be asked for only
        // afterwards. A wrong kind of editor gives null here and stops the test at the next line.
        auto* combo = qobject_cast<QComboBox*>(g->delegate()->openEditor());
        QVERIFY(combo);
        auto* list = qobject_cast<QTableView*>(combo->view());
        QVERIFY(list);
        QCOMPARE(combo->count(), 24);
        QCOMPARE(combo->currentIndex(), 3); // the row whose id is 4
        QCOMPARE(combo->model()->headerData(0, Qt::Horizontal).toString(), translated(texts::kColumnNo));
        QCOMPARE(combo->model()->headerData(1, Qt::Horizontal).toString(), translated(texts::kColumnIsim));
        QCOMPARE(list->columnWidth(0), 40);
        QCOMPARE(list->columnWidth(1), 120);
        // Choosing an entry changes only the open editor; commitPending() carries it into the
        // configuration. Entry 9 is the row with id 10, and it is the id that gets stored.
        combo->setCurrentIndex(9);
        g->commitPending();
        QCOMPARE(w.config().cellInt(Table::tgalarm, 1, tgalarm::giris), 10);
        QCOMPARE(cell.data().toString(), w.config().cellText(Table::tinputs, 9, tinputs::isim));
    }

    void gridsFollowTheSchema() {
        UiFixture f;
        TfMain& w = f.open();
        for (const TableDef& t : tables()) {
            GridPage* g = w.gridPage(t.id);
            QVERIFY(g);
            QTableView* view = g->view();
            // The tester checks the model's consistency when it is created and again on the
            // model's signals until the end of this pass of the loop, so the calls below run under
            // its eye. A breach is reported as a failure of this test.
            QAbstractItemModelTester tester(view->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(view->model()->rowCount(), t.rows);
            QCOMPARE(view->model()->columnCount(), int(t.fields.size()));
            for (int c = 0; c < int(t.fields.size()); ++c)
                QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(),
                         t.fields[c].caption.toString());
            QVERIFY(!view->isSortingEnabled());
            QVERIFY(!view->horizontalHeader()->sectionsClickable());
            // Column 0 is the row's id, which other tables refer to, so it cannot be edited and
            // refuses setData as well. The fields a user may change begin at column 1.
            QVERIFY(!(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsEditable));
            QVERIFY(view->model()->flags(view->model()->index(0, 1)) & Qt::ItemIsEditable);
            // The schema fixes the number of rows. A row added or taken away would also break the
            // rule that row 0 has id 1, on which the reference cells depend.
            QVERIFY(!view->model()->insertRows(0, 1));
            QVERIFY(!view->model()->removeRows(0, 1));
            QVERIFY(!view->model()->setData(view->model()->index(0, 0), 99));
            QCOMPARE(w.config().rowId(t.id, 0), 1);
        }
        // Widths as given; a dash keeps the default.
        QCOMPARE(w.gridPage(Table::tgalarm)->view()->columnWidth(tgalarm::giris), 118);
        QCOMPARE(w.gridPage(Table::tinputs)->view()->columnWidth(tinputs::isim), 243);
        QCOMPARE(w.gridPage(Table::tsenaryo)->view()->columnWidth(tsenaryo::islem), 123);
        QCOMPARE(w.gridPage(Table::tmalarm)->view()->columnWidth(tmalarm::tekrar), 100);
    }

    // A cell still being typed when a command that takes the configuration is clicked: the command takes
    // what is typed, and the grid and the configuration agree on it afterwards.
    void aCellStillBeingTypedIsTaken_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Kaydet") << "btnkaydet";
        QTest::newRow("Yaz") << "btnyaz";
        QTest::newRow("Değişenleri Yaz") << "btndegisenleriyaz";
    }
    void aCellStillBeingTypedIsTaken() {
        QFETCH(QString, command);
        UiFixture f;
        f.virtualTime = true;
        TfMain& w = f.open();
        w.setBackupFolder(f.path(QStringLiteral("backups")));
        // Saving to a file needs no unit; the two writing commands do. Writing only the changes
        // also needs a read beforehand, as there is otherwise nothing to compare the configuration
        // with.
        if (command != u"btnkaydet") {
            QVERIFY(f.connectToUnit());
            if (command == u"btndegisenleriyaz") f.click("btnoku"); // what the unit holds is known
        }
        // Taken after the read above, which replaces the configuration. An earlier copy could
        // differ from the old value that the review shows later.
        const QString old = w.config().cellText(Table::tgalarm, 4, tgalarm::metin);
        GridPage* g = w.gridPage(Table::tgalarm);
        w.pages()->setActivePage(g);
        const QModelIndex cell = g->model()->index(4, tgalarm::metin);
        g->view()->setCurrentIndex(cell);
        g->view()->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(g->delegate()->openEditor());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Yazılıyor"));
        // The typed text must not be in the configuration yet. This proves that the change seen
        // after the click is the command's own doing and not an effect of setText().
        QCOMPARE(w.config().cellText(Table::tgalarm, 4, tgalarm::metin), old);
        QStringList reviewed;
        // Dialogs open while f.click() is still running, so the file name and the answers have to
        // be queued before the click.
        if (command == u"btnkaydet") f.script.fileNames.push_back(f.path(QStringLiteral("typed.ini")));
        // Notes each row of the review as "old|new" and accepts, since a refusal would stop the
        // write. A dialog without the tree named "differences" adds nothing to the list.
        f.script.onDialog = [&](QDialog& d) { // the review of "Değişenleri Yaz": its old and new values
            auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("differences"));
            for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
                reviewed << tree->topLevelItem(i)->text(2) + u'|' + tree->topLevelItem(i)->text(3);
            return int(QDialog::Accepted);
        };
        // Marks how far the unit's log has come, so that mid(before) holds only what this command
        // sends and not the connection or the read.
        const int before = f.unit.exchanges();
        if (command == u"btnyaz") f.script.answers = {QMessageBox::Yes}; // the question before "Yaz"
        f.click(qPrintable(command));
        QCOMPARE(w.config().cellText(Table::tgalarm, 4, tgalarm::metin), QStringLiteral("Yazılıyor"));
        QCOMPARE(cell.data().toString(), QStringLiteral("Yazılıyor"));
        if (command == u"btnkaydet") {
            // The file is compared as raw bytes: it is written in Windows-1254, where the dotless
            // ı is the single byte 0xFD. In UTF-8 it would take two bytes and the search would
            // fail.
            QVERIFY(readAll(f.path(QStringLiteral("typed.ini")))
                        .contains("Yaz\xfd"
                                  "l\xfdyor"));
            return;
        }
        // Alarm 5's text is parameter 71, sent as the unit's character filter leaves it.
        const QString sent = QStringLiteral("<YAZ;71;Yaziliyor>");
        // A full write sends many parameters, so only the presence of this one is checked. On the
        // wire the dotless ı has become a plain i.
        QVERIFY2(f.unit.log().mid(before).contains(sent), qPrintable(f.unit.log().mid(before).join(u' ')));
        QCOMPARE(f.unit.stores(), 1);
        if (command == u"btndegisenleriyaz") {
            QCOMPARE(reviewed, QStringList{old + QStringLiteral("|Yazılıyor")});
            // Here the whole traffic is compared: the one changed parameter and then the closing
            // <YAZ;0;0>. Any further parameter would mean that something unchanged was written.
            QCOMPARE(f.unit.log().mid(before), (QStringList{sent, QStringLiteral("<YAZ;0;0>")}));
        }
        // What the unit now holds is what was sent: nothing is left to write.
        QCOMPARE(w.unitHolds()->cellText(Table::tgalarm, 4, tgalarm::metin), QStringLiteral("Yazılıyor"));
    }

    void cellEditorsTakeTheFieldsRules() {
        UiFixture f;
        TfMain& w = f.open();
        GridPage* g = w.gridPage(Table::tsenaryo);
        w.pages()->setActivePage(g);
        const QModelIndex role = g->model()->index(0, tsenaryo::role);
        g->view()->edit(role);
        auto* spin = qobject_cast<QSpinBox*>(g->delegate()->openEditor());
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 24);
        // Closes the editor without storing anything, so that no edit is left open when the next
        // grid is used.
        g->delegate()->cancelOpenEditor();
        // A real takes a comma or a point; anything else keeps the old value.
        GridPage* regs = w.gridPage(Table::tregister);
        w.pages()->setActivePage(regs);
        const QModelIndex carpan = regs->model()->index(0, tregister::carpan);
        // The three cases run on the same cell in this order. "abc" is no number and must leave
        // the 0.125 of the case before it, so moving the cases changes what is expected.
        for (auto [typed, expected] :
             {std::pair{"2,5", 2.5}, std::pair{"0.125", 0.125}, std::pair{"abc", 0.125}}) {
            regs->view()->edit(carpan);
            auto* line = qobject_cast<QLineEdit*>(regs->delegate()->openEditor());
            QVERIFY(line);
            line->setText(QString::fromLatin1(typed));
            regs->commitPending();
            QCOMPARE(w.config().cellReal(Table::tregister, 0, tregister::carpan), expected);
        }
        // A text cell refuses what Windows-1254 cannot carry, where it is typed.
        GridPage* inputs = w.gridPage(Table::tinputs);
        w.pages()->setActivePage(inputs);
        inputs->view()->edit(inputs->model()->index(0, tinputs::isim));
        auto* name = qobject_cast<QLineEdit*>(inputs->delegate()->openEditor());
        QVERIFY(name);
        name->clear();
        // Sent as key events because QLineEdit does not validate what setText() puts in.
        // Windows-1254 has ş and ı but no Cyrillic letter, so only the last character is refused.
        typeText(name, QStringLiteral("Işık\u0416"));
        QCOMPARE(name->text(), QStringLiteral("Işık"));
        QCOMPARE(name->maxLength(), 16);
    }

    // A cell holds any 16- or 32-bit number, whatever its field's range: opening it shows the number as it
    // is, and committing it unchanged writes it back unchanged.
    void cellsBeyondTheirFieldsRangeStayAsTheyAre_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        // 500 and 0 lie on either side of the range 1 to 24 that this field's editor has in
        // cellEditorsTakeTheFieldsRules. The 70000 further down is more than the 65535 that 16
        // bits can hold.
        QTest::newRow("relay above 24") << int(Table::tsenaryo) << int(tsenaryo::role) << 500;
        QTest::newRow("relay below 1") << int(Table::tsenaryo) << int(tsenaryo::role) << 0;
        QTest::newRow("register number beyond 16 bits")
            << int(Table::tregister) << int(tregister::regno) << 70000;
        QTest::newRow("negative wait") << int(Table::tgalarm) << int(tgalarm::bekleme) << -1;
    }
    void cellsBeyondTheirFieldsRangeStayAsTheyAre() {
        QFETCH(int, table);
        QFETCH(int, field);
        QFETCH(int, value);
        UiFixture f;
        TfMain& w = f.open();
        const Table t = Table(table);
        // The empty string says that the document took the number: the field's range binds the
        // editor, not the stored cell.
        QCOMPARE(w.document().setCell(t, 2, field, value), QString());
        GridPage* g = w.gridPage(t);
        w.pages()->setActivePage(g);
        const QModelIndex cell = g->model()->index(2, field);
        g->view()->setCurrentIndex(cell);
        g->view()->edit(cell);
        auto* spin = qobject_cast<QSpinBox*>(g->delegate()->openEditor());
        QVERIFY(spin);
        // QSpinBox forces a value into its limits. An editor that kept the plain range 1 to 24
        // would show 24 for a stored 500, and the commit below would then overwrite the cell
        // without the user having typed anything.
        QCOMPARE(spin->value(), value);
        g->commitPending();
        QCOMPARE(w.config().cellInt(t, 2, field), value);
        // The field's own range still holds for a cell within it.
        const FieldDef& def = zn::table(t).fields[field];
        // Row 3 was not changed, so its value is within the range and its editor has to come with
        // the schema's limits, not with limits widened for row 2.
        g->view()->edit(g->model()->index(3, field));
        spin = qobject_cast<QSpinBox*>(g->delegate()->openEditor());
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), def.min);
        QCOMPARE(spin->maximum(), def.max);
        g->delegate()->cancelOpenEditor();
    }

    void editorsRefuseWhatTheCodePageCannotCarry() {
        UiFixture f;
        TfMain& w = f.open();
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("cxcihazisim"));
        name->clear();
        // The ideograph U+4E2D has no place in Windows-1254 but the euro sign has. With the
        // refused character in the middle, the test also shows that typing goes on after it.
        typeText(name, QStringLiteral("Şube\u4e2d€"));
        QCOMPARE(name->text(), QStringLiteral("Şube€"));
        // A page editor passes each change on as it is typed; unlike a grid cell it needs no
        // commit.
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("Şube€"));
    }

    void valuesBeyondAnEditorsRangeStayAsTheyAre() {
        UiFixture f;
        TfMain& w = f.open();
        w.document().setInteger(Setting::cxgsmalarm_senaryo, 500);
        auto* spin = w.findChild<QSpinBox*>(QStringLiteral("cxgsmalarm_senaryo"));
        QCOMPARE(spin->value(), 500);
        QCOMPARE(w.config().integer(Setting::cxgsmalarm_senaryo), 500);
        // Committing with nothing edited must not write back a value cut to the field's limit,
        // which would turn the 500 into 128.
        w.commitPending();
        QCOMPARE(w.config().integer(Setting::cxgsmalarm_senaryo), 500);
        spin->setValue(12);
        QCOMPARE(w.config().integer(Setting::cxgsmalarm_senaryo), 12);
        // Checked only after the 12 was set. While 500 was shown the maximum had to be at least
        // 500; once the value is back in range the limit is the field's own 128 again.
        QCOMPARE(spin->maximum(), 128);
    }

    void emailHelp() {
        UiFixture f;
        TfMain& w = f.open();
        const QStringList lines = emailHelpLines();
        QCOMPARE(lines.size(), 67);
        auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("cxMemo1"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText().split(u'\n'), lines);
        // The indices count from 0, so this is the 21st line. The three headings pin the text's
        // layout: a line added or lost above one of them shifts it and fails here.
        QCOMPARE(lines[20], QStringLiteral("CIPHER SUITE:"));
        QCOMPARE(lines[52], QStringLiteral("GMAIL ORNEK: (SSL)"));
        QCOMPARE(lines[60], QStringLiteral("HOTMAIL ORNEK: (STARTLS)"));
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void readShowsTheUnitsValuesOnEveryPage() {
        UiFixture f;
        f.virtualTime = true;
        TfMain& w = f.open();
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        QCOMPARE(w.statusLine()->text(), kDone);
        // Every setting's editor shows what the configuration now holds.
        for (const SettingDef& def : settings()) {
            QWidget* e = w.findChild<QWidget*>(def.name.toString());
            QVERIFY2(e, def.name.data());
            // The configuration is the reference, and each kind of editor is read in its own type.
            // A combo box answers with an optional, so one with nothing selected fails even where
            // the stored number is 0.
            const QVariant v = w.config().value(def.id);
            if (auto* line = qobject_cast<QLineEdit*>(e))
                QCOMPARE(line->text(), v.toString());
            else if (auto* spin = qobject_cast<QSpinBox*>(e))
                QCOMPARE(spin->value(), v.toInt());
            else if (auto* combo = qobject_cast<ImageCombo*>(e))
                QCOMPARE(combo->value(), std::optional<int>(v.toInt()));
            else
                QFAIL(qPrintable(QStringLiteral("%1: an editor of no known kind").arg(def.name)));
        }
        // And the grids what the unit holds: a spot check per table through the model.
        QVERIFY(w.config() != [] {
            // A fresh configuration with the factory values. Without this comparison the loop
            // above would also pass if the read had changed nothing, because editors and
            // configuration would still agree with each other.
            Configuration c;
            Yeni(c, QString(kFactoryDevicePassword));
            return c;
        }());
        for (const TableDef& t : tables()) {
            ConfigTableModel* m = w.model(t.id);
            // The last row is the one that a count off by one would miss. EditRole gives the
            // stored value, where the display text of a lookup or reference would be its
            // description.
            const int last = t.rows - 1;
            QCOMPARE(m->index(last, 1).data(Qt::EditRole), w.config().cell(t.id, last, 1));
        }
        // Compares with the simulated unit itself and not with the configuration: parameter 723 is
        // the first input's name.
        QCOMPARE(w.model(Table::tinputs)->index(0, 1).data().toString(), f.unit.value(723));
    }
};

// Returns the tests as a plain QObject, so the caller needs no declaration of the class, which is
// known only here.
std::unique_ptr<QObject> makePageTests() {
    return std::make_unique<PageTests>();
}

#include "tst_pages.moc"
