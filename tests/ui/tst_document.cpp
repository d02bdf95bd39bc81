// The configuration as a document: every kind of edit is one step that the toolbar's "Geri Al" and "Yinele"
// take back and forth; the caption names the file and carries the modified mark; nothing unsaved goes without
// a question; and every action follows one window state.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "ui/actionstate.h"
#include "ui/delegates.h"
#include "ui/document.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/imagecombo.h"
#include "ui/pagecontrol.h"
#include "ui/tablemodel.h"
#include "uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <functional>

using namespace zn;
using namespace zn::ui;

namespace {

struct DocumentFixture : VirtualUiFixture {
    ConfigDocument& doc() const { return window->document(); }
    QUndoStack* stack() const { return doc().undoStack(); }
    // The caption as the window manager shows it: Qt puts the modified mark in place of "[*]".
    QString shownCaption() const { return window->windowHandle()->title(); }
    QWidget* editor(Setting s) const { return window->formPage(s)->editor(s); }
    void showPageOf(QWidget* w) const {
        for (int i = 0; i < window->pages()->count(); ++i)
            if (window->pages()->page(i)->isAncestorOf(w))
                window->pages()->setActivePage(window->pages()->page(i));
    }
    // Types text into the grid cell as a user does: the cell's editor, the keys, then the cell is left.
    void typeIntoCell(Table t, int row, int field, const QString& text) const {
        GridPage* g = window->gridPage(t);
        window->pages()->setActivePage(g);
        const QModelIndex cell = g->model()->index(row, field);
        g->view()->setCurrentIndex(cell);
        g->view()->edit(cell);
        auto* line = qobject_cast<QLineEdit*>(g->delegate()->openEditor());
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, text);
        g->delegate()->commitOpenEditor(); // as the grid's "Post" and leaving the cell do
    }
    void saveAs(const QString& name) {
        script.fileNames.push_back(path(name));
        click("btnkaydet");
    }
};

// What an edit of each kind changes, and what shows it.
struct EditKind {
    std::function<void(DocumentFixture&)> edit;
    std::function<QString(DocumentFixture&)> shown; // the value as its editor or cell shows it
    QString step;                                   // the step's text in the hints
};

EditKind editKind(const QString& kind) {
    if (kind == u"text editor")
        return {[](DocumentFixture& f) {
                    auto* line = static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim));
                    f.showPageOf(line);
                    line->setFocus();
                    line->selectAll();
                    QTest::keyClicks(line, QStringLiteral("Depo 2"));
                    QTest::keyClick(line, Qt::Key_Tab); // leaves the editor: the typing is one step
                },
                [](DocumentFixture& f) {
                    return static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim))->text();
                },
                QStringLiteral("Cihaz İsmi")};
    if (kind == u"spin box")
        return {[](DocumentFixture& f) {
                    auto* spin = static_cast<QSpinBox*>(f.editor(Setting::cxcihazsmslimit));
                    f.showPageOf(spin);
                    spin->setFocus();
                    spin->selectAll();
                    QTest::keyClicks(spin, QStringLiteral("250"));
                    QTest::keyClick(spin, Qt::Key_Up);
                    QTest::keyClick(spin, Qt::Key_Tab);
                },
                [](DocumentFixture& f) {
                    return QString::number(
                        static_cast<QSpinBox*>(f.editor(Setting::cxcihazsmslimit))->value());
                },
                QStringLiteral("SMS Limit")};
    if (kind == u"lookup choice")
        return {[](DocumentFixture& f) {
                    auto* combo = static_cast<ImageCombo*>(f.editor(Setting::cxmodbus_baud));
                    f.showPageOf(combo);
                    combo->setFocus();
                    QTest::keyClick(combo, Qt::Key_Down);
                },
                [](DocumentFixture& f) {
                    return static_cast<ImageCombo*>(f.editor(Setting::cxmodbus_baud))->currentText();
                },
                QStringLiteral("Baudrate")};
    if (kind == u"grid cell")
        return {[](DocumentFixture& f) {
                    f.typeIntoCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Arka Kapi"));
                },
                [](DocumentFixture& f) {
                    return f.window->model(Table::tinputs)->index(2, tinputs::isim).data().toString();
                },
                QStringLiteral("Giriş İsimleri 3: İsim")};
    if (kind == u"Yeni")
        return {[](DocumentFixture& f) { f.click("btnyeni"); },
                [](DocumentFixture& f) {
                    return static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim))->text();
                },
                QStringLiteral("Yeni")};
    if (kind == u"Oku")
        return {[](DocumentFixture& f) {
                    QVERIFY(f.connectToUnit());
                    f.click("btnoku");
                },
                [](DocumentFixture& f) {
                    return static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim))->text() + u'|' +
                           f.window->model(Table::tinputs)->index(0, tinputs::isim).data().toString();
                },
                QStringLiteral("Oku")};
    return {};
}

