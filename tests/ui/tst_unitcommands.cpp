// The window's commands beyond its first toolbar, against the simulated unit on a virtual clock: undo of a
// replaced configuration, the comparison dialog, "Değişenleri Yaz" after its review, the verify option and
// the port list following hot-plug.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "transfer/sequences.h"
#include "ui/comparedialog.h"
#include "ui/reviewdialog.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

using namespace zn;
using namespace zn::ui;

namespace {

struct UnitCommandFixture : VirtualUiFixture {
    // The rows of the next dialog the window runs, "page|place|old|new"; the dialog is then answered.
    QStringList rowsOf(QDialog& d) const {
        QStringList rows;
        auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("differences"));
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << tree->topLevelItem(i)->text(c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

} // namespace

class UnitCommandTests : public QObject {
    Q_OBJECT
  private slots:
    void undoBringsBackWhatTheLastReplacingCommandReplaced_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Yeni") << "btnyeni";
        QTest::newRow("Aç") << "btnac";
        QTest::newRow("Oku") << "btnoku";
    }
    void undoBringsBackWhatTheLastReplacingCommandReplaced() {
        QFETCH(QString, command);
        UnitCommandFixture f;
        QVERIFY(!f.action("btngerial")->isEnabled()); // start-up replaces nothing of the user's
        QCOMPARE(f.action("btngerial")->shortcut(), QKeySequence(QKeySequence::Undo));
        if (command == u"btnac") {
            Configuration file;
            Yeni(file, QStringLiteral("5830926"));
            file.setText(Setting::cxcihazisim, QStringLiteral("DOSYA"));
            QCOMPARE(saveConfigurationFile(f.path("a.ini"), file).error(), QString());
            f.script.fileNames.push_back(f.path("a.ini"));
        }
        if (command == u"btnoku") QVERIFY(f.connectToUnit());
        const QString text = f.window->config().cellText(Table::tgalarm, 3, tgalarm::metin);
        f.setName(QStringLiteral("ELLE"));
        f.window->document().setCell(Table::tgalarm, 3, tgalarm::metin, QStringLiteral("Kapi"));
        f.click(qPrintable(command));
        QVERIFY(f.name() != u"ELLE");
        QVERIFY(f.action("btngerial")->isEnabled());
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ELLE"));
        QCOMPARE(f.window->config().cellText(Table::tgalarm, 3, tgalarm::metin), QStringLiteral("Kapi"));
        // The edits before it are steps of their own: the cell, then the name.
        QCOMPARE(f.action("btngerial")->toolTip(), QStringLiteral("Geri Al: Giriş Alarmları 4: Alarm Metni"));
        f.click("btngerial");
        QCOMPARE(f.window->config().cellText(Table::tgalarm, 3, tgalarm::metin), text);
        QCOMPARE(f.name(), QStringLiteral("ELLE"));
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ZN580"));
        QVERIFY(!f.action("btngerial")->isEnabled());
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ZN580"));
    }

    // "Geri Al" while "Oku" runs is refused: the read goes on into the window's configuration, and the
    // configuration it replaced can still be brought back once it has ended.
    void undoWaitsForARunningRead() {
        UnitCommandFixture f;
        QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("ONCE"));
        int replies = 0;
        QObject::connect(&f.window->connection().log, &TerminalLog::appended, [&](const QString& entry) {
            if (entry.startsWith(u"<=") && ++replies == 100) f.click("btngerial");
        });
        f.click("btnoku");
        QVERIFY(replies > 100);
        QCOMPARE(f.window->statusLine()->text(), kDone);
        QCOMPARE(f.name(), QStringLiteral("SIM-ZN580")); // read first, before the click
        QVERIFY(f.window->unitHolds());
        QCOMPARE(*f.window->unitHolds(), f.window->config());
        // Once the read has ended, undo brings back what the read replaced.
        QVERIFY(f.action("btngerial")->isEnabled());
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ONCE"));
    }

