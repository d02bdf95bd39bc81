// The frame of the window: start-up, the toolbar and its states, the connection, "Oku" and "Yaz" against
// the simulated unit, "Aç" and "Kaydet" with their dialogs, the terminal page, closing during a run.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "transfer/compare.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/tablemodel.h"
#include "ui/terminalpage.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace zn;
using namespace zn::ui;

// Drives the whole window through its toolbar, boxes and dialogs, and checks the outcome in the
// widgets, the log, the files and the simulated unit. Each test builds its own UiFixture and sets
// what start-up depends on, such as the settings file, before open(). File names and answers are
// queued in f.script before the click that asks for them. f.click on "Oku" or "Yaz" returns once
// the transfer has ended, so results are compared straight after it; the closing test triggers the
// action itself and waits with waitForTransfer.
class MainWindowTests : public QObject {
    Q_OBJECT

  private slots:
    void startsOnDefaultsWithItsLogAndSettings() {
        UiFixture f;
        TfMain& w = f.open();
        // The caption, and Qt's place for the modified mark (no file yet, nothing changed).
        QCOMPARE(w.windowTitle(),
                 translated(texts::kCaption) + QStringLiteral("       ") + QStringLiteral("1.0.0[*]"));
        QVERIFY(!w.isWindowModified());
        // The log keeps each status text in order, while the status line shows only the latest, so
        // its text below is the log's last entry.
        QCOMPARE(f.log(), (QStringList{QStringLiteral("Bekleyiniz"), QStringLiteral("Tamam")}));
        QCOMPARE(w.statusLine()->text(), QStringLiteral("Tamam"));
        QCOMPARE(w.progressBar()->value(), 100);
        // The box is editable, so it can show the stored port while its list is still empty. The
        // list is filled by "Refresh".
        QCOMPARE(w.portBox()->currentText(), QStringLiteral("COM1"));
        QCOMPARE(w.portBox()->count(), 0);
        // One place each for Bağlan, Kes, Oku, Yaz and İptal: the letter when the command is
        // available, a dash when it isn't. Without a connection only Bağlan is.
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QVERIFY(f.action("btnyeni")->isVisible());
        QVERIFY(f.action("btnyeni")->isEnabled());
        QCOMPARE(w.size(), QSize(984, 542));
        QCOMPARE(w.pages()->activePage()->objectName(), QStringLiteral("tbCihazAyar"));
        QVERIFY(w.pages()->isPageHidden(w.findChild<QWidget*>(QStringLiteral("tbCombo"))));
        // The first start writes the program settings with their defaults.
        QCOMPARE(
            ReadINI(QStringLiteral("AYAR"), QStringLiteral("port"), QStringLiteral("x"), f.settingsFile()),
            QStringLiteral("COM1"));
        // The fallback "x" differs from the expected value, so a key that was never written fails
        // the comparison.
        QCOMPARE(
            ReadINI(QStringLiteral("AYAR"), QStringLiteral("chv20"), QStringLiteral("x"), f.settingsFile()),
            QStringLiteral("True"));
        // What the window holds after start-up must equal, setting for setting, what Yeni makes
        // with the factory password.
        Configuration fresh;
        Yeni(fresh, QString(kFactoryDevicePassword));
        QCOMPARE(w.config(), fresh);
    }