QString enabledOnes(const std::array<ActionState, kActionCount>& states, bool visible) {
    QStringList names;
    for (int i = 0; i < kActionCount; ++i)
        if (visible ? !states[i].visible : states[i].enabled) names << actionName(Action(i));
    names.sort();
    return names.join(u' ');
}

} // namespace

class DocumentTests : public QObject {
    Q_OBJECT
  private slots:
    void everyKindOfEditIsOneStepBackAndForth_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"text editor", "spin box", "lookup choice", "grid cell", "Yeni", "Oku"})
            QTest::newRow(kind) << kind;
    }
    void everyKindOfEditIsOneStepBackAndForth() {
        QFETCH(QString, kind);
        DocumentFixture f;
        const EditKind k = editKind(kind);
        if (kind == u"Yeni" || kind == u"Oku") {
            // Something of the user's for the replacement to replace.
            f.setName(QStringLiteral("Elle"));
            f.typeIntoCell(Table::tinputs, 0, tinputs::isim, QStringLiteral("On Kapi"));
        }
        QVERIFY(!f.action("btnyinele")->isEnabled());
        const Configuration before = f.window->config();
        const QString shownBefore = k.shown(f);
        const int steps = f.stack()->count();
        k.edit(f);
        const Configuration after = f.window->config();
        const QString shownAfter = k.shown(f);
        QVERIFY2(!(after == before), "the edit changed nothing");
        QVERIFY(shownAfter != shownBefore);
        QCOMPARE(f.stack()->count(), steps + 1);
        QCOMPARE(f.action("btngerial")->toolTip(), QStringLiteral("Geri Al: ") + k.step);

        f.click("btngerial");
        QVERIFY(f.window->config() == before);
        QCOMPARE(k.shown(f), shownBefore);
        QVERIFY(f.action("btnyinele")->isEnabled());
        QCOMPARE(f.action("btnyinele")->toolTip(), QStringLiteral("Yinele: ") + k.step);

        f.click("btnyinele");
        QVERIFY(f.window->config() == after);
        QCOMPARE(k.shown(f), shownAfter);
        QVERIFY(!f.action("btnyinele")->isEnabled());
    }

    // While an editor is being typed in, Ctrl+Z is its own; once it has nothing left, the window's undo runs.
    void ctrlZInAnEditorUndoesItsTypingThenTheDocument() {
        DocumentFixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.typeIntoCell(Table::tinputs, 1, tinputs::isim, QStringLiteral("Garaj"));
        auto* line = static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim));
        f.showPageOf(line);
        line->setFocus();
        const QString name = line->text();
        line->end(false);
        QTest::keyClicks(line, QStringLiteral("X"));
        QCOMPARE(f.name(), name + u'X');
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), name); // the editor's own undo, and the configuration with it
        QCOMPARE(f.name(), name);
        QVERIFY(line->hasFocus());
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier); // nothing left in the editor: the cell's edit
        QCOMPARE(f.window->config().cellText(Table::tinputs, 1, tinputs::isim), QStringLiteral("Giris 2"));
        QCOMPARE(f.action("btnyinele")->toolTip(), QStringLiteral("Yinele: Giriş İsimleri 2: İsim"));
        f.click("btnyinele");
        QCOMPARE(f.window->config().cellText(Table::tinputs, 1, tinputs::isim), QStringLiteral("Garaj"));
    }

    void captionNamesTheFileAndMarksUnsavedChanges() {
        DocumentFixture f;
        const QString program = QStringLiteral("KAVEL - ZN580       1.0.0");
        QCOMPARE(f.shownCaption(), program);
        f.setName(QStringLiteral("Depo"));
        QCOMPARE(f.shownCaption(), program + u'*');
        f.saveAs(QStringLiteral("site.ini"));
        QCOMPARE(f.shownCaption(), program + QStringLiteral(" - site.ini"));
        QVERIFY(!f.window->isWindowModified());
        // Undoing back to what was saved is clean again; redoing away from it is not.
        f.setName(QStringLiteral("Ambar"));
        QCOMPARE(f.shownCaption(), program + QStringLiteral(" - site.ini*"));
        f.click("btngerial");
        QCOMPARE(f.shownCaption(), program + QStringLiteral(" - site.ini"));
        f.click("btngerial"); // before the save
        QVERIFY(f.window->isWindowModified());
        f.click("btnyinele");
        QVERIFY(!f.window->isWindowModified());
        // A read from the unit is not saved anywhere: no file, and unsaved.
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        QCOMPARE(f.shownCaption(), program + QStringLiteral("* - Cihaz: ") + f.window->unitName());
        f.click("btnkes"); // the caption names the unit only while it is connected
        QCOMPARE(f.shownCaption(), program + u'*');
        // "Aç" of another file names it and is clean.
        Configuration other;
        Yeni(other, QStringLiteral("5830926"));
        QCOMPARE(saveConfigurationFile(f.path(QStringLiteral("diger.ini")), other).error(), QString());
        f.script.fileNames.push_back(f.path(QStringLiteral("diger.ini")));
        f.click("btnac");
        QCOMPARE(f.shownCaption(), program + QStringLiteral(" - diger.ini"));
        // "Yeni" starts a new configuration: no file, nothing unsaved.
        f.click("btnyeni");
        QCOMPARE(f.shownCaption(), program);
    }

    // With unsaved changes "Yeni", "Aç", "Oku" and closing ask first: Kaydet saves and goes on, Kaydetme goes
    // on, İptal leaves everything as it was.
    void unsavedChangesAreNeverDroppedWithoutAQuestion_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        for (const char* command : {"Yeni", "Aç", "Oku", "Çıkış"}) {
            QTest::addRow("%s, Kaydet", command) << command << int(QMessageBox::Save);
            QTest::addRow("%s, Kaydetme", command) << command << int(QMessageBox::Discard);
            QTest::addRow("%s, İptal", command) << command << int(QMessageBox::Cancel);
            QTest::addRow("%s, Escape", command) << command << int(QMessageBox::Escape);
        }
    }
    void unsavedChangesAreNeverDroppedWithoutAQuestion() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        DocumentFixture f;
        f.window.reset();
        f.askToSave = true;
        f.open();
        if (command == u"Oku") QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("Düzenlendi"));
        Configuration file;
        Yeni(file, QStringLiteral("5830926"));
        file.setText(Setting::cxcihazisim, QStringLiteral("Dosyadaki"));
        QCOMPARE(saveConfigurationFile(f.path(QStringLiteral("dosya.ini")), file).error(), QString());
        f.script.answers.push_back(QMessageBox::StandardButton(answer));
        if (answer == QMessageBox::Save) f.script.fileNames.push_back(f.path(QStringLiteral("kayit.ini")));
        if (command == u"Aç") f.script.fileNames.push_back(f.path(QStringLiteral("dosya.ini")));
        const int readsBefore = f.unit.reads();

        bool closed = false;
        if (command == u"Yeni") f.click("btnyeni");
        if (command == u"Aç") f.click("btnac");
        if (command == u"Oku") f.click("btnoku");
        if (command == u"Çıkış") closed = f.window->close();

        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].startsWith(command + u'|'), qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(u"kaydedilmedi"), qPrintable(f.script.messages[0]));
        const bool goesOn = answer == QMessageBox::Save || answer == QMessageBox::Discard;
        if (!goesOn) {
            QCOMPARE(f.name(), QStringLiteral("Düzenlendi"));
            QVERIFY(f.window->isWindowModified());
            QVERIFY(f.window->isVisible());
            QVERIFY(!closed);
            QCOMPARE(f.unit.reads(), readsBefore);
            QCOMPARE(f.script.fileDialogs, 0);
            QCOMPARE(f.stack()->count(), 1); // the edit, and nothing after it
            return;
        }
        if (answer == QMessageBox::Save) {
            Configuration saved;
            QCOMPARE(
                loadConfigurationFile(f.path(QStringLiteral("kayit.ini")), saved, QStringLiteral("5830926"))
                    .error(),
                QString());
            QCOMPARE(saved.text(Setting::cxcihazisim), QStringLiteral("Düzenlendi"));
        } else {
            QVERIFY(!QFile::exists(f.path(QStringLiteral("kayit.ini"))));
        }
        if (command == u"Yeni") QCOMPARE(f.name(), QStringLiteral("ZN580"));
        if (command == u"Aç") QCOMPARE(f.name(), QStringLiteral("Dosyadaki"));
        if (command == u"Oku") QCOMPARE(f.name(), QStringLiteral("SIM-ZN580"));
        if (command == u"Çıkış") {
            QVERIFY(closed);
            QVERIFY(!f.window->isVisible());
        }
    }

    // A save that does not happen (its dialog cancelled) keeps the question's "İptal": nothing is dropped.
    void aCancelledSaveDropsNothing() {
        DocumentFixture f;
        f.window.reset();
        f.askToSave = true;
        f.open();
        f.setName(QStringLiteral("Düzenlendi"));
        f.script.answers.push_back(QMessageBox::Save);
        f.script.fileNames.push_back(QString()); // the save dialog cancelled
        f.click("btnyeni");
        QCOMPARE(f.name(), QStringLiteral("Düzenlendi"));
        QVERIFY(f.window->isWindowModified());
        // Nothing changed, nothing asked.
        f.script.messages.clear();
        f.click("btngerial");
        f.click("btnyeni");
        QCOMPARE(f.script.messages, QStringList());
    }

    // The document alone: typing in one editor is one step until it ends, a step typed back to where it began
    // goes, and a replacement is one step, nested ones included, with undo refused while it runs.
    void typingMakesOneStepUntilItEnds() {
        ConfigDocument d;
        Yeni(d.beginReplace(), QStringLiteral("5830926"));
        d.endReplace(QStringLiteral("Yeni"), {});
        d.resetHistory();
        const Setting name = Setting::cxcihazisim;
        d.setText(name, QStringLiteral("A"));
        d.setText(name, QStringLiteral("AB"));
        QCOMPARE(d.undoStack()->count(), 1);
        d.setText(Setting::cxtel1, QStringLiteral("0532"));
        QCOMPARE(d.undoStack()->count(), 2); // another setting
        d.endTyping();
        d.setText(name, QStringLiteral("ABC"));
        QCOMPARE(d.undoStack()->count(), 3);
        d.endTyping();
        d.setText(Setting::cxtel2, QStringLiteral("1"));
        d.setText(Setting::cxtel2, QString());
        QCOMPARE(d.undoStack()->count(), 3); // typed back to where it began: no step
        QVERIFY(!d.setText(name, QStringLiteral("iki\nsatır")));
        QCOMPARE(d.undoStack()->count(), 3);
        d.undo();
        QCOMPARE(d.config().text(name), QStringLiteral("AB"));
        d.undo();
        d.undo();
        QCOMPARE(d.config().text(name), QStringLiteral("ZN580"));
        QVERIFY(!d.isModified());
    }
    // Typing into an editor, leaving it and typing into it again are two steps: "Geri Al" takes back the
    // second typing only.
    void typingAgainAfterLeavingTheEditorIsAnotherStep() {
        DocumentFixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        auto* line = static_cast<QLineEdit*>(f.editor(Setting::cxcihazisim));
        f.showPageOf(line);
        const int steps = f.stack()->count();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Depo"));
        QTest::keyClick(line, Qt::Key_Tab);
        QVERIFY(!line->hasFocus());
        line->setFocus();
        line->end(false);
        QTest::keyClicks(line, QStringLiteral(" 2"));
        QTest::keyClick(line, Qt::Key_Tab);
        QCOMPARE(f.name(), QStringLiteral("Depo 2"));
        QCOMPARE(f.stack()->count(), steps + 2);
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("Depo"));
        QCOMPARE(line->text(), QStringLiteral("Depo"));
    }

    // A file that failed half-way is not what the disk holds: the window stays unsaved, and "Yeni" asks
    // before dropping it.
    void aFileThatFailedHalfWayIsNotTakenForSaved() {
        DocumentFixture f;
        f.window.reset();
        f.askToSave = true;
        f.open();
        QVERIFY(!f.window->isWindowModified());
        QFile bad(f.path(QStringLiteral("bad.ini")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[cihaz]\r\nisim=Yarim\r\nsifre=1234567\r\n[modbus]\r\nbaud=cok\r\n");
        bad.close();
        f.script.fileNames.push_back(bad.fileName());
        f.click("btnac");
        QVERIFY2(f.window->statusLine()->text().startsWith(QStringLiteral("Dosya açılamadı: ")),
                 qPrintable(f.window->statusLine()->text()));
        QVERIFY(f.window->isWindowModified());
        f.script.messages.clear();
        f.script.answers.push_back(QMessageBox::Cancel);
        f.click("btnyeni");
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].startsWith(QStringLiteral("Yeni|")), qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(u"kaydedilmedi"), qPrintable(f.script.messages[0]));
    }
    void aReplacementIsOneStepAndUndoWaitsForIt() {
        ConfigDocument d;
        d.setText(Setting::cxcihazisim, QStringLiteral("Elle"));
        Configuration& c = d.beginReplace();
        QVERIFY(!d.canUndo());
        d.undo();
        QCOMPARE(d.config().text(Setting::cxcihazisim), QStringLiteral("Elle"));
        c.setText(Setting::cxcihazisim, QStringLiteral("Okunan"));
        d.beginReplace().setText(Setting::cxtel1, QStringLiteral("05321112233")); // nested: joins
        d.endReplace(QStringLiteral("iç"), {});
        d.setText(Setting::cxtel2, QStringLiteral("05554443322")); // an edit meanwhile joins too
        QCOMPARE(d.undoStack()->count(), 1);
        d.endReplace(QStringLiteral("Oku"), {{ConfigDocument::Origin::Unit, {}, QDateTime::currentDateTime()},
                                             QStringLiteral("Okuma yarıda kaldı"),
                                             std::nullopt,
                                             0});
        QCOMPARE(d.undoStack()->count(), 2);
        QCOMPARE(d.undoStack()->undoText(), QStringLiteral("Oku"));
        QCOMPARE(d.incomplete(), QStringLiteral("Okuma yarıda kaldı"));
        d.undo();
        QCOMPARE(d.config().text(Setting::cxcihazisim), QStringLiteral("Elle"));
        QVERIFY(d.config().text(Setting::cxtel1).isEmpty());
        QVERIFY(d.config().text(Setting::cxtel2).isEmpty());
        QVERIFY(d.incomplete().isEmpty()); // what was known before comes back with the values
        d.redo();
        QCOMPARE(d.config().text(Setting::cxtel2), QStringLiteral("05554443322"));
        QCOMPARE(d.incomplete(), QStringLiteral("Okuma yarıda kaldı"));
    }

    // Every action's enabled and visible state follows from the window's state alone.
    void actionsFollowTheWindowState_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<bool>("unitKnown");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("hidden");
        // What only reads or looks stays usable during a transfer; the file commands wait for its end.
        const QString always =
            QStringLiteral("btndogrula btnkarsilastir btnkarsilastirdosya btnrapor btnrefresh");
        const QString files = QStringLiteral("btnac btnkaydet btnsablon btnyedekler btnyeni ");
        auto with = [&](const QString& more) {
            QStringList names = (always + u' ' + more).split(u' ', Qt::SkipEmptyParts);
            names.sort();
            return names.join(u' ');
        };
        using S = WindowState;
        QTest::newRow("closed") << int(S::Closed) << false << false << false << false
                                << with(files + "btnbaglan") << "btnkes";
        QTest::newRow("closed, undo and redo") << int(S::Closed) << false << false << true << true
                                               << with(files + "btnbaglan btngerial btnyinele") << "btnkes";
        QTest::newRow("idle") << int(S::Idle) << true << false << false << false
                              << with(files + "btnbaglan btniptal btnkarsilastircihaz btnkes btnoku btnyaz")
                              << "btnbaglan";
        QTest::newRow("idle, unit known")
            << int(S::Idle) << true << true << true << false
            << with(files +
                    "btnbaglan btndegisenleriyaz btngerial btniptal btnkarsilastircihaz btnkes btnoku "
                    "btnyaz")
            << "btnbaglan";
        QTest::newRow("transferring")
            << int(S::Transferring) << true << true << true << true << with("btniptal") << "btnbaglan";
        QTest::newRow("transferring, line gone")
            << int(S::Transferring) << false << false << true << false << with("btniptal") << "btnkes";
    }
    void actionsFollowTheWindowState() {
        QFETCH(int, mode);
        QFETCH(bool, portOpen);
        QFETCH(bool, unitKnown);
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        QFETCH(QString, enabled);
        QFETCH(QString, hidden);
        const auto states = actionStates({WindowState::Mode(mode), portOpen, unitKnown, canUndo, canRedo});
        QCOMPARE(enabledOnes(states, false), enabled);
        QCOMPARE(enabledOnes(states, true), hidden);
    }

    // The window applies that function to every action of both toolbars, in every state it passes through.
    void theWindowAppliesItsStateToEveryAction() {
        DocumentFixture f;
        QStringList mismatches;
        auto check = [&](const QString& moment) {
            const auto states = actionStates(f.window->state());
            for (int i = 0; i < kActionCount; ++i) {
                const QString name = actionName(Action(i));
                QAction* a = f.window->findChild<QAction*>(name);
                if (!a) {
                    mismatches << moment + QStringLiteral(": no ") + name;
                    continue;
                }
                // A hidden action is never enabled (Qt's rule): its enabled state counts only when shown.
                if (a->isVisible() != states[i].visible ||
                    (states[i].visible && a->isEnabled() != states[i].enabled))
                    mismatches << moment + QStringLiteral(": ") + name;
            }
        };
        check(QStringLiteral("closed"));
        QVERIFY(f.connectToUnit());
        check(QStringLiteral("idle"));
        bool seen = false;
        QObject::connect(&f.window->connection().log, &TerminalLog::appended, f.window.get(),
                         [&](const QString& e) {
                             if (!seen && e.startsWith(u"<=")) {
                                 seen = true;
                                 QCOMPARE(f.window->state().mode, WindowState::Transferring);
                                 check(QStringLiteral("reading"));
                             }
                         });
        f.click("btnoku");
        QVERIFY(seen);
        check(QStringLiteral("read"));
        QCOMPARE(f.window->state().mode, WindowState::Idle);
        QVERIFY(f.window->state().unitKnown);
        f.click("btnkes");
        check(QStringLiteral("closed again"));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
    }
};

std::unique_ptr<QObject> makeDocumentTests() {
    return std::make_unique<DocumentTests>();
}

#include "tst_document.moc"
