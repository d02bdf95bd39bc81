// What a technician expects of a desktop window: Qt's own texts in the user's language, the window
// remembering its place, page, folders and last files, opening a file it is given or that is dropped on it,
// the backups in a list, the way from a difference to its setting, the terminal's log saved as text, a
// port error that says what to do, fields that fit what they hold and progress that says how far.
#include "app/porthint.h"
#include "config/defaults.h"
#include "config/parammap.h"
#include "configfile/configfile.h"
#include "protocol/replytext.h"
#include "transfer/backup.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/backupsdialog.h"
#include "ui/comparedialog.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/progressinfo.h"
#include "ui/tablemodel.h"
#include "ui/terminalpage.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "ui/windowstate.h"
#include "uitest.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>
#include <cerrno>

using namespace zn;
using namespace zn::ui;

namespace {

// A window opened on simulated time, with its backups kept inside the fixture's own folder. The
// window exists only after open(), so the backup folder is set last.
struct DesktopFixture : UiFixture {
    DesktopFixture() {
        virtualTime = true;
        open();
        window->setBackupFolder(backups());
    }
    QString backups() const { return path(QStringLiteral("backups")); }
    // A configuration file whose device name is name.
    QString configFile(const QString& file, const QString& name) const {
        // Returns the path, or an empty string if saving failed. The folder is made first because
        // tests pass names such as in/a.ini.
        Configuration c;
        Yeni(c, QStringLiteral("5830926"));
        c.setText(Setting::cxcihazisim, name);
        const QString p = path(file);
        QDir().mkpath(QFileInfo(p).absolutePath());
        return saveConfigurationFile(p, c).error().isEmpty() ? p : QString();
    }
    QString name() const { return window->config().text(Setting::cxcihazisim); }
    // The change goes through the window's document, as an edit does, while name() reads the
    // result from the configuration.
    void setName(const QString& name) { window->document().setText(Setting::cxcihazisim, name); }
    QString pageName() const { return window->pages()->activePage()->objectName(); }
};

// Joins the first cells of each row with a bar, so a whole list can be compared as text. A missing
// tree gives no rows, which makes the comparison in the test fail instead of crashing the run.
QStringList rowsOf(QTreeWidget* tree, int columns) {
    QStringList rows;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << tree->topLevelItem(i)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// Tests that need a window open their own DesktopFixture; the others call one class or function
// directly. The fixture's script answers for the user: fileNames and answers are replies queued
// for the dialogs, messages, dialogs and fileDialogFolders record what was asked, and onDialog
// works a dialog while it is open.
class DesktopTests : public QObject {
    Q_OBJECT
  private slots:
    // ---- Qt's own texts ----
    void qtDialogButtonsFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << "&Evet"
                                 << "İptal";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "&Ja"
                                << "Abbrechen";
    }
    void qtDialogButtonsFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, yes);
        QFETCH(QString, cancel);
        QVERIFY(installQtTranslations(*qApp, locale));
        auto* translator = qApp->findChild<QTranslator*>(QStringLiteral("qtbase"));
        QVERIFY(translator);
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        // Both texts are copied first and compared only after the translator has been removed. A
        // failed QCOMPARE leaves the function at once, and with the translator still installed
        // every later test would run in the wrong language.
        const QString yesText = box.button(QDialogButtonBox::Yes)->text();
        const QString cancelText = box.button(QDialogButtonBox::Cancel)->text();
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(yesText, yes);
        // The mnemonic sign is taken out here, so the check does not depend on which letter the
        // translation marks.
        QCOMPARE(QString(cancelText).remove(u'&'), cancel);
        // Without the translator the buttons are English again.
        QDialogButtonBox english(QDialogButtonBox::Yes);
        QCOMPARE(english.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
    }