    void toolbarHoldsTheTenItemsInOrder() {
        UiFixture f;
        TfMain& w = f.open();
        auto* bar = w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
        QVERIFY(bar);
        QCOMPARE(bar->windowTitle(), translated(texts::kMenu));
        QVERIFY(!bar->isMovable());
        QStringList items;
        // The port box stands in the bar as an action without an object name, so the name cxport
        // is put in for it. A second unnamed action would show up as a second cxport.
        for (QAction* a : bar->actions())
            items.append(a->isSeparator()            ? QStringLiteral("|")
                         : a->objectName().isEmpty() ? QStringLiteral("cxport")
                                                     : a->objectName());
        // Ten items without the two separators. The order is part of the check, since the list is
        // compared as a whole.
        QCOMPARE(items, (QStringList{"btnyeni", "btnac", "btnkaydet", "|", "cxport", "btnrefresh",
                                     "btnbaglan", "btnkes", "|", "btnoku", "btnyaz", "btniptal"}));
        const QList<std::pair<const char*, QString>> captions = {
            {"btnyeni", translated(texts::kYeni)},     {"btnac", translated(texts::kAc)},
            {"btnkaydet", translated(texts::kKaydet)}, {"btnrefresh", translated(texts::kRefresh)},
            {"btnbaglan", translated(texts::kBaglan)}, {"btnkes", translated(texts::kKes)},
            {"btnoku", translated(texts::kOku)},       {"btnyaz", translated(texts::kYaz)},
            {"btniptal", translated(texts::kIptal)}};
        for (const auto& [name, caption] : captions) {
            QAction* a = f.action(name);
            QCOMPARE(a->text(), caption);
            // The hint of "Refresh" is the window's own, in Turkish; the others start with their caption.
            QVERIFY2(a->toolTip().startsWith(
                         a == f.action("btnrefresh") ? QStringLiteral("Port listesini yenile") : caption),
                     name);
            QVERIFY2(!a->icon().isNull(), name);
            // The bar makes the buttons itself, so they are reached through their actions. The
            // cast gives null if some other widget stands for the action.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            QVERIFY(button);
            // Only "Refresh" goes without its caption on the button, which is why its accessible
            // name, checked below, matters most.
            QCOMPARE(button->toolButtonStyle(), QLatin1StringView(name) == QLatin1StringView("btnrefresh")
                                                    ? Qt::ToolButtonIconOnly
                                                    : Qt::ToolButtonTextBesideIcon);
            // Screen readers and desktop automation find the button by its caption, and Tab reaches it.
            QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(acc->text(QAccessible::Name), caption);
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
        // Compared with Qt's standard keys and not with written-out letters, because these depend
        // on the platform.
        QCOMPARE(f.action("btnyeni")->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(f.action("btnac")->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(f.action("btnkaydet")->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(f.action("btnrefresh")->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(w.portBox()->isEditable());
    }

    void settingsThatCannotBeWrittenStopNothing() {
        UiFixture f;
        // The settings file's folder is a file: nothing can be written there.
        QFile blocker(f.path(QStringLiteral("blocker")));
        // An ordinary file in the folder's place makes writing fail for every user, even one whom
        // folder permissions wouldn't stop.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Start-up must go on as usual: the same two log entries as with a good settings file, and
        // the default port and ten-phone option in force.
        TfMain& w = f.open(f.path(QStringLiteral("blocker/zn580.ini")));
        QCOMPARE(f.log(), (QStringList{QStringLiteral("Bekleyiniz"), QStringLiteral("Tamam")}));
        QCOMPARE(w.portBox()->currentText(), QStringLiteral("COM1"));
        QVERIFY(w.tenPhones());
        // The box of start-up comes only when the event loop runs, so the test waits for it
        // instead of comparing at once.
        QTRY_COMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].contains(QStringLiteral("Unable to write to")),
                 qPrintable(f.script.messages[0]));
        // A click of the ten-phone option that cannot be stored: the error escapes its handler into a message
        // box, the option takes effect for this run, and the window goes on.
        w.findChild<QCheckBox*>(QStringLiteral("chv20"))->click();
        QCOMPARE(f.script.messages.size(), 2);
        QVERIFY(f.script.messages[1].contains(QStringLiteral("Unable to write to")));
        // The option was on, so the click turned it off, and the seventh phone is no longer
        // available although the change couldn't be stored.
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("cxtel7"))->isEnabled());
        QVERIFY(!w.transferRunning());
    }

    void settingsThatCannotBeUsedAreShownInOneBox() {
        UiFixture f;
        QFile settings(f.settingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The port is good and the other two values are not: "belki" is neither True nor False,
        // and the password has seven characters but one is a letter.
        settings.write("[AYAR]\r\nport=COM1\r\nchv20=belki\r\ncihazsifre=12a4567\r\n");
        settings.close();
        TfMain& w = f.open();
        QTRY_COMPARE(f.script.messages.size(), 1);
        // A recorded message is the box's title, a bar and its text. Both complaints must share
        // one box, each naming the file, section, key, refused value and the value used instead.
        QCOMPARE(f.script.messages[0],
                 QStringLiteral("ZN580|%1: [AYAR] chv20=\"belki\" anlaşılmadı; yerine True kullanılıyor\n"
                                "%1: [AYAR] cihazsifre=\"12a4567\" yedi rakamlı bir şifre değil; yerine "
                                "fabrika şifresi 5830926 kullanılıyor")
                     .arg(f.settingsFile()));
        // The refused values are replaced in the running window too, not only in the words of the
        // box.
        QCOMPARE(w.config().text(Setting::cxcihazsifre), QStringLiteral("5830926"));
        QVERIFY(w.tenPhones());
    }

    void openNamesWhatTheReadingChanged() {
        UiFixture f;
        f.open();
        const QString file = f.path(QStringLiteral("odd.ini"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("[cihaz]\r\nsifre=1\r\nisim=A") + '\0' + "B\r\napn=\xC5\x9Eube\r\n");
        out.close();
        f.script.fileNames.push_back(file);
        f.click("btnac");
        // One box gathers the remarks under the file's path, one to a line. The count uses the
        // Turkish dot for thousands, so 1.297 is 1297. It covers the settings this short file
        // leaves out, so it changes when settings are added to or taken from the format.
        QCOMPARE(
            f.script.messages,
            QStringList{QStringLiteral("ZN580|%1\n3. satırda NUL karakteri atlandı\ndosya UTF-8 görünüyor "
                                       "ama BOM yok\nDosyada 1.297 ayar yoktu ya da boştu (ilki [cihaz] "
                                       "smslimit): varsayılan değerleriyle dolduruldu ve dosyaya da yazıldı.")
                            .arg(file)});
        // A file read as it is, without remarks, shows no box.
        f.script.messages.clear();
        f.script.fileNames.push_back(file);
        // Saving over an existing file keeps lines it doesn't own, as overwriteQuestion shows.
        // Without the removal, the odd contents could bring remarks into the second opening.
        QFile::remove(file);
        Configuration whole;
        Yeni(whole, QStringLiteral("1234567"));
        QCOMPARE(saveConfigurationFile(file, whole).error(), QString());
        f.click("btnac");
        QCOMPARE(f.script.messages, QStringList());
    }

    void refreshFillsThePortList_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("text");
        // Two cases for the box's text: with ports found it becomes the first of them, and with
        // none the text from before stays, here the default.
        QTest::addRow("two ports") << QStringList{"ttyS0", "ttyUSB0"} << QStringLiteral("ttyS0");
        QTest::addRow("none") << QStringList{} << QStringLiteral("COM1");
    }
    void refreshFillsThePortList() {
        QFETCH(QStringList, ports);
        QFETCH(QString, text);
        UiFixture f;
        // The list that the refresh will find, used in place of the machine's own ports.
        f.ports = ports;
        TfMain& w = f.open();
        f.click("btnrefresh");
        QCOMPARE(w.portBox()->currentText(), text);
        QStringList listed;
        for (int i = 0; i < w.portBox()->count(); ++i)
            listed.append(w.portBox()->itemText(i));
        // Compared as a whole, so the order counts and an entry left over or doubled would fail.
        QCOMPARE(listed, ports);
    }

    // The chosen port goes into the settings file even though opening it fails, so the next start
    // offers the same text again.
    void aPortThatCannotBeOpenedIsStillStored() {
        UiFixture f;
        TfMain& w = f.open();
        // A path inside the test's own folder, where nothing was created, so opening fails
        // whatever ports the machine has.
        w.portBox()->setEditText(f.path(QStringLiteral("no-such-port")));
        f.click("btnbaglan");
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].contains(QStringLiteral("TCOMPORT : cannot open ")),
                 qPrintable(f.script.messages[0]));
        // The error text must reach the box without carriage returns.
        QVERIFY(!f.script.messages[0].contains(u'\r'));
        // The failed attempt leaves the window as it was before the click, with Bağlan as the only
        // command.
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QCOMPARE(ReadINI(QStringLiteral("AYAR"), QStringLiteral("port"), QString(), f.settingsFile()),
                 f.path(QStringLiteral("no-such-port")));
    }