    // Only a read in which every parameter came through tells what the unit holds: then "Değişenleri Yaz"
    // may write against it and a backup is kept; a read with a failure, or cancelled, leaves both alone.
    void onlyACompleteReadTellsWhatTheUnitHolds_data() {
        QTest::addColumn<int>("fault"); // on parameter 725, an input's name
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("known");
        QTest::newRow("complete") << int(sim::Fault::None) << false << true;
        QTest::newRow("a value refused") << int(sim::Fault::Hata) << false << false;
        QTest::newRow("no answer") << int(sim::Fault::Silent) << false << false;
        QTest::newRow("cancelled") << int(sim::Fault::None) << true << false;
    }
    void onlyACompleteReadTellsWhatTheUnitHolds() {
        QFETCH(int, fault);
        QFETCH(bool, cancel);
        QFETCH(bool, known);
        UnitCommandFixture f;
        QVERIFY(f.connectToUnit());
        if (fault != int(sim::Fault::None)) {
            sim::FaultRule rule;
            rule.fault = sim::Fault(fault);
            rule.parameter = 725;
            rule.count = Exchange::kTransmissions;
            f.unit.addFault(rule);
        }
        if (cancel) {
            // The count lives in the connection: the block's locals are gone by the time "Oku" runs.
            QObject::connect(&f.window->connection().log, &TerminalLog::appended, f.window.get(),
                             [&f, replies = 0](const QString& entry) mutable {
                                 if (entry.startsWith(u"<=") && ++replies == 100) f.click("btniptal");
                             });
        }
        f.click("btnoku");
        QCOMPARE(f.window->unitHolds().has_value(), known);
        QCOMPARE(f.action("btndegisenleriyaz")->isEnabled(), known);
        QCOMPARE(QDir(f.path("backups")).entryList(QDir::Files).size(), known ? 1 : 0);
    }

    void secondToolbarIsReachableByKeyboardAndScreenReader() {
        UnitCommandFixture f;
        auto* bar = f.window->findChild<QToolBar*>(QStringLiteral("extraBar"));
        QVERIFY(bar);
        QVERIFY(!bar->isMovable());
        QStringList items;
        for (QAction* a : bar->actions())
            items.append(a->objectName());
        QCOMPARE(items, (QStringList{"btngerial", "btnyinele", "", "btnkarsilastir", "btndegisenleriyaz",
                                     "btndogrula", "btnyedekler", "btnrapor", "btnsablon", "bulAction",
                                     "bulSayiAction"}));
        const QList<std::pair<const char*, QString>> captions = {
            {"btnkarsilastir", translated(texts::kKarsilastir)},
            {"btndegisenleriyaz", translated(texts::kDegisenleriYaz)},
            {"btndogrula", translated(texts::kDogrula)},
            {"btnyedekler", translated(texts::kYedekler)},
            {"btnrapor", translated(texts::kRapor)},
            {"btnsablon", translated(texts::kSablonUygula)},
            {"btngerial", translated(texts::kGeriAl)},
            {"btnyinele", translated(texts::kYinele)}};
        for (const auto& [name, caption] : captions) {
            QAction* a = f.action(name);
            QCOMPARE(a->text(), caption);
            QVERIFY2(a->toolTip().startsWith(caption), name);
            QVERIFY2(!a->icon().isNull(), name);
            QWidget* button = bar->widgetForAction(a);
            QVERIFY(button);
            QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(button);
            // The verify option is a check box named by what it does.
            QCOMPARE(acc->text(QAccessible::Name),
                     a == f.action("btndogrula") ? translated(texts::kYazdiktanSonraDogrula) : caption);
            QVERIFY2(button->focusPolicy() & Qt::TabFocus, name);
        }
        // A screen reader tells whether verifying is on.
        QAccessibleInterface* verify =
            QAccessible::queryAccessibleInterface(bar->widgetForAction(f.action("btndogrula")));
        QVERIFY(verify->state().checkable);
        QCOMPARE(bool(verify->state().checked), f.action("btndogrula")->isChecked());
        f.action("btndogrula")->toggle();
        QCOMPARE(bool(verify->state().checked), f.action("btndogrula")->isChecked());
        // "Karşılaştır" opens its menu of the two comparisons.
        QStringList entries;
        for (QAction* a : f.action("btnkarsilastir")->menu()->actions())
            entries.append(a->text());
        QCOMPARE(entries, (QStringList{translated(texts::kDosyaIleKarsilastir),
                                       translated(texts::kCihazIleKarsilastir)}));
    }

    void cancelledOpenLeavesNothingToUndo() {
        UnitCommandFixture f;
        f.setName(QStringLiteral("ELLE"));
        f.script.fileNames.push_back(QString()); // the dialog is cancelled
        f.click("btnac");
        QCOMPARE(f.window->document().undoStack()->count(), 1); // the name's edit, nothing more
        QCOMPARE(f.name(), QStringLiteral("ELLE"));
    }