    void ourOwnHintsAreTurkish() {
        DesktopFixture f;
        QCOMPARE(f.action("btnrefresh")->text(), translated(texts::kRefresh)); // the caption stays
        // The tool tip is made of the hint and the shortcut in brackets.
        QCOMPARE(f.action("btnrefresh")->toolTip(),
                 translated(texts::kRefreshHint) + QStringLiteral(" (F5)"));
    }

    // ---- Remembering ----
    void recentFilesKeepTheNewestEightOnce() {
        WindowMemory m;
        for (int i = 1; i <= 10; ++i)
            m.addRecentFile(QStringLiteral("/d/%1.ini").arg(i));
        // After ten files the list holds 10 down to 3. Adding 5 again moves it to the front
        // instead of entering it twice, so the list stays at eight and 3 is not pushed out.
        m.addRecentFile(QStringLiteral("/d/5.ini"));
        QCOMPARE(m.recentFiles, (QStringList{"/d/5.ini", "/d/10.ini", "/d/9.ini", "/d/8.ini", "/d/7.ini",
                                             "/d/6.ini", "/d/4.ini", "/d/3.ini"}));
    }

    void windowRemembersPlacePageFoldersAndFiles() {
        DesktopFixture f;
        // Kept to show that closing the window adds to this file without losing a line of what was
        // there.
        const QString settingsBefore = QString::fromUtf8(readAll(f.settingsFile()));
        const QString opened = f.configFile(QStringLiteral("in/a.ini"), QStringLiteral("ACILAN"));
        const QString saved = f.path(QStringLiteral("out/b.ini"));
        QDir().mkpath(f.path(QStringLiteral("out")));
        f.window->resize(820, 430);
        f.window->move(33, 44);
        f.window->pages()->setActivePage(f.window->findChild<QWidget*>(QStringLiteral("tbTelefonListe")));
        // The replies are used in order: the first answers the open dialog, the second the save
        // dialog.
        f.script.fileNames = {opened, saved};
        f.click("btnac");
        QCOMPARE(f.name(), QStringLiteral("ACILAN"));
        f.click("btnkaydet");
        QVERIFY(QFileInfo::exists(saved));
        // The settings file is read only after this, because the window's place and page are
        // checked as the closed window left them.
        QVERIFY(f.window->close());

        // A section of its own; the program's settings stay as they were.
        const QString settings = QString::fromUtf8(readAll(f.settingsFile()));
        QVERIFY(settings.contains(u"[PENCERE]"));
        // Checks that each earlier line is still present, whatever its position, since the new
        // section may shift the others.
        for (const QString& line : settingsBefore.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(settings.contains(line), qPrintable(line));

        f.open();
        QCOMPARE(f.window->size(), QSize(820, 430));
        QCOMPARE(f.window->pos(), QPoint(33, 44));
        QVERIFY(!f.window->isMaximized());
        QCOMPARE(f.pageName(), QStringLiteral("tbTelefonListe"));
        // Saving enters a file in the list just as opening does, and the save came last, so its
        // file stands first.
        QCOMPARE(f.window->memory().recentFiles, (QStringList{saved, opened}));
        // Each dialog starts where it was last used.
        f.script.fileNames = {QString(), QString()};
        // An empty name is a cancelled dialog. The folder it started in is recorded, but nothing
        // is opened or saved, and the list of recent files stays as it is.
        f.click("btnac");
        f.click("btnkaydet");
        // Skips the two dialogs of the first window. Opening and saving each remember a folder of
        // their own, in and out.
        QCOMPARE(f.script.fileDialogFolders.mid(2),
                 (QStringList{f.path(QStringLiteral("in")), f.path(QStringLiteral("out"))}));

        // "Son Dosyalar" under Aç's arrow: a click opens the file as "Aç" does.
        auto* button =
            qobject_cast<QToolButton*>(f.window->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"))
                                           ->widgetForAction(f.action("btnac")));
        QVERIFY(button);
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(button->menu(), f.window->recentMenu());
        // The menu is never popped up here, so the signal that would precede that is sent by hand
        // to bring its entries up to date.
        emit f.window->recentMenu()->aboutToShow();
        QStringList shown;
        // Only the entries that stand for a file carry data, which separates them from the
        // heading.
        for (QAction* a : f.window->recentMenu()->actions())
            if (a->data().isValid()) shown << a->data().toString();
        QCOMPARE(shown, (QStringList{saved, opened}));
        QCOMPARE(f.window->recentMenu()->actions().first()->text(), translated(texts::kSonDosyalar));
        f.click("btnyeni");
        // The second entry is the file that was opened first. The saved file holds the same device
        // name, so it is the new order of the list, checked below, that shows which one was
        // opened.
        f.window->findChild<QAction*>(QStringLiteral("son2"))->trigger();
        QCOMPARE(f.name(), QStringLiteral("ACILAN"));
        QVERIFY(f.action("btngerial")->isEnabled());
        // Opening moved the file to the front, so the saved file is now second. That is why the
        // same entry, son2, reaches the deleted file further down.
        QCOMPARE(f.window->memory().recentFiles, (QStringList{opened, saved}));
        // A file that has gone is said so and forgotten.
        QVERIFY(QFile::remove(saved));
        emit f.window->recentMenu()->aboutToShow();
        f.window->findChild<QAction*>(QStringLiteral("son2"))->trigger();
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].contains(u"Dosya bulunamadı"), qPrintable(f.script.messages[0]));
        QCOMPARE(f.window->memory().recentFiles, QStringList{opened});
    }

    void maximisedIsRememberedAndCtrlQClosesLikeTheCloseButton() {
        DesktopFixture f;
        QAction* quit = f.window->findChild<QAction*>(QStringLiteral("btncikis"));
        QVERIFY(quit);
        QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
        f.window->showMaximized();
        // The window system may take a moment to apply the new state, so it is waited for before
        // the window is closed and the state written.
        QTRY_VERIFY(f.window->isMaximized());
        f.window->pages()->setActivePage(f.window->findChild<QWidget*>(QStringLiteral("tbterminal")));
        // The shortcut's action has to close the window in the same way as its close button,
        // saving the state included; the settings file is read right after it.
        quit->trigger();
        QVERIFY(!f.window->isVisible());
        QVERIFY(readAll(f.settingsFile()).contains("buyutulmus=1"));
        f.open();
        QVERIFY(f.window->windowState() & Qt::WindowMaximized);
        QCOMPARE(f.pageName(), QStringLiteral("tbterminal"));
    }

    // ---- Opening files ----
    void aGivenOrDroppedFileOpensAsAcDoes_data() {
        QTest::addColumn<bool>("drop");
        QTest::newRow("zn580 FILE") << false;
        QTest::newRow("dropped") << true;
    }
    void aGivenOrDroppedFileOpensAsAcDoes() {
        QFETCH(bool, drop);
        DesktopFixture f;
        const QString file = f.configFile(QStringLiteral("unit.ini"), QStringLiteral("VERILEN"));
        if (drop) {
            QMimeData mime;
            // A local file travels as a URL in a drop, so the path is wrapped in one. The events
            // are sent straight to the window, first the entry and then the drop, as in a real
            // drag.
            mime.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &dropped);
            QVERIFY(dropped.isAccepted());
            // The drop may finish opening the file after its event has returned, so the name is
            // waited for. openFile, in the other branch, has to be done when it returns.
            QTRY_COMPARE(f.name(), QStringLiteral("VERILEN"));
        } else {
            f.window->openFile(file);
            QCOMPARE(f.name(), QStringLiteral("VERILEN"));
        }
        QCOMPARE(f.window->statusLine()->text(), kOpenDone);
        QCOMPARE(f.window->memory().recentFiles, QStringList{file});
        // Opening replaced the whole configuration in one step, so a single undo brings back the
        // start name. No message may have been shown on the way.
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ZN580"));
        QVERIFY(f.script.messages.isEmpty());
    }

    void aDropOfNoFileIsLeftToOthers() {
        DesktopFixture f;
        QMimeData mime;
        mime.setText(QStringLiteral("text"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Starts the event as refused, so that only the window itself could turn it into an
        // accepted one.
        enter.ignore();
        QApplication::sendEvent(f.window.get(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    // ---- Port errors ----
    void portErrorHintSaysWhatToDo_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("missing, ports")
            << ENOENT << false << QStringList{"ttyUSB0", "ttyACM0"}
            << QStringList{"diye bir aygıt yok", "Bu bilgisayardaki seri portlar: ttyUSB0, ttyACM0"};
        QTest::newRow("missing, none")
            << ENOENT << false << QStringList{} << QStringList{"hiç seri port bulunamadı"};
        QTest::newRow("gone") << ENODEV << true << QStringList{"ttyS0"}
                              << QStringList{"aygıt yanıt vermiyor", "seri portlar: ttyS0"};
        QTest::newRow("permission") << EACCES << true << QStringList{}
                                    << QStringList{"izniniz yok", "sudo adduser $USER ",
                                                   "oturumu kapatıp yeniden açın"};
        // The hint names the program that holds the device. In this row that is the test program,
        // which keeps the file open; only the start of the pid text is checked, as the number
        // changes with each run.
        QTest::newRow("busy") << EBUSY << true << QStringList{}
                              << QStringList{"başka bir program tarafından kullanılıyor", "test_ui (pid "};
    }
    void portErrorHintSaysWhatToDo() {
        QFETCH(int, error);
        QFETCH(bool, exists);
        QFETCH(QStringList, ports);
        QFETCH(QStringList, parts);
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("ttyUSB9"));
        QFile held(device);
        // Creating the QFile object makes no file on disk, so in the rows for a missing device
        // nothing exists at this path. When opened, it stays open until the function ends, and so
        // is still held while the hint is worked out.
        if (exists) QVERIFY(held.open(QIODevice::WriteOnly)); // this program holds it open
        const QString hint = portErrorHint(device, error, ports);
        for (const QString& part : parts)
            QVERIFY2(hint.contains(part), qPrintable(hint));
        const QString message = QStringLiteral("TCOMPORT : cannot open %1\rreason").arg(device);
        // The original message must stay unchanged at the front. The two carriage returns after it
        // end its last line and leave an empty one before the hint.
        QVERIFY(withPortHint(message, device, error, ports).startsWith(message + QStringLiteral("\r\r")));
    }

    void theWindowsPortErrorKeepsItsFirstLineAndAddsTheHint() {
        DesktopFixture f;
        f.ports = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
        f.window->portBox()->setEditText(QStringLiteral("ttyNOPE7"));
        f.click("btnbaglan");
        QCOMPARE(f.script.messages.size(), 1);
        // The recorded message starts with the title and a bar. Reading the lines with value()
        // gives an empty string past the end, so a message that is too short fails a check instead
        // of reading outside the list.
        const QStringList lines = f.script.messages[0].split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("ZN580|TCOMPORT : cannot open ttyNOPE7"));
        QCOMPARE(lines.value(1), QStringLiteral("No such file or directory"));
        QCOMPARE(lines.value(2), QString());
        QVERIFY2(lines.value(3).startsWith(u"/dev/ttyNOPE7 diye bir aygıt yok"), qPrintable(lines.value(3)));
        QCOMPARE(lines.value(4), QStringLiteral("Bu bilgisayardaki seri portlar: ttyUSB0, ttyUSB1"));
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
    }

    // ---- Backups ----
    void backupsAreListedNewestFirstAndOpenUndoably() {
        DesktopFixture f;
        Configuration c;
        Yeni(c, QStringLiteral("5830926"));
        // The three backups are saved out of order: 1 March 09:05:07, 3 March, then 1 March
        // 09:06:07. Newest first, the list must read KAPI_2, the later DEPO, the earlier DEPO.
        const QDateTime t0(QDate(2026, 3, 1), QTime(9, 5, 7));
        for (const auto& [name, when] :
             {std::pair{QStringLiteral("DEPO"), t0}, std::pair{QStringLiteral("KAPI 2"), t0.addDays(2)},
              std::pair{QStringLiteral("DEPO"), t0.addSecs(60)}}) {
            c.setText(Setting::cxcihazisim, name);
            QVERIFY(saveBackup(c, f.backups(), when).ok());
        }
        // A file put there by hand has no time in its name. It is listed by its modification time,
        // set below to one day before t0, 28 February, which places it last.
        QVERIFY(!f.configFile(QStringLiteral("backups/elle.ini"), QStringLiteral("ELLE")).isEmpty());
        {
            QFile elle(f.path(QStringLiteral("backups/elle.ini")));
            // Setting the time needs an open file. Opening it for reading and writing keeps its
            // contents, which write-only mode would empty.
            QVERIFY(elle.open(QIODevice::ReadWrite));
            QVERIFY(elle.setFileTime(t0.addDays(-1), QFileDevice::FileModificationTime));
        }

        f.setName(QStringLiteral("PENCERE"));
        QStringList rows, compared;
        // Called for both dialogs. Clicking compare inside the backups dialog opens the
        // comparison, which enters this function a second time; the inner call reads the rows and
        // returns, and the outer one goes on to the open button.
        f.script.onDialog = [&](QDialog& d) {
            if (d.objectName() == u"CompareDialog") {
                compared = rowsOf(d.findChild<QTreeWidget*>(QStringLiteral("differences")), 4);
                return int(QDialog::Rejected);
            }
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("backups"));
            rows = rowsOf(list, 3);
            list->setCurrentItem(list->topLevelItem(1));
            d.findChild<QPushButton*>(QStringLiteral("compare"))->click();
            // Chosen again after the comparison, so that the open button acts on the second row
            // whatever the comparison did to the selection.
            list->setCurrentItem(list->topLevelItem(1));
            d.findChild<QPushButton*>(QStringLiteral("open"))->click();
            return d.result();
        };
        f.click("btnyedekler");
        QCOMPARE(f.script.dialogs, (QStringList{"BackupsDialog", "CompareDialog"}));
        QCOMPARE(rows.size(), 4);
        const QStringList expected{"KAPI_2|03.03.2026 09:05:07", "DEPO|01.03.2026 09:06:07",
                                   "DEPO|01.03.2026 09:05:07", "elle|28.02.2026 09:05:07"};
        // Only the name and the time are compared. The size that follows depends on the length of
        // the saved file.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(rows[i].startsWith(expected[i] + u'|'), qPrintable(rows[i]));
        // One row, with the window's value before the backup's: the comparison used the second
        // backup, and the device name is all that differs.
        QCOMPARE(compared, QStringList{"Cihaz Ayarları|Cihaz İsmi|PENCERE|DEPO"});
        QCOMPARE(f.name(), QStringLiteral("DEPO")); // the second row, opened
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("PENCERE"));
    }

    void backupSizesAreShown() {
        DesktopFixture f;
        Configuration c;
        Yeni(c, QStringLiteral("5830926"));
        QVERIFY(saveBackup(c, f.backups()).ok());
        const QList<BackupEntry> entries = listBackups(f.backups());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].size, QFileInfo(entries[0].path).size());
        BackupsDialog d(f.backups(), {});
        const QString size = d.rows()->topLevelItem(0)->text(2);
        // Checks the form of the text, a number followed by kB, and not the number itself, which
        // depends on the file.
        QVERIFY2(size.endsWith(u" kB") && size.front().isDigit(), qPrintable(size));
    }

    // ---- Verify option ----
    void verifyIsACheckBoxThatSaysWhatItDoes() {
        DesktopFixture f;
        auto* bar = f.window->findChild<QToolBar*>(QStringLiteral("extraBar"));
        // The toolbar shows this action as a check box. The test goes both ways, from the box to
        // the action and back, because the two must agree, and each change has to reach the
        // settings file at once without closing the window.
        auto* box = qobject_cast<QCheckBox*>(bar->widgetForAction(f.action("btndogrula")));
        QVERIFY(box);
        QCOMPARE(box->text(), translated(texts::kYazdiktanSonraDogrula));
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(f.action("btndogrula")->isChecked());
        QVERIFY(readAll(f.settingsFile()).contains("dogrula=1"));
        f.action("btndogrula")->trigger();
        QVERIFY(!box->isChecked());
        QVERIFY(readAll(f.settingsFile()).contains("dogrula=0"));
    }

    // ---- From a difference to its setting ----
    void aDifferenceLeadsToItsEditorOrCell_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("page");
        QTest::newRow("Enter, a setting") << false << "tbTelefonListe";
        QTest::newRow("double click, a setting") << true << "tbTelefonListe";
        QTest::newRow("Enter, a cell") << false << "tbGirisAlarm";
        QTest::newRow("double click, a cell") << true << "tbGirisAlarm";
        QTest::newRow("Enter, the e-mail page") << false << "tbEmailAyar";
    }
    void aDifferenceLeadsToItsEditorOrCell() {
        QFETCH(bool, doubleClick);
        QFETCH(QString, page);
        DesktopFixture f;
        // Keyboard focus, which the last checks look at, is given only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // The file uses the device name the window starts with, so only the three edits that
        // follow show up as differences.
        const QString file = f.configFile(QStringLiteral("other.ini"), QStringLiteral("ZN580"));
        f.window->document().setText(Setting::cxtel3, QStringLiteral("+905321112233"));
        f.window->document().setCell(Table::tgalarm, 3, tgalarm::metin, QStringLiteral("Kapi"));
        f.window->document().setText(Setting::cxemail_server, QStringLiteral("smtp.example.com"));
        // The place of each difference in the list: the phone is row 0, the e-mail server row 1
        // and the table cell row 2, although the cell was edited before the server.
        const int row = page == u"tbTelefonListe" ? 0 : page == u"tbEmailAyar" ? 1 : 2;
        f.script.fileNames.push_back(file);
        f.script.onDialog = [&](QDialog& d) {
            auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("differences"));
            // The dialog has to be on screen before the clicks, since the position of a row is
            // known only once the tree is laid out. If it does not appear, it counts as rejected
            // and the page check below fails.
            d.show();
            if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
            QTreeWidgetItem* item = tree->topLevelItem(row);
            tree->setCurrentItem(item);
            tree->setFocus();
            if (doubleClick) {
                // A double click as a mouse makes it: a click, then the second press that doubles it.
                const QPoint at = tree->visualItemRect(item).center();
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
            } else
                QTest::keyClick(tree, Qt::Key_Return);
            return d.result();
        };
        f.click("btnkarsilastirdosya");
        QCOMPARE(f.script.dialogs, QStringList{"CompareDialog"});
        QCOMPARE(f.pageName(), page);
        if (page == u"tbGirisAlarm") {
            QTableView* view = f.window->gridPage(Table::tgalarm)->view();
            // The cell is reached by row and column: row 3, counted from zero, is the one edited
            // above.
            QCOMPARE(view->currentIndex().row(), 3);
            QCOMPARE(view->currentIndex().column(), int(tgalarm::metin));
            QTRY_COMPARE(QApplication::focusWidget(), view);
        } else {
            const Setting s = page == u"tbTelefonListe" ? Setting::cxtel3 : Setting::cxemail_server;
            // For a setting the focus must land in its own editor, not just on the page. It is
            // waited for, as focus may arrive after the dialog has closed.
            QTRY_COMPARE(QApplication::focusWidget(), f.window->formPage(s)->editor(s));
        }
    }

    void theReviewBeforeAWriteGoesNowhere() {
        CompareDialog d({Difference{}}, QStringLiteral("a"), QStringLiteral("b"));
        auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("differences"));
        tree->setCurrentItem(tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Return);
        // The dialog is never shown, so there is no row to click on, and the tree's signal is sent
        // directly. Neither way may choose a difference or close the dialog as accepted.
        emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
        QVERIFY(!d.chosen());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // ---- The terminal page ----
    void terminalLogIsSavedAsTextWithPasswordsMasked() {
        DesktopFixture f;
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        TerminalPage* t = f.window->terminal();
        t->flush();
        const QString logged = f.log().join(u'\n');
        // Makes sure the read really put a masked value in the log; without one the checks on the
        // saved file would prove nothing.
        QVERIFY(logged.contains(kSecretMask));
        const QString file = f.path(QStringLiteral("log"));
        // The name is given without an extension, and the file is then expected with .txt added.
        f.script.fileNames.push_back(file);
        t->findChild<QAction*>(QStringLiteral("kaydetLog"))->trigger();
        const QString saved = QString::fromUtf8(readAll(file + QStringLiteral(".txt")));
        QVERIFY(saved.contains(kSecretMask));
        for (const char* secret : {"4711086", "simpass"})
            QVERIFY2(!saved.contains(QLatin1StringView(secret)), secret);
        QVERIFY(!saved.contains(u'\r'));
        // The saved text ends its last line too, while the text on the page does not. The number
        // of line ends is therefore also the number of lines that the label has to show.
        QCOMPARE(saved, t->memo()->toPlainText() + u'\n');
        const int lines = int(saved.count(u'\n'));
        QCOMPARE(t->lineCountLabel()->text(), QStringLiteral("%1 satır").arg(lines));
        // Over an existing file only after the question; "Temizle" empties the page and its count.
        f.script.fileNames.push_back(file + QStringLiteral(".txt"));
        // Refusing the question must leave the file as it was saved the first time, which the
        // comparison below checks.
        f.script.answers.push_back(QMessageBox::Cancel);
        t->findChild<QPushButton*>(QStringLiteral("saveLog"))->click();
        QCOMPARE(f.script.messages.size(), 1);
        QCOMPARE(QString::fromUtf8(readAll(file + QStringLiteral(".txt"))), saved);
        t->menu()->findChild<QAction*>(QStringLiteral("emizle1"))->trigger();
        QCOMPARE(t->lineCountLabel()->text(), QStringLiteral("0 satır"));
    }

    // ---- Fields and toolbars fit ----
    void aFullPhoneNumberFitsItsEditor() {
        DesktopFixture f;
        auto* line = qobject_cast<QLineEdit*>(f.window->formPage(Setting::cxtel1)->editor(Setting::cxtel1));
        QCOMPARE(line->maxLength(), 15);
        f.window->pages()->setActivePage(f.window->findChild<QWidget*>(QStringLiteral("tbTelefonListe")));
        QVERIFY(line->isVisible());
        // A plus sign and 14 digits, 15 characters in all, the most the editor takes.
        line->setText(QStringLiteral("+90532123456789"));
        // A text that does not fit scrolls to keep the cursor in view: it looks different with the cursor
        // after its last digit than with the cursor before its first.
        QVERIFY(!line->hasFocus());
        // Without the focus no cursor is drawn, so scrolling is the only thing that could make the
        // two pictures differ.
        line->home(false);
        const QImage atStart = line->grab().toImage();
        line->end(false);
        QCOMPARE(line->grab().toImage(), atStart);
    }

    void portBoxShowsLongNamesWhole() {
        DesktopFixture f;
        const QString byId = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
        f.window->portsPlugged({QStringLiteral("ttyUSB0"), byId});
        QComboBox* box = f.window->portBox();
        QCOMPARE(box->itemData(1, Qt::ToolTipRole).toString(), byId);
        // The opened list must be wider than the text itself, measured in its own font, so that
        // the name is not cut off however narrow the box is.
        QVERIFY(box->view()->minimumWidth() > box->view()->fontMetrics().horizontalAdvance(byId));
        box->setEditText(byId);
        // Typing a name updates the tool tip of the box as well, so a name too long for the field
        // can still be read whole.
        QCOMPARE(box->toolTip(), byId);
    }

    void aNarrowWindowWrapsTheSecondToolbar() {
        DesktopFixture f;
        auto* second = f.window->findChild<QToolBar*>(QStringLiteral("extraBar"));
        f.window->resize(1600, 500);
        QVERIFY(!f.window->toolBarBreak(second));
        f.window->resize(600, 500);
        QVERIFY(f.window->toolBarBreak(second));
        // Widening the window again has to remove the break; the layout follows the current width
        // and does not stay as the narrow window left it.
        f.window->resize(1600, 500);
        QVERIFY(!f.window->toolBarBreak(second));
    }

    // ---- Progress ----
    void progressSaysHowFarAndHowLong() {
        qint64 now = 0;
        // The clock is a function that returns now, so the test moves time by setting the variable
        // and never has to wait.
        ProgressInfo info(nullptr, [&now] { return now; });
        // The last argument says whether the count is to be shown; with false the text stays
        // hidden.
        info.report(0, 1000, false);
        QVERIFY(info.isHidden());
        info.report(0, 1000, true);
        QCOMPARE(info.text(), QStringLiteral("0 / 1.000"));
        QVERIFY(!info.isHidden());
        now = 50;
        info.report(10, 1000, true);
        QCOMPARE(info.text(), QStringLiteral("0 / 1.000")); // not within 100 ms
        now = 2000;
        info.report(250, 1000, true);
        // 250 of 1000 in 2000 ms is 8 ms each, so the remaining 750 take 6000 ms, shown as 0:06.
        // The count has the Turkish thousands point.
        QCOMPARE(info.text(), QStringLiteral("250 / 1.000 · 0:06 kaldı"));
        // A transfer that ends there (cancelled) keeps how far it got and drops the time left.
        info.finish();
        QCOMPARE(info.text(), QStringLiteral("250 / 1.000"));
        // Only 50 ms after the last report that was shown, yet the full count must appear; the 100
        // ms pause may not leave the text short of the end.
        now = 2050;
        info.report(1000, 1000, true);
        QCOMPARE(info.text(), QStringLiteral("1.000 / 1.000"));
        // 3723 seconds are 3600 + 120 + 3: one hour, two minutes and three seconds. The hours
        // appear here because there are some; the six seconds above had none.
        QCOMPARE(ProgressInfo::duration(3723000), QStringLiteral("1:02:03"));
        info.report(0, 100, false); // a file command
        QVERIFY(info.isHidden());
    }

    void aReadShowsItsProgressBesideTheBar() {
        DesktopFixture f;
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        auto* text = f.window->findChild<QLabel*>(QStringLiteral("PB1Text"));
        QVERIFY(text && text->isVisible());
        // The progress of a read runs one step beyond the number of parameters moved. After a
        // complete read both halves of the text show this total.
        const int settings = parametersMoved(f.window->config(), f.window->tenPhones()) + 1;
        QCOMPARE(text->text(), ProgressInfo::countPair(settings, settings));
        // The bar draws no text of its own, since the label beside it already says how far the
        // read is.
        QCOMPARE(f.window->progressBar()->isTextVisible(), false);
    }
};

std::unique_ptr<QObject> makeDesktopTests() {
    return std::make_unique<DesktopTests>();
}

#include "tst_desktop.moc"