    void toolbarFollowsConnectTransferCancelAndDisconnect() {
        UiFixture f;
        f.virtualTime = true;
        TfMain& w = f.open();
        QVERIFY(f.connectToUnit());
        // Connected and idle: everything but Bağlan is available, İptal included.
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlandı")));
        // Inside the read: the first status text after the start finds the transfer's state; "İptal" then
        // stops it.
        QString during;
        // The click on "Oku" returns only after the read, so the look inside must come from a
        // timer that fires while the read lets events through. It has to be running before the
        // click.
        QTimer probe;
        connect(&probe, &QTimer::timeout, &w, [&] {
            // The empty check makes this happen once: after the first hit "during" is filled, and
            // later turns don't click "İptal" again.
            if (during.isEmpty() && w.statusLine()->text() == QStringLiteral("Cihaz ayarları okunuyor")) {
                during = f.toolbarState();
                f.click("btniptal");
            }
        });
        probe.start(0);
        f.click("btnoku");
        probe.stop();
        // During a transfer Oku and Yaz are gone, while Kes and İptal stay available to end it.
        QCOMPARE(during, QStringLiteral("-K--I"));
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        // The status line tells a cancelled read from a finished one, although the toolbar looks
        // the same after both.
        QVERIFY(w.statusLine()->text().startsWith(QStringLiteral("Okuma yarıda kaldı: ")));
        // "Kes" after a cancel is a command of its own: the unit is signed off all the same.
        f.click("btnkes");
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlantı Kesildi")));
        QCOMPARE(f.unit.log().last(), QStringLiteral("<EXIT>"));
    }

