// A technician's day with the window, against the simulated unit on a virtual clock: the unit named on
// connecting (or a box when no unit answers), the keys of the work, leaving a grid by keyboard, "Kaydet"
// offering the file, questions only where something can be lost, progress that counts settings, the find
// field's count and reach, the port at first start and the words and default answers of the questions.
#include "config/defaults.h"
#include "config/parammap.h"
#include "configfile/configfile.h"
#include "transfer/sequences.h"
#include "ui/findfield.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/progressinfo.h"
#include "ui/reviewdialog.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

using namespace zn;
using namespace zn::ui;

namespace {

// Opens the real window on construction. The options are plain fields that have to be set before
// open(), and window can be used only after it. Backups are directed below the fixture's own path,
// so a test that makes one leaves the user's folders alone.
struct FlowFixture : UiFixture {
    // By default connecting reads the unit's name, the save question is off and no port is plugged
    // in. Tests about other matters pass false first, so that the unit's log starts empty.
    explicit FlowFixture(bool identify = true, bool ask = false, const QStringList& portList = {}) {
        virtualTime = true;
        identifyOnConnect = identify;
        askToSave = ask;
        ports = portList;
        open();
        window->setBackupFolder(path(QStringLiteral("backups")));
    }
    // Runs what at the top of the event loop once the log has taken n entries starting with prefix.
    void atLogEntry(const QString& prefix, int n, std::function<void()> what) {
        // The counter lives inside the lambda, so each call of atLogEntry counts for itself and
        // from that moment on; entries already in the log do not count. The window is the context
        // object, which ends the connection when the window goes.
        QObject::connect(&window->connection().log, &TerminalLog::appended, window.get(),
                         [this, prefix, n, what, seen = 0](const QString& entry) mutable {
                             // The comparison is with exactly n, so what runs once however many
                             // entries follow. The zero timer lets the code that is writing the
                             // log return first; a key or click sent from inside it would re-enter
                             // the running job.
                             if (entry.startsWith(prefix) && ++seen == n)
                                 QTimer::singleShot(0, window.get(), what);
                         });
    }
    // Gives null when no label has that name. Callers use the result unchecked, so renaming an
    // object in the window crashes these tests rather than failing them.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QLatin1StringView(name)); }
    QString progressText() const { return label("PB1Text")->text(); }
    // The parameter hides the function's own name inside the body, which is harmless here because
    // only QTest is called.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    }
    // The boxes whose title is title.
    QStringList boxes(const QString& title) const {
        // A recorded message is the title, a bar and the rest. Section 1 without an end runs to
        // the end of the string, so bars in the text survive: "Yaz|a|b" gives "a|b" for the title
        // "Yaz".
        QStringList out;
        for (const QString& m : script.messages)
            if (m.section(u'|', 0, 0) == title) out << m.section(u'|', 1);
        return out;
    }
};

// The count of 1000 lies far above the few transmissions made on connecting, so the fault covers
// the whole exchange, repeats included, and not just the first try.
sim::FaultRule everyCommand(sim::Fault fault) {
    sim::FaultRule rule;
    rule.fault = fault;
    rule.every = true;
    rule.count = 1000;
    return rule;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Fixtures are local to the test body, so no window, unit
// or log carries over from one row to the next.
class FlowTests : public QObject {
    Q_OBJECT
  private slots:
    // ---- The unit named on connecting ----
    void connectingNamesTheUnitOrSaysNoUnitAnswers_data() {
        // The fault travels as an int and is cast back to sim::Fault in the test.
        QTest::addColumn<int>("fault");         // on every command; None for a unit that answers
        QTest::addColumn<QString>("unitLabel"); // empty: no unit named
        QTest::addColumn<QString>("boxSays");   // a line of the box; empty: no box
        QTest::newRow("the simulated unit") << int(sim::Fault::None) << "Cihaz: Depo Kuzey 7"
                                            << "";
        // Noise in front of a good reply must be skipped: the expected result is the same as on a
        // clean line. The Garbage row below differs in that no usable reply ever comes.
        QTest::newRow("noise before each reply") << int(sim::Fault::Noise) << "Cihaz: Depo Kuzey 7"
                                                 << "";
        QTest::newRow("a silent line") << int(sim::Fault::Silent) << ""
                                       << "  • Port yanlış: cihaz başka bir porta bağlı olabilir "
                                          "(\"Refresh\" (F5) listeyi yeniler).";
        QTest::newRow("a noisy line (wrong baud rate)")
            << int(sim::Fault::Garbage) << ""
            << "  • Hız yanlış: cihaz 38400 baud, 8 veri biti, eşliksiz, 1 durma biti ile konuşur; aradaki "
               "çevirici ya da sunucu başka bir hıza ayarlı olabilir.";
        // A refusal is still an answer, so it raises no box, but it brings no name either. This is
        // the one row where both columns are empty.
        QTest::newRow("the unit refuses the name") << int(sim::Fault::Hata) << ""
                                                   << "";
    }
    void connectingNamesTheUnitOrSaysNoUnitAnswers() {
        QFETCH(int, fault);
        QFETCH(QString, unitLabel);
        QFETCH(QString, boxSays);
        FlowFixture f;
        QString whileAsked;
        // Takes the toolbar's state at the moment the box is up. Without a box it stays empty,
        // which is why it is compared only in the branch that expects one.
        f.script.whileAsked = [&f, &whileAsked](const QString&) { whileAsked = f.toolbarState(); };
        // Setting 822 holds the unit's name, the same number as in the command expected below. It
        // has to be in place before connecting, because the read goes out at once.
        f.unit.setValue(822, QStringLiteral("Depo Kuzey 7"));
        if (fault != int(sim::Fault::None)) f.unit.addFault(everyCommand(sim::Fault(fault)));
        // This is the fixture's virtual clock, so the nine seconds allowed to a silent line are
        // counted without being waited for.
        const qint64 start = f.clock.nowMs();
        QVERIFY(f.connectToUnit());
        // One exchange: the name's read, sent at most three times, over within its nine seconds.
        QVERIFY(!f.unit.log().isEmpty());
        // A repeat must be the same command again. Any other line here would mean that connecting
        // sends more than the name's read.
        for (const QString& line : f.unit.log())
            QCOMPARE(line, QStringLiteral("<OKU;822;>"));
        QVERIFY(f.unit.log().size() <= Exchange::kTransmissions);
        QVERIFY2(f.clock.nowMs() - start <= 9000, qPrintable(QString::number(f.clock.nowMs() - start)));
        QVERIFY(f.log().contains(QStringLiteral("Com Port Bağlandı")));
        // The port stays open whatever came back: "Oku" can still be tried, "Kes" closes.
        QVERIFY(f.window->connection().PortAcik());
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        QLabel* named = f.label("cihazLabel");
        // isVisibleTo asks whether the label would show with its window, so the answer does not
        // depend on the window being on the screen.
        QCOMPARE(named->isVisibleTo(f.window.get()), !unitLabel.isEmpty());
        QCOMPARE(named->text(), unitLabel);
        // With an empty label this looks for a title ending in a bare " - ", which must not be
        // there. So it also checks that no separator is left hanging when no unit was named.
        QCOMPARE(f.window->windowTitle().endsWith(QStringLiteral(" - ") + unitLabel), !unitLabel.isEmpty());
        const QStringList box = f.boxes(translated(texts::kNoAnswer));
        if (boxSays.isEmpty()) {
            QCOMPARE(box, QStringList());
        } else {
            QCOMPARE(box.size(), 1);
            const QStringList lines = box[0].split(u'\n');
            // The list's contains compares whole lines, so the leading blanks and the bullet of
            // the expected text count as well.
            QVERIFY2(lines.contains(boxSays), qPrintable(box[0]));
            QVERIFY2(
                lines.last().startsWith(QStringLiteral("Port açık kaldı: \"Oku\" (F7) yine denenebilir.")),
                qPrintable(box[0]));
            QCOMPARE(whileAsked, QStringLiteral("-KOYI")); // what the box names can be done at once
        }
        if (!unitLabel.isEmpty()) {
            QCOMPARE(f.window->statusLine()->text(), unitLabel);
            QVERIFY(f.log().contains(unitLabel));
            // "Kes" forgets the unit: the next port may hold another.
            f.click("btnkes");
            QVERIFY(!named->isVisibleTo(f.window.get()));
            QVERIFY(!f.window->windowTitle().contains(QStringLiteral("Cihaz:")));
        }
    }

    // A whole read names the unit by what it read, whatever was said on connecting.
    void aWholeReadNamesTheUnit() {
        // With the identification off, the log must be empty and the label hidden after
        // connecting, which proves that the name seen at the end came from the read alone.
        FlowFixture f(false);
        f.unit.setValue(822, QStringLiteral("Depo Güney 2"));
        QVERIFY(f.connectToUnit());
        QVERIFY(f.unit.log().isEmpty());
        QVERIFY(!f.label("cihazLabel")->isVisibleTo(f.window.get()));
        // The result is looked at on the next line, so click() has to return only when the read is
        // over.
        f.click("btnoku");
        QCOMPARE(f.label("cihazLabel")->text(), QStringLiteral("Cihaz: Depo Güney 2"));
    }

    // "baglantidaoku=0" in the program settings: nothing is sent on connecting.
    void theProgramSettingTurnsTheIdentificationOff_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("sent");
        // The default is on: a missing key counts like 1. Both spellings of off, 0 and False, must
        // be understood.
        QTest::newRow("no key: on") << QByteArray() << 1;
        QTest::newRow("baglantidaoku=0") << QByteArray("[AYAR]\r\nbaglantidaoku=0\r\n") << 0;
        QTest::newRow("baglantidaoku=False") << QByteArray("[AYAR]\r\nbaglantidaoku=False\r\n") << 0;
        QTest::newRow("baglantidaoku=1") << QByteArray("[AYAR]\r\nbaglantidaoku=1\r\n") << 1;
    }
    void theProgramSettingTurnsTheIdentificationOff() {
        QFETCH(QByteArray, settings);
        QFETCH(int, sent);
        // Declared before the fixture, so it is destroyed after it and the window's settings file
        // stays in place as long as the window lives.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("zn580.ini"));
        if (!settings.isEmpty()) {
            // The inner block closes the file, which flushes it, before the window reads it.
            // Without the block the settings could still sit in the buffer when open() runs.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(settings);
        }
        // FlowFixture would open the window in its constructor, without this settings file, so the
        // fields are set by hand here and open() is given the file.
        UiFixture f;
        f.virtualTime = true;
        f.identifyOnConnect = true;
        f.open(file);
        QVERIFY(f.connectToUnit());
        // The unit answers the first try, so an identification is exactly one line in its log.
        QCOMPARE(f.unit.log().size(), sent);
        // The label exists even when nothing was sent; the setting stops the read, not the making
        // of the label.
        QVERIFY(f.window->findChild<QLabel*>(QStringLiteral("cihazLabel")));
    }

    // İptal (Esc) stops the identification like any job; the port stays open and no box comes.
    void escapeCancelsTheIdentification() {
        FlowFixture f;
        // Silence keeps the exchange waiting, so there is still a running job for Esc to stop when
        // the event loop gets to it.
        f.unit.addFault(everyCommand(sim::Fault::Silent));
        // Has to be hooked up before connecting, or the first sent line would already have passed.
        f.atLogEntry(QStringLiteral("=>"), 1, [&f] {
            QVERIFY(f.window->transferRunning());
            // The shortcut is bound only for the time of the job. The check at the end of the test
            // finds it gone again, since a permanent Esc would be taken from the cell editors.
            QCOMPARE(f.action("btniptal")->shortcut(), QKeySequence(Qt::Key_Escape));
            f.key(Qt::Key_Escape);
        });
        // Cancelling the name's read does not undo the connection, so connecting still counts as
        // done.
        QVERIFY(f.connectToUnit());
        QCOMPARE(f.unit.log().size(), 1); // nothing sent again once cancelled
        QCOMPARE(f.boxes(translated(texts::kNoAnswer)), QStringList());
        QCOMPARE(f.window->statusLine()->text(), QStringLiteral("Cihazın ismi okunmadı: iptal edildi."));
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        // Idle, Esc belongs to the editors again.
        QVERIFY(f.action("btniptal")->shortcuts().isEmpty());
    }

    // ---- Keys ----
    void theWorkHasItsKeysInItsHints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint"); // how the hint begins
        QTest::newRow("Bağlan") << "btnbaglan"
                                << "Bağlan (F6): ";
        QTest::newRow("Kes") << "btnkes"
                             << "Kes (F6): ";
        QTest::newRow("Oku") << "btnoku"
                             << "Oku (F7): ";
        QTest::newRow("Yaz") << "btnyaz"
                             << "Yaz (F8): ";
        QTest::newRow("İptal") << "btniptal"
                               << "İptal (Esc): ";
        QTest::newRow("Yeni") << "btnyeni"
                              << "Yeni (Ctrl+N): ";
        QTest::newRow("Aç") << "btnac"
                            << "Aç (Ctrl+O): ";
        QTest::newRow("Kaydet") << "btnkaydet"
                                << "Kaydet (Ctrl+S): ";
        // This hint is given whole, with nothing after it, so the test exempts btnrefresh from the
        // rule that a hint must be longer than its expected beginning.
        QTest::newRow("Refresh") << "btnrefresh"
                                 << "Port listesini yenile (F5)";
    }
    void theWorkHasItsKeysInItsHints() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        FlowFixture f(false);
        QAction* a = f.action(qPrintable(name));
        QVERIFY2(a->toolTip().startsWith(hint), qPrintable(a->toolTip()));
        // Every hint says more than its button's word.
        QVERIFY2(a->toolTip().size() > hint.size() || name == u"btnrefresh", qPrintable(a->toolTip()));
        // QAction falls back to its text when no tool tip is set, so a tool tip equal to the text
        // means a button without a hint. Separators and actions without text are left out.
        for (QToolBar* bar : f.window->findChildren<QToolBar*>())
            for (QAction* b : bar->actions())
                if (!b->isSeparator() && !b->text().isEmpty())
                    QVERIFY2(b->toolTip() != b->text(), qPrintable(b->objectName()));
    }

    // F6 connects, F7 reads, Esc stops the read, F8 asks before writing (Enter is "Vazgeç"), F6 signs off.
    void theKeysRunTheWork() {
        FlowFixture f(false);
        // The port name is entered by hand instead of calling connectToUnit(), because F6 itself
        // is what must open the port.
        f.window->portBox()->setEditText(QStringLiteral("SIM"));
        // Window shortcuts are matched only in the active window, so without this line the keys
        // below could go unheard.
        QApplication::setActiveWindow(f.window.get());
        f.key(Qt::Key_F6);
        f.waitForTransfer();
        QVERIFY(f.window->connection().PortAcik());
        f.key(Qt::Key_F7);
        f.waitForTransfer();
        QCOMPARE(f.window->statusLine()->text(), kDone);
        // Hooked up after the first read is complete, so its replies do not count: Esc comes at
        // the 100th reply of the second read.
        f.atLogEntry(QStringLiteral("<="), 100, [&f] { f.key(Qt::Key_Escape); });
        f.key(Qt::Key_F7);
        f.waitForTransfer();
        QVERIFY2(f.window->statusLine()->text().startsWith(QStringLiteral("Okuma yarıda kaldı: ")),
                 qPrintable(f.window->statusLine()->text()));
        // Taken after the broken-off read, so that an unchanged size later on proves that F8 with
        // the question refused sent nothing.
        const qsizetype received = f.unit.log().size();
        f.script.answers = {QMessageBox::Escape};
        f.key(Qt::Key_F8);
        f.waitForTransfer();
        QCOMPARE(f.boxes(translated(texts::kYaz)).size(), 1);
        QCOMPARE(f.unit.log().size(), received); // nothing sent
        // The same key that connected now disconnects, because the port is open; the unit must get
        // its sign-off as the last command.
        f.key(Qt::Key_F6);
        f.waitForTransfer();
        QVERIFY(!f.window->connection().PortAcik());
        QCOMPARE(f.unit.log().last(), QStringLiteral("<EXIT>"));
    }

    // Tab moves between a grid's cells; Ctrl+Tab leaves the grid forward, Ctrl+Shift+Tab back, and the page
    // stays.
    void ctrlTabLeavesAGrid_data() {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Ctrl+Tab") << true;
        QTest::newRow("Ctrl+Shift+Tab") << false;
    }
    void ctrlTabLeavesAGrid() {
        QFETCH(bool, forward);
        FlowFixture f(false);
        GridPage* grid = f.window->gridPage(Table::tinputs);
        f.window->pages()->setActivePage(grid);
        QApplication::setActiveWindow(f.window.get());
        QTableView* view = grid->view();
        // The walk starts in column 1, so three Tabs lead to column 4, which the check below
        // expects.
        view->setCurrentIndex(view->model()->index(0, 1));
        view->setFocus();
        QVERIFY(view->hasFocus());
        QVERIFY2(view->toolTip().contains(QStringLiteral("Ctrl+Tab tablodan çıkar")),
                 qPrintable(view->toolTip()));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(view->hasFocus());
        // The remainder covers a wrap into the next row: with five or more columns the result is
        // 4, with exactly four it is 0.
        QCOMPARE(view->currentIndex().column(), 4 % view->model()->columnCount());
        // Qt reports Tab with Shift held as Key_Backtab, so the way back is sent as that key and
        // not as Key_Tab with Shift.
        if (forward)
            QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::keyClick(view, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        // A cell editor is a child of the view, so focus in one would still be inside the grid;
        // hence the test for descendants too.
        QVERIFY2(now != view && !view->isAncestorOf(now), qPrintable(now->objectName()));
        QCOMPARE(f.window->pages()->activePage(), grid); // not the page walk of Ctrl+Tab
        // Only the way forward names its target. Going back, it is enough that the focus has left
        // the grid and the page is the same.
        if (forward) QCOMPARE(now->objectName(), QStringLiteral("cxtv1Edit"));
    }

    // ---- Kaydet ----
    void theSaveDialogOffersTheFile_data() {
        QTest::addColumn<QString>("before"); // "new", "open", "save", "read"
        QTest::newRow("new configuration") << "new";
        QTest::newRow("after Aç") << "open";
        QTest::newRow("after Kaydet") << "save";
        QTest::newRow("after Oku") << "read";
    }
    void theSaveDialogOffersTheFile() {
        QFETCH(QString, before);
        FlowFixture f(false);
        QDir().mkpath(f.path(QStringLiteral("kayit")));
        const QString file = f.path(QStringLiteral("kayit/site.ini"));
        QString expected;
        if (before == u"open") {
            Configuration c;
            Yeni(c, QString(kFactoryDevicePassword));
            // The file is written directly, past the window, so that "Aç" has a valid one to load.
            // An empty error string means success.
            QCOMPARE(saveConfigurationFile(file, c).error(), QString());
            // Names pushed here answer the file dialogs in turn. One is used up by this click, and
            // the empty one pushed later goes to the dialog under test.
            f.script.fileNames.push_back(file);
            f.click("btnac");
            expected = file;
        } else if (before == u"save") {
            f.script.fileNames.push_back(file);
            f.click("btnkaydet");
            expected = file;
        } else if (before == u"read") {
            f.unit.setValue(822, QStringLiteral("Depo Kuzey 7"));
            QVERIFY(f.connectToUnit());
            f.click("btnoku");
            // The blanks of the unit's name become underscores and the day follows in ISO form.
            // The day is the real calendar's, not the virtual clock's.
            expected = QStringLiteral("Depo_Kuzey_7_%1.ini").arg(QDate::currentDate().toString(Qt::ISODate));
        }
        f.script.fileNames.push_back(QString()); // the dialog cancelled
        // Drops what an earlier "Aç" or "Kaydet" in this test was offered, so exactly one offer
        // remains to be judged.
        f.script.fileDialogOffers.clear();
        f.click("btnkaydet");
        QCOMPARE(f.script.fileDialogOffers.size(), 1);
        const QString offered = f.script.fileDialogOffers[0];
        // A new configuration has no name to offer. A folder to start in is fine, a file name is
        // not.
        if (before == u"new")
            QVERIFY2(QFileInfo(offered).isDir() || offered.isEmpty(), qPrintable(offered));
        else if (before == u"read")
            QCOMPARE(QFileInfo(offered).fileName(), expected);
        else
            QCOMPARE(QFileInfo(offered).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    }

    void aReadsFileNameIsTheUnitsNameAndTheDay_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("file");
        QTest::newRow("blanks") << "Depo Kuzey 7"
                                << "Depo_Kuzey_7_2026-12-17.ini";
        QTest::newRow("Turkish letters stay") << "Işık Şubesi"
                                              << "Işık_Şubesi_2026-12-17.ini";
        QTest::newRow("separators and wildcards go") << "a/b\\c:d*e?"
                                                     << "abcde_2026-12-17.ini";
        QTest::newRow("a leading dot goes") << "..gizli"
                                            << "gizli_2026-12-17.ini";
        // Blanks at the ends vanish and a run of them counts as one: "  A   B " becomes "A_B".
        QTest::newRow("blanks around") << "  A   B "
                                       << "A_B_2026-12-17.ini";
        QTest::newRow("no name") << ""
                                 << "zn580_2026-12-17.ini";
        QTest::newRow("only refused characters") << "/:*"
                                                 << "zn580_2026-12-17.ini";
    }
    void aReadsFileNameIsTheUnitsNameAndTheDay() {
        QFETCH(QString, unit);
        QFETCH(QString, file);
        // Needs no window: the function works from the name and the day alone, and the fixed day
        // keeps the expected names constant.
        QCOMPARE(unitFileName(unit, QDate(2026, 12, 17)), file);
    }

    // ---- Questions only where something can be lost ----
    void theSaveQuestionComesOnlyForChanges_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("edited"); // after the read
        QTest::addColumn<bool>("asked");
        // Gives six rows: each of the three commands once after a plain read and once after an
        // edit.
        for (const char* command : {"btnoku", "btnyeni", "btnac"}) {
            QTest::addRow("%s after a plain read", command) << QString::fromLatin1(command) << false << false;
            QTest::addRow("%s after an edit", command) << QString::fromLatin1(command) << true << true;
        }
    }
    void theSaveQuestionComesOnlyForChanges() {
        QFETCH(QString, command);
        QFETCH(bool, edited);
        QFETCH(bool, asked);
        // The second argument turns the save question on, which the other tests leave off so that
        // it does not get in their way.
        FlowFixture f(false, true);
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        QVERIFY(f.window->isWindowModified()); // a read is unsaved all the same
        if (edited) f.window->document().setText(Setting::cxcihazisim, QStringLiteral("ELLE"));
        // Only the question of the command under test may be counted, so whatever connecting and
        // reading put up is dropped.
        f.script.messages.clear();
        f.script.answers = {QMessageBox::Cancel};
        // For "Aç" without a question the file dialog comes next; the empty name cancels it, so
        // nothing is loaded.
        f.script.fileNames.push_back(QString());
        f.click(qPrintable(command));
        // The question carries the title of the command that raised it, so the title is chosen by
        // the command.
        QCOMPARE(f.boxes(translated(command == u"btnoku"    ? texts::kOku
                                    : command == u"btnyeni" ? texts::kYeni
                                                            : texts::kAc))
                     .size(),
                 asked ? 1 : 0);
    }

    // Closing asks whenever anything is unsaved, a plain read too; after undo past the read, or a read
    // and an edit undone, the question comes before "Oku" again (nothing is taken as in the unit).
    void closingAsksForAPlainReadToo() {
        FlowFixture f(false, true);
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        // Cancelling must keep the window open, which the rest of the test relies on.
        f.script.answers = {QMessageBox::Cancel};
        f.window->close();
        QCOMPARE(f.boxes(translated(texts::kCikis)).size(), 1);
        QVERIFY(f.window->isVisible());
        f.click("btngerial");
        f.script.answers = {QMessageBox::Cancel};
        f.click("btnoku");
        // The messages are not cleared in this test, so this 0 and the 1 at the end count over
        // everything since the start.
        QCOMPARE(f.boxes(translated(texts::kOku)).size(), 0); // the undo went back to a clean "Yeni"
        f.click("btnyinele");
        f.window->document().setText(Setting::cxcihazisim, QStringLiteral("ELLE"));
        // The values are back to those of the read, yet the question is expected: an edit that was
        // undone is not taken as proof that the unit holds the same.
        f.click("btngerial");
        // The list is assigned, not appended to, so an answer that the unasked "Oku" above left
        // unused cannot be in the way.
        f.script.answers = {QMessageBox::Cancel};
        f.click("btnoku");
        QCOMPARE(f.boxes(translated(texts::kOku)).size(), 1);
    }

    // ---- Progress in settings ----
    void progressCountsSettingsAndDropsTheTimeAtTheEnd() {
        FlowFixture f(false);
        QVERIFY(f.connectToUnit());
        // Taken before the read, from the new configuration; the count must not depend on the
        // values that the read brings.
        const int settings = parametersMoved(f.window->config(), f.window->tenPhones());
        f.click("btnoku");
        // A read counts one step more than parametersMoved() gives, while a write ends at exactly
        // that number, as aWriteCountsWhatItSends expects.
        QCOMPARE(f.progressText(), ProgressInfo::countPair(settings + 1, settings + 1));
        QCOMPARE(f.window->progressBar()->maximum(), settings + 1);
        // Cancelled: the text beside the bar says what the box and the status say, without a time left.
        f.atLogEntry(QStringLiteral("<="), 300, [&f] { f.click("btniptal"); });
        f.click("btnoku");
        const QString status = f.window->statusLine()->text();
        QVERIFY2(status.startsWith(QStringLiteral("Okuma yarıda kaldı: ")), qPrintable(status));
        // With "12 / 40" beside the bar, the status must read "Okuma yarıda kaldı: 12 / 40
        // parametre okundu". The beginning is cut off and the rest must match to the letter.
        QCOMPARE(f.progressText() + QStringLiteral(" parametre okundu"),
                 status.mid(QStringLiteral("Okuma yarıda kaldı: ").size()));
        QVERIFY(!f.progressText().contains(QStringLiteral("kaldı")));
        // A cancelled read leaves the bar's full length alone, so the part reached can still be
        // seen against the whole.
        QCOMPARE(f.window->progressBar()->maximum(), settings + 1);
    }

    void aWriteCountsWhatItSends() {
        FlowFixture f(false);
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        for (int i = 0; i < 5; ++i)
            f.window->document().setCell(Table::tinputs, i, tinputs::isim, QStringLiteral("Giriş %1").arg(i));
        // The review of the changes is a dialog of its own and is answered here; the message box
        // of "Yaz" further down takes its answer from script.answers.
        f.script.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        f.click("btndegisenleriyaz");
        // Five cells differ from what was read, so five settings go out and the bar counts to 5,
        // not to the size of the configuration.
        QCOMPARE(f.progressText(), QStringLiteral("5 / 5"));
        QCOMPARE(f.window->progressBar()->value(), 5);
        QCOMPARE(f.window->progressBar()->maximum(), 5);
        // "Yaz": the question's count is the bar's.
        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        const QStringList question = f.boxes(translated(texts::kYaz));
        QCOMPARE(question.size(), 1);
        // Counted after the edits, from the configuration that was sent, so the question, the bar
        // and this number have one source.
        const int settings = parametersMoved(f.window->config(), f.window->tenPhones());
        QVERIFY2(question[0].startsWith(QStringLiteral("Cihaza %1 ayar yazılacak").arg(countText(settings))),
                 qPrintable(question[0]));
        QCOMPARE(f.progressText(), ProgressInfo::countPair(settings, settings));
    }

    // ---- Words and safe defaults ----
    void theWriteQuestionSaysWhatTheFilterDoes() {
        FlowFixture f(false);
        QVERIFY(f.connectToUnit());
        f.window->document().setText(Setting::cxcihazisim, QStringLiteral("ön Kapı"));
        f.window->document().setCell(Table::tinputs, 0, tinputs::isim, QStringLiteral("ali_veli"));
        // The test is about the words only, so the write is refused.
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        // value(0) gives an empty string when no box came, so the checks below fail with a message
        // instead of reading past the list's end.
        const QString q = f.boxes(translated(texts::kYaz)).value(0);
        QVERIFY2(
            q.contains(QStringLiteral("\"ön Kapı\" cihaza \"on Kapi\" olarak gider (Türkçe harfler düz harfe "
                                      "çevrilir, ş → s)")),
            qPrintable(q));
        QVERIFY2(
            q.contains(QStringLiteral("\"ali_veli\" cihaza \"aliveli\" olarak gider (cihazın kabul etmediği "
                                      "karakterler atılır)")),
            qPrintable(q));
    }

    void bothWriteQuestionsDefaultToVazgec() {
        FlowFixture f(false);
        QVERIFY(f.connectToUnit());
        f.click("btnoku");
        // One difference from what was read gives the review something to show.
        f.window->document().setText(Setting::cxcihazisim, QStringLiteral("YENI"));
        QString defaultButton;
        // Called while the dialog is up, so its buttons can still be examined. Without a dialog or
        // a default button the string stays empty and the comparison fails.
        f.script.onDialog = [&defaultButton](QDialog& d) {
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isDefault()) defaultButton = b->text();
            return int(QDialog::Rejected);
        };
        const qsizetype received = f.unit.log().size();
        f.click("btndegisenleriyaz");
        QCOMPARE(defaultButton, QStringLiteral("Vazgeç"));
        QCOMPARE(f.unit.log().size(), received);
    }

    void aCancelledReadDoesNotBlameTheConnection() {
        FlowFixture f(false);
        QVERIFY(f.connectToUnit());
        // The cancel comes at the 50th reply, in the middle of the read, so the box for a
        // broken-off read is due.
        f.atLogEntry(QStringLiteral("<="), 50, [&f] { f.click("btniptal"); });
        f.click("btnoku");
        const QString box = f.boxes(translated(texts::kReadBrokeOff)).value(0);
        QVERIFY2(!box.isEmpty(), qPrintable(f.script.messages.join(u'\n')));
        QVERIFY2(!box.contains(QStringLiteral("Bağlantıyı denetleyip")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("Yeniden \"Oku\" (F7) ile baştan okunur.")), qPrintable(box));
    }

    // ---- Bul ----
    void theFindFieldCountsAndIsReachedAtAnyWidth() {
        FlowFixture f(false);
        f.window->resize(600, 400);
        QApplication::setActiveWindow(f.window.get());
        // A resize may take effect only after some events, so this waits. The limit of 620 leaves
        // room for a window that cannot get quite as narrow as asked.
        QTRY_VERIFY(f.window->width() <= 620);
        f.key(Qt::Key_F, Qt::ControlModifier);
        FindField* field = f.window->findField();
        // The field may have to be brought into view first in so narrow a window, so its
        // visibility is waited for; the focus must be there by then.
        QTRY_VERIFY(field->isVisible());
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("giris 3"));
        QLabel* count = f.label("bulSayi");
        const int n = int(field->matches().size());
        QVERIFY(n > 0);
        // Typing counts the matches but selects none, hence a dash in place of the position.
        // Return then goes to the first and "btnsonraki" to the second.
        QCOMPARE(count->text(), QStringLiteral("– / %1").arg(n));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(count->text(), QStringLiteral("1 / %1").arg(n));
        f.window->findChild<QAction*>(QStringLiteral("btnsonraki"))->trigger();
        QCOMPARE(count->text(), QStringLiteral("2 / %1").arg(n));
        field->clear();
        QCOMPARE(count->text(), QString());
    }

    // ---- The port ----
    void theFirstStartTakesAPluggedAdapter_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("shown");
        // The first adapter in the list is taken; ttyS0 stands before it but does not count as
        // one.
        QTest::newRow("no port yet, an adapter")
            << QByteArray() << QStringList{"ttyS0", "ttyUSB0", "ttyUSB1"} << "ttyUSB0";
        QTest::newRow("no port yet, a CDC unit")
            << QByteArray() << QStringList{"ttyS0", "ttyACM0"} << "ttyACM0";
        QTest::newRow("no port yet, no adapter") << QByteArray() << QStringList{"ttyS0"} << "COM1";
        QTest::newRow("no port yet, nothing") << QByteArray() << QStringList{} << "COM1";
        // COM1 in the settings is treated like no choice at all, so an adapter replaces it. Any
        // other saved port, as in the next row, stays even with an adapter present.
        QTest::newRow("the placeholder COM1")
            << QByteArray("[AYAR]\r\nport=COM1\r\n") << QStringList{"ttyUSB0"} << "ttyUSB0";
        QTest::newRow("a port of the user's")
            << QByteArray("[AYAR]\r\nport=ttyS1\r\n") << QStringList{"ttyS1", "ttyUSB0"} << "ttyS1";
    }
    void theFirstStartTakesAPluggedAdapter() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, ports);
        QFETCH(QString, shown);
        UiFixture f;
        // The settings must be on disk before open(), and the block closes the file in time. A
        // plain UiFixture is used because FlowFixture opens at once.
        if (!settings.isEmpty()) {
            QFile out(f.settingsFile());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(settings);
        }
        f.ports = ports;
        f.open();
        QCOMPARE(f.window->portBox()->currentText(), shown);
        // The text shown need not be in the list: with ttyS0 alone the list has one entry while
        // the box shows COM1.
        QCOMPARE(f.window->portBox()->count(), ports.size()); // the list is there without "Refresh"
    }

    void aPluggedAdapterIsOfferedWhileThePortIsClosed() {
        FlowFixture f(false, false, {QStringLiteral("ttyS0")});
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("COM1"));
        // The call takes all ports now present, not just the new one; ttyUSB3 is the newcomer
        // against the list given at the start.
        f.window->portsPlugged({QStringLiteral("ttyS0"), QStringLiteral("ttyUSB3")});
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("ttyUSB3"));
        // Another port that is no adapter changes nothing.
        f.window->portsPlugged({QStringLiteral("ttyS0"), QStringLiteral("ttyS1"), QStringLiteral("ttyUSB3")});
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("ttyUSB3"));
        // While a port is open its name stays.
        QVERIFY(f.connectToUnit());
        // ttyUSB4 is a new adapter and would be offered if the port were closed. The open port's
        // name, SIM, must stay although it is not in the list.
        f.window->portsPlugged(
            {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB3"), QStringLiteral("ttyUSB4")});
        QCOMPARE(f.window->portBox()->currentText(), QStringLiteral("SIM"));
    }
};

// The class is declared in this source file, so the runner gets it through this function as a
// plain QObject that the caller owns. For the same reason the moc output is included below.
std::unique_ptr<QObject> makeFlowTests() {
    return std::make_unique<FlowTests>();
}

#include "tst_flow.moc"