    void compareDialogShowsTheDifferencesByPage() {
        UnitCommandFixture f;
        Configuration file;
        Yeni(file, QStringLiteral("5830926"));
        file.setText(Setting::cxcihazisim, QStringLiteral("DOSYA"));
        file.setText(Setting::cxemail_password, QStringLiteral("gizli"));
        file.setInteger(Setting::cxmodbus_baud, 9);
        file.setCell(Table::tsenaryo, 1, tsenaryo::role, 5);
        QCOMPARE(saveConfigurationFile(f.path("b.ini"), file).error(), QString());
        f.script.fileNames.push_back(f.path("b.ini"));
        QStringList rows, filtered;
        QString copied;
        f.script.onDialog = [&](QDialog& d) {
            rows = f.rowsOf(d);
            auto* c = qobject_cast<CompareDialog*>(&d);
            c->setPageFilter(QStringLiteral("Modbus Ayarları"));
            copied = c->shownText();
            filtered << QString::number(c->shownRows());
            c->setPageFilter({});
            filtered << QString::number(c->shownRows());
            return int(QDialog::Rejected);
        };
        f.click("btnkarsilastirdosya");
        QCOMPARE(f.script.dialogs, QStringList{"CompareDialog"});
        QCOMPARE(rows,
                 (QStringList{"Cihaz Ayarları|Cihaz İsmi|ZN580|DOSYA", "Modbus Ayarları|Baudrate|9600|115200",
                              "Email Ayarları|Password|********|********", "Senaryolar|No 2 / Röle|1|5"}));
        QCOMPARE(filtered, (QStringList{"1", "4"}));
        QCOMPARE(copied, QStringLiteral("Modbus Ayarları / Baudrate: 9600 -> 115200\n"));
        QCOMPARE(f.name(), QStringLiteral("ZN580")); // the window keeps its configuration
    }