    // The sign-off must go out while the port is still open, so its place in the log is between
    // the connecting and the disconnecting text.
    void disconnectSignsOff() {
        UiFixture f;
        f.virtualTime = true;
        f.open();
        QVERIFY(f.connectToUnit());
        f.click("btnkes");
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        // The whole log of the unit is this one command, which also shows that connecting alone
        // sends it nothing.
        QCOMPARE(f.unit.log(), QStringList{QStringLiteral("<EXIT>")});
        const QStringList log = f.log();
        QVERIFY(log.indexOf(QStringLiteral("Com Port Bağlandı")) < log.indexOf(QStringLiteral("=>\t<EXIT>")));
        QVERIFY(log.indexOf(QStringLiteral("=>\t<EXIT>")) <
                log.indexOf(QStringLiteral("Com Port Bağlantı Kesildi")));
    }

    void unpluggingDuringAReadStopsIt() {
        UiFixture f;
        f.virtualTime = true;
        TfMain& w = f.open();
        // Set before connecting, so that the line goes away in the middle of the read below.
        // Connecting sends nothing that would use up the count.
        f.unit.setLineGoneAfter(40);
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        // The window returns to the disconnected state by itself, without a click on "Kes".
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QVERIFY(!w.connection().PortAcik());
        QVERIFY(w.statusLine()->text().startsWith(QStringLiteral("Okuma yarıda kaldı: ")));
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlantı Kesildi")));
        // The exchange counts as cancelled here although nobody clicked "İptal": losing the line
        // ends the read in the same way.
        QVERIFY(w.connection().exchange.Iptal());
    }

    void readAndWriteAgainstTheUnit() {
        UiFixture f;
        TfMain& w = f.open();
        // 822 is the unit's parameter behind the device name, as the read command in the log below
        // shows. The value differs from the default name, so it can only come from the unit.
        QVERIFY(f.unit.setValue(822, QStringLiteral("SAHA-7")));
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        QCOMPARE(w.statusLine()->text(), kDone);
        // The bar counts settings: every one read, and the unit's information.
        QCOMPARE(w.progressBar()->maximum(), parametersMoved(w.config(), w.tenPhones()) + 1);
        QCOMPARE(w.progressBar()->value(), w.progressBar()->maximum());
        // Checked in the configuration first and then in the editor, since the value has to travel
        // from the unit to the document and on to the widget.
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("SAHA-7"));
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("cxcihazisim"));
        QCOMPARE(name->text(), QStringLiteral("SAHA-7"));
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        // The whole read shows in the terminal, each exchange echoed.
        QVERIFY(f.log().contains(QStringLiteral("=>\t<OKU;822;>")));
        QVERIFY(f.log().contains(QString(80, u'*')));

        // The text was set by the read, which leaves the cursor at its end, so the keys are
        // appended: SAHA-7 becomes SAHA-7-B. The document follows while typing, without the field
        // losing the focus.
        QTest::keyClicks(name, QStringLiteral("-B"));
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("SAHA-7-B"));
        f.script.answers = {QMessageBox::Yes}; // the question before "Yaz"
        f.click("btnyaz");
        QCOMPARE(w.statusLine()->text(), kDone);
        // Asks the unit itself, not the window, so it proves that the value went out over the
        // line.
        QCOMPARE(f.unit.storedValue(822), QStringLiteral("SAHA-7-B"));
        // The whole write, however many commands it takes, must make the unit store once.
        QCOMPARE(f.unit.stores(), 1);
    }

    void saveAndOpenWithTheirDialogs() {
        UiFixture f;
        TfMain& w = f.open();
        w.document().setText(Setting::cxcihazisim, QStringLiteral("DEPO"));
        const QString file = f.path(QStringLiteral("unit.ini"));
        f.script.fileNames.push_back(f.path(QStringLiteral("unit"))); // the dialog adds ".ini"
        // The log holds everything since start-up, so its length is noted and only the entries
        // added by this command are compared.
        const qsizetype before = f.log().size();
        f.click("btnkaydet");
        // The empty first entry comes from clearing the status line, which is logged like any
        // other status text.
        QCOMPARE(f.log().mid(before), (QStringList{QString(), "Lütfen Bekleyin", kSaveDone}));
        QCOMPARE(w.statusLine()->text(), kSaveDone);
        QCOMPARE(w.progressBar()->value(), 100);
        QVERIFY(f.script.messages.isEmpty()); // a new file: no question
        QVERIFY(readAll(file).contains("DEPO"));

        f.click("btnyeni");
        // "Yeni" brings back the default name, so the DEPO found after opening can only come from
        // the file.
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("ZN580"));
        f.script.fileNames.push_back(file);
        const qsizetype beforeOpen = f.log().size();
        f.click("btnac");
        // After the clearing come the same two texts as at start-up, where the window goes to its
        // defaults, and only then those of the opening.
        QCOMPARE(f.log().mid(beforeOpen),
                 (QStringList{QString(), "Bekleyiniz", "Tamam", "Lütfen Bekleyin", "Dosya açıldı."}));
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("DEPO"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("cxcihazisim"))->text(), QStringLiteral("DEPO"));
    }

    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        // The column is a plain int, as the rows need only a number. The test turns it back into a
        // button when it queues the answer.
        QTest::addRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::addRow("Cancel") << int(QMessageBox::Cancel) << false;
        // Escape is a flag in Qt and not a button. The row stands for an answer that is neither
        // Yes nor Cancel, which must not write either.
        QTest::addRow("Escape") << int(QMessageBox::Escape) << false;
    }
    void overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        UiFixture f;
        TfMain& w = f.open();
        const QString file = f.path(QStringLiteral("old.ini"));
        // A comment line and a single setting: enough to see whether saving replaces the file as a
        // whole or only the values in it.
        const QByteArray old = "; kept\r\n[cihaz]\r\nisim=ESKI\r\n";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(old);
        out.close();
        f.script.fileNames.push_back(file);
        f.script.answers.push_back(QMessageBox::StandardButton(answer));
        f.click("btnkaydet");
        // Asked in both outcomes, and once only. A file that doesn't exist yet is saved without
        // this question, as saveAndOpenWithTheirDialogs checks.
        QCOMPARE(f.script.messages, QStringList{translated(texts::kOverwriteTitle) + u'|' +
                                                translated(texts::kOverwriteQuestion)});
        const QByteArray now = readAll(file);
        if (written) {
            // The comment and the section keep their places, and ESKI gives way to the window's
            // own name. Only the start is compared, since the settings the old file lacked are
            // written as well.
            QVERIFY(now.startsWith("; kept\r\n[cihaz]\r\nisim=ZN580\r\n"));
            QCOMPARE(w.statusLine()->text(), kSaveDone);
        } else {
            // Anything but Yes leaves the file the same byte for byte. The status line and the bar
            // are still reset, because the command had begun.
            QCOMPARE(now, old);
            QCOMPARE(w.statusLine()->text(), QString());
            QCOMPARE(w.progressBar()->value(), 0);
        }
    }

    void cancelledOpenChangesNothing() {
        UiFixture f;
        TfMain& w = f.open();
        w.document().setText(Setting::cxcihazisim, QStringLiteral("KALSIN"));
        // An empty name is how the script plays a dialog that was closed without a choice.
        f.script.fileNames.push_back(QString()); // cancelled
        f.click("btnac");
        QCOMPARE(f.script.fileDialogs, 1);
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("KALSIN"));
        QCOMPARE(w.statusLine()->text(), QString());
        // The command still logged its clearing of the status line before the dialog gave no name,
        // and nothing after it.
        QCOMPARE(f.log().last(), QString());
        // A chosen file that is not there: the same, without a message.
        f.script.fileNames.push_back(f.path(QStringLiteral("gone.ini")));
        // The edited name must outlive this too: the window may not go to its defaults before it
        // knows that there is a file to read.
        f.click("btnac");
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("KALSIN"));
        QVERIFY(f.script.messages.isEmpty());
    }

    void aFileThatStopsReadingShowsItsError() {
        UiFixture f;
        TfMain& w = f.open();
        const QString file = f.path(QStringLiteral("bad.ini"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The name comes before the bad number on purpose. Reading goes from top to bottom, so it
        // has the name by the time it stops at baud.
        out.write("[cihaz]\r\nisim=OKUNDU\r\n[modbus]\r\nbaud=dokuz\r\n");
        out.close();
        f.script.fileNames.push_back(file);
        f.click("btnac");
        QCOMPARE(f.script.messages,
                 QStringList{QStringLiteral("ZN580|'dokuz' is not a valid integer value")});
        // The box shows the bare error, and the status line puts in front of it that the file
        // couldn't be opened.
        QCOMPARE(w.statusLine()->text(),
                 QStringLiteral("Dosya açılamadı: 'dokuz' is not a valid integer value"));
        QCOMPARE(w.progressBar()->value(), 0);
        // What was read before the error stays, and the editors show it. A failed opening
        // therefore doesn't bring back the configuration from before.
        QCOMPARE(w.config().text(Setting::cxcihazisim), QStringLiteral("OKUNDU"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("cxcihazisim"))->text(), QStringLiteral("OKUNDU"));
    }

    void terminalPage() {
        UiFixture f;
        TfMain& w = f.open();
        TerminalPage* t = w.terminal();
        // The view is filled from the log with a delay, so flush comes before each look at the
        // memo's text.
        t->flush();
        QCOMPARE(t->memo()->toPlainText(), QStringLiteral("Bekleyiniz\nTamam"));
        QVERIFY(t->memo()->isReadOnly());
        QCOMPARE(t->memo()->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(t->memo()->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(t->echo()->text(), translated(texts::kTerminalEcho));
        QVERIFY(t->echo()->isChecked());
        // Unticked: the exchanges are no longer echoed, status texts still are.
        QVERIFY(f.connectToUnit());
        // The box starts ticked, so one click turns the echo off. It is done after connecting and
        // before "Kes", whose sign-off is the exchange that must be missing.
        t->echo()->click();
        f.click("btnkes");
        QVERIFY(!f.log().contains(QStringLiteral("=>\t<EXIT>")));
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlantı Kesildi")));
        // "Temizle" empties the log and the view.
        QCOMPARE(t->menu()->actions().size(), 2);
        QCOMPARE(t->menu()->actions()[0]->text(), translated(texts::kTemizle));
        QCOMPARE(t->menu()->actions()[1]->text(), translated(texts::kKaydetEllipsis));
        t->menu()->actions()[0]->trigger();
        t->flush();
        // Both are checked, since the view is only a copy of the log and emptying one wouldn't
        // prove the other.
        QVERIFY(f.log().isEmpty());
        QVERIFY(t->memo()->toPlainText().isEmpty());
        // A reply of several lines shows its continuation lines on lines of their own.
        w.connection().log.append(QStringLiteral("<=\t<ZN580\r\n\tOKU>"));
        t->flush();
        // The carriage return is dropped and the line feed kept. The tab stays too, which sets the
        // continuation line under the text after the arrow.
        QCOMPARE(t->memo()->toPlainText(), QStringLiteral("<=\t<ZN580\n\tOKU>"));
    }

    // The window builds its pages from the schema's page table: in its order, by its object names and
    // captions, a form page holding the settings that stand on it, a grid page its table in the grid named
    // there with the columns at least as wide as given; then the window's own two pages.
    void pagesFollowThePageTable() {
        UiFixture f;
        TfMain& w = f.open();
        PageControl* pc = w.pages();
        QCOMPARE(pc->count(), kPageCount + 2);
        for (const PageDef& p : zn::pages()) {
            // The page's id serves as its index, so the table must list the pages in the order of
            // their ids.
            const int i = int(p.id);
            // A copy that serves as the failure message, so that a failing check inside the loops
            // names its page.
            const QByteArray where = QByteArray(p.name.data(), p.name.size());
            QCOMPARE(pc->page(i)->objectName(), QString(p.name));
            QCOMPARE(pc->caption(i), pageCaption(p.id));
            if (p.kind == PageKind::Form) {
                for (const SettingDef& s : settings()) {
                    QWidget* editor = w.findChild<QWidget*>(QString(s.name));
                    QVERIFY2(editor, s.name.data());
                    // Works both ways: an editor must stand on the page its setting names and on
                    // no other form page. One in the wrong place fails at whichever of the two
                    // pages comes first.
                    QVERIFY2(pc->page(i)->isAncestorOf(editor) == (s.page == p.id),
                             where + " " + s.name.data());
                }
                QVERIFY2(pc->page(i)->findChildren<QTableView*>().isEmpty(), where);
            } else {
                auto* view = pc->page(i)->findChild<QTableView*>(QString(p.grid));
                QVERIFY2(view, where);
                QCOMPARE(view, w.gridPage(p.table)->view());
                // QCOMPARE needs the same type on both sides, so the table model is turned into
                // its base class.
                QCOMPARE(view->model(), static_cast<QAbstractItemModel*>(w.model(p.table)));
                // A width of zero or less in the table means that none is given, and 100 is then
                // the least allowed. A column given as 60 may thus be 60 wide, and one given as 0
                // must have 100.
                for (int c = 0; c < int(p.widths.size()); ++c)
                    QVERIFY2(view->columnWidth(c) >= (p.widths[c] > 0 ? p.widths[c] : 100), where);
            }
        }
        QCOMPARE(pc->page(kPageCount)->objectName(), QStringLiteral("tbCombo"));
        QCOMPARE(pc->page(kPageCount + 1)->objectName(), QStringLiteral("tbterminal"));
    }

    void pagesWithHiddenCombo() {
        UiFixture f;
        TfMain& w = f.open();
        PageControl* pc = w.pages();
        QStringList captions;
        for (int i = 0; i < pc->count(); ++i)
            captions.append(pc->caption(i));
        // The hidden page is still in the list and keeps its index: eleven pages of the schema at
        // 0 to 10, then Combo at 11 and Terminal at 12. The numbers below rest on this.
        QCOMPARE(captions,
                 (QStringList{"Cihaz Ayarları", "Modbus Ayarları", "Modbus Register", "Giriş İsimleri",
                              "Telefon Listesi", "Email Ayarları", "GSM Alarm", "Giriş Alarmları",
                              "Modbus Alarm", "Modbus Hata Alarm", "Senaryolar", "Combo", "Terminal"}));
        // The comparison, the report and the find field list the pages in this order.
        QCOMPARE(captions.mid(0, 11), pageOrder());
        // About 105 pixels, and every caption whole.
        QVERIFY(pc->tabs()->width() >= 105);
        // The text must be narrower than the visible part of the list, otherwise a caption would
        // be cut off.
        for (const QString& c : captions)
            QVERIFY2(pc->tabs()->fontMetrics().horizontalAdvance(c) < pc->tabs()->viewport()->width(),
                     qPrintable(c));
        // Ctrl+Tab from "Senaryolar" skips the hidden page; so does the way back.
        QWidget* combo = w.findChild<QWidget*>(QStringLiteral("tbCombo"));
        // From index 10 a step forward would land on 11, the hidden page, so it has to go on to
        // 12. The step back passes over 11 in the same way.
        pc->setActivePage(pc->page(10));
        pc->step(1);
        QCOMPARE(pc->activePage()->objectName(), QStringLiteral("tbterminal"));
        pc->step(-1);
        QCOMPARE(pc->activePage()->objectName(), QStringLiteral("tbSenaryolar"));
        // Asking for the hidden page directly must be refused as well, not only passed over by
        // step.
        pc->setActivePage(combo);
        QVERIFY(pc->activePage() != combo);
        // The same through the list itself, where a row can become current without a call of
        // setActivePage. The list must then go back to the row of the open page.
        pc->tabs()->setCurrentRow(11);
        QVERIFY(pc->activePage() != combo);
        QCOMPARE(pc->page(pc->tabs()->currentRow()), pc->activePage()); // the list shows the page open
        QVERIFY(!(pc->tabs()->item(11)->flags() & Qt::ItemIsSelectable));
        for (int i = 0; i < pc->count(); ++i)
            QVERIFY(pc->tabs()->item(i)->icon().isNull());
    }

    // Over a real line: the close asks with the window in sight, "Durdur ve Kapat" stops the read (the
    // cancel's pauses take their real seconds), and the window closes only once the read has ended.
    void closingDuringAReadStopsItWithTheWindowInSight() {
        // Unlike the cancel test, this one leaves virtualTime off, so the pauses pass in real
        // time.
        UiFixture f;
        TfMain& w = f.open();
        QVERIFY(f.connectToUnit());
        bool visibleAtEnd = false;
        // Notes whether the window is in sight at the very moment the transfer reports its end.
        // Looking only afterwards couldn't tell a close during the read from one after it.
        connect(&w.transfer(), &TransferController::ended, &w, [&] { visibleAtEnd = w.isVisible(); });
        // The close comes on its own turn of the event loop, as the title bar's would, once the input names
        // are being read.
        bool asked = false;
        connect(&w.connection().log, &TerminalLog::appended, &w, [&](const QString& entry) {
            // The log reports every entry, so all but this status text are passed over.
            if (entry != QStringLiteral("Giriş isimleri okunuyor")) return;
            QTimer::singleShot(0, &w, [&] {
                f.script.answers = {QMessageBox::Yes}; // "Durdur ve Kapat"
                w.close();
                // close() returns with the window still open and the read still running: the
                // answer Yes asks the read to stop, and the closing waits for that.
                asked = w.isVisible() && w.transferRunning();
            });
        });
        // Triggered directly, with the wait as a step of its own, because the close has to happen
        // between the start and the end of the read.
        f.action("btnoku")->trigger();
        f.waitForTransfer();
        QVERIFY(asked);
        QCOMPARE(f.script.messages.value(0), QStringLiteral("Çıkış|Okuma sürüyor. Durdurup kapatılsın mı?"));
        f.waitForTransfer();
        QVERIFY(visibleAtEnd);
        // The window goes only after the transfer's end has been reported, so this may take some
        // more turns of the event loop.
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.connection().PortAcik());
        // Bounds how many reads reached the unit, so a read that ran on after the answer would be
        // noticed.
        QVERIFY(f.unit.reads() < 1300);
    }
};

// Hands the tests over as a QObject that the caller owns, as the class itself isn't visible
// outside this file.
std::unique_ptr<QObject> makeMainWindowTests() {
    return std::make_unique<MainWindowTests>();
}

#include "tst_mainwindow.moc"