    void compareWithTheUnitReadsItWithoutReplacingTheWindow() {
        UnitCommandFixture f;
        QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("ELLE"));
        QStringList rows;
        f.script.onDialog = [&](QDialog& d) {
            rows = f.rowsOf(d);
            return int(QDialog::Rejected);
        };
        f.click("btnkarsilastircihaz");
        QCOMPARE(f.name(), QStringLiteral("ELLE"));
        QVERIFY2(rows.contains(QStringLiteral("Cihaz Ayarları|Cihaz İsmi|SIM-ZN580|ELLE")),
                 qPrintable(rows.join(u'\n')));
        QVERIFY(f.unit.writes() == 0);
        // A complete read: the unit is known now, and a backup was kept.
        QVERIFY(f.action("btndegisenleriyaz")->isEnabled());
        QCOMPARE(QDir(f.path("backups")).entryList(QDir::Files).size(), 1);
    }

    void turningTenPhonesOnForgetsWhatTheUnitHolds() {
        UnitCommandFixture f;
        auto* chv20 = f.window->findChild<QCheckBox*>(QStringLiteral("chv20"));
        chv20->click();
        QVERIFY(!f.window->tenPhones());
        QVERIFY(f.connectToUnit());
        f.click("btnoku"); // phones 7 to 10 are not read
        QAction* write = f.action("btndegisenleriyaz");
        QVERIFY(write->isEnabled());
        chv20->click(); // six phones to ten: phones 7 to 10 of the unit are unknown
        QVERIFY(!write->isEnabled());
        QVERIFY(!f.window->unitHolds());
        f.click("btnoku");
        QVERIFY(write->isEnabled());
        chv20->click(); // ten to six: what is known of phones 1 to 6 still holds
        QVERIFY(write->isEnabled());
    }

    void changedValuesOnlyAreWrittenAfterTheReview() {
        UnitCommandFixture f;
        QVERIFY(f.connectToUnit());
        QAction* write = f.action("btndegisenleriyaz");
        QVERIFY(!write->isEnabled()); // nothing known of the unit yet
        QVERIFY(write->toolTip().contains(u"bilinmiyor"));
        f.click("btnoku");
        QVERIFY(write->isEnabled());
        QCOMPARE(QDir(f.path("backups")).entryList(QDir::Files).size(), 1);
        f.setName(QStringLiteral("DEPO"));
        f.window->document().setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Kapi"));
        // Cancelled at the review: nothing is sent.
        QStringList rows;
        f.script.onDialog = [&](QDialog& d) {
            rows = f.rowsOf(d);
            return int(QDialog::Rejected);
        };
        int before = f.unit.exchanges();
        f.click("btndegisenleriyaz");
        QCOMPARE(f.script.dialogs, QStringList{"ReviewDialog"});
        QCOMPARE(rows, (QStringList{"Cihaz Ayarları|Cihaz İsmi|SIM-ZN580|DEPO",
                                    "Giriş İsimleri|Giriş No 3 / İsim|" + f.unit.value(725) + "|Kapi"}));
        QCOMPARE(f.unit.exchanges(), before);
        // Confirmed: the two values, then the store.
        f.script.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        f.click("btndegisenleriyaz");
        QCOMPARE(f.unit.log().mid(before), (QStringList{"<YAZ;822;DEPO>", "<YAZ;725;Kapi>", "<YAZ;0;0>"}));
        QCOMPARE(f.window->statusLine()->text(), kDone);
        // The unit now holds the window's configuration: nothing more to write.
        before = f.unit.exchanges();
        f.click("btndegisenleriyaz");
        QCOMPARE(f.unit.exchanges(), before);
        QCOMPARE(f.window->statusLine()->text(), translated(texts::kNothingToWrite));
        // Closing the port forgets what the unit holds.
        f.click("btnkes");
        QVERIFY(!f.window->unitHolds());
        QVERIFY(f.connectToUnit());
        QVERIFY(!write->isEnabled());
    }

    void verifyIsOffAtFirstAndRememberedAndStopsAWrongStore() {
        UnitCommandFixture f;
        QAction* verify = f.action("btndogrula");
        QVERIFY(verify->isCheckable());
        QVERIFY(!verify->isChecked());
        QVERIFY(!readAll(f.settingsFile()).contains("dogrula"));
        verify->trigger();
        QVERIFY(readAll(f.settingsFile()).contains("dogrula=1"));
        QVERIFY(f.connectToUnit());
        f.script.answers = {QMessageBox::Yes}; // the question before "Yaz"
        f.click("btnyaz");                     // a full write, verified: the unit is known afterwards
        QVERIFY(f.action("btndegisenleriyaz")->isEnabled());
        QCOMPARE(f.unit.stores(), 1);
        sim::FaultRule wrong;
        wrong.fault = sim::Fault::WrongValue;
        wrong.parameter = 822;
        wrong.count = 0;
        f.unit.addFault(wrong);
        f.setName(QStringLiteral("DEPO"));
        f.script.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        f.script.messages.clear();
        f.click("btndegisenleriyaz");
        QCOMPARE(f.unit.stores(), 1); // not stored
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].contains(u"EEPROM'a kaydedilmedi"), qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(u"Cihaz Ayarları / Cihaz İsmi: \"DEPO\" yazıldı, cihazda"),
                 qPrintable(f.script.messages[0]));
        QVERIFY(!f.action("btndegisenleriyaz")->isEnabled()); // what the unit holds is unknown again
        // A new window starts with the option as it was left.
        f.window.reset();
        f.open();
        QVERIFY(f.action("btndogrula")->isChecked());
    }

    void manyMismatchesAreCountedBeyondTheFirstTwenty() {
        UnitCommandFixture f;
        f.action("btndogrula")->trigger();
        QVERIFY(f.connectToUnit());
        const int before = f.unit.exchanges();
        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        QSet<int> wrong;
        for (const QString& line : f.unit.log().mid(before)) {
            const int n = line.section(u';', 1, 1).toInt();
            if (line.startsWith(u"<YAZ;") && n > 0 && wrong.size() < 25) wrong.insert(n);
        }
        for (int n : wrong) {
            sim::FaultRule rule;
            rule.fault = sim::Fault::WrongValue;
            rule.parameter = n;
            rule.count = 0;
            f.unit.addFault(rule);
        }
        f.script.messages.clear();
        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        QCOMPARE(f.script.messages.size(), 2); // the question before "Yaz", then the box of what differs
        f.script.messages.removeFirst();
        // One box that fits a screen: the first twenty named, the other five counted.
        const QStringList lines = f.script.messages[0].section(u'|', 1).split(u'\n');
        QCOMPARE(lines.size(), 1 + 20 + 1);
        QCOMPARE(lines.last(), QStringLiteral("… ve 5 parametre daha"));
    }

    // While a port is open, the list follows plugs and pulls and the box keeps the open port's name (a
    // closed port's box offers an adapter just plugged in: tst_flow).
    void portListFollowsHotPlugWithoutChangingTheText() {
        UnitCommandFixture f;
        QVERIFY(f.connectToUnit());
        f.window->portsPlugged({QStringLiteral("ttyACM0"), QStringLiteral("ttyUSB0")});
        QCOMPARE(f.window->portBox()->count(), 2);
        QCOMPARE(f.window->portBox()->itemText(1), QStringLiteral("ttyUSB0"));
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("SIM"));
        f.window->portsPlugged({});
        QCOMPARE(f.window->portBox()->count(), 0);
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("SIM"));
        // Pulled while closed: the name stays, nothing is offered in its place.
        f.click("btnkes");
        f.window->portBox()->setEditText(QStringLiteral("ttyUSB7"));
        f.window->portsPlugged({QStringLiteral("ttyS0")});
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("ttyUSB7"));
    }
};

std::unique_ptr<QObject> makeUnitCommandTests() {
    return std::make_unique<UnitCommandTests>();
}

#include "tst_unitcommands.moc"
