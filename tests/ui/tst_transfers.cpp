// One command at a time: while "Oku" or "Yaz" runs, nothing done in the window (a command that replaces,
// opens, saves or applies to the configuration, typing, undo) changes what the unit gets or what the read
// gives; closing asks first and keeps the window in sight; a port lost under a question starts nothing.
// Every click comes on its own turn of the window's event loop, as a person's does, in the middle of the
// transfer. Against the simulated unit on a virtual clock; what the unit received is compared with a quiet
// run's.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "ui/formpage.h"
#include "ui/pagecontrol.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace zn;
using namespace zn::ui;

namespace {

struct TransferFixture : VirtualUiFixture {
    TransferFixture() {
        // A configuration of the window's own, saved, so that a write differs from "Yeni" and "Aç" of a file
        // would change it.
        setName(QStringLiteral("Depo Kuzey 7"));
        window->document().setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Arka Kapı"));
        Configuration other;
        Yeni(other, QString(kFactoryDevicePassword));
        other.setText(Setting::cxcihazisim, QStringLiteral("BAŞKA DOSYA"));
        static_cast<void>(saveConfigurationFile(path(QStringLiteral("diger.ini")), other));
        QFile t(path(QStringLiteral("sablon.ini")));
        if (t.open(QIODevice::WriteOnly)) t.write("[cihaz]\r\ncihazisim=SABLON\r\n");
    }
    // Runs what at the top of the event loop once the unit has answered n exchanges of the run.
    void atExchange(int n, std::function<void()> what) {
        QObject::connect(&window->connection().log, &TerminalLog::appended, window.get(),
                         [this, n, what, seen = 0](const QString& entry) mutable {
                             if (entry.startsWith(u"<=") && ++seen == n)
                                 QTimer::singleShot(0, window.get(), what);
                         });
    }
    // "Oku" or "Yaz" (its question answered "Yaz"), waited for to its end.
    void transfer(bool write) {
        if (write) script.answers.push_front(QMessageBox::Yes);
        action(write ? "btnyaz" : "btnoku")->trigger();
        waitForTransfer();
    }
    // The window again, asking before unsaved changes go.
    void reopenAskingToSave() {
        window.reset();
        askToSave = true;
        open();
        window->setBackupFolder(path(QStringLiteral("backups")));
    }
    // A Ctrl shortcut typed into the window.
    void ctrl(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); }
};

// What a run left: the commands the unit received and its values, and the window's configuration.
struct Outcome {
    QStringList received;
    QStringList unitValues;
    Configuration window;
};

Outcome outcome(TransferFixture& f, int from) {
    Outcome o{f.unit.log().mid(from), {}, f.window->config()};
    for (int n : {822, 823, 824, 1001, 1002, 1003})
        o.unitValues << f.unit.value(n);
    return o;
}

} // namespace

class TransferTests : public QObject {
    Q_OBJECT
  private slots:
    void commandsDuringATransferChangeNothing_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("command");
        for (bool write : {false, true}) {
            const char* run = write ? "Yaz" : "Oku";
            for (const char* command : {"Yeni", "Aç", "Son Dosyalar", "Kaydet", "Şablon Uygula", "typing",
                                        "grid cell", "Geri Al", "Yedekler", "Kes", "Bağlan"})
                QTest::addRow("%s during %s", command, run) << write << QString::fromUtf8(command);
        }
    }
    void commandsDuringATransferChangeNothing() {
        QFETCH(bool, write);
        QFETCH(QString, command);
        Outcome quiet;
        {
            TransferFixture f;
            QVERIFY(f.connectToUnit());
            const int from = f.unit.exchanges();
            f.transfer(write);
            quiet = outcome(f, from);
        }
        TransferFixture f;
        QVERIFY(f.connectToUnit());
        const int from = f.unit.exchanges();
        // Whatever the command would ask or choose is at hand: a file, "Yes", a template accepted.
        const QString other = f.path(QStringLiteral("diger.ini"));
        const QString saved = f.path(QStringLiteral("kayit.ini"));
        f.script.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        bool tried = false;
        f.atExchange(300, [&] {
            QVERIFY(f.window->transferRunning());
            tried = true;
            f.script.fileNames = {command == QStringLiteral("Kaydet") ? saved
                                  : command == QStringLiteral("Şablon Uygula")
                                      ? f.path(QStringLiteral("sablon.ini"))
                                      : other};
            f.script.answers = {QMessageBox::Yes, QMessageBox::Yes};
            if (command == QStringLiteral("Yeni")) {
                f.ctrl(Qt::Key_N);
                f.action("btnyeni")->trigger();
            } else if (command == QStringLiteral("Aç")) {
                f.ctrl(Qt::Key_O);
                f.action("btnac")->trigger();
            } else if (command == QStringLiteral("Son Dosyalar")) {
                f.window->openFile(other); // a recent file, a dropped one, "Yedekler → Aç"
            } else if (command == QStringLiteral("Kaydet")) {
                f.ctrl(Qt::Key_S);
                f.action("btnkaydet")->trigger();
            } else if (command == QStringLiteral("Şablon Uygula")) {
                f.action("btnsablon")->trigger();
                f.window->applyTemplateFile(f.path(QStringLiteral("sablon.ini")));
            } else if (command == QStringLiteral("typing")) {
                auto* editor = f.window->findChild<QLineEdit*>(QStringLiteral("cxcihazisim"));
                f.window->pages()->setActivePage(f.window->pages()->page(0));
                editor->setFocus();
                QTest::keyClicks(editor, QStringLiteral("TYPEDX"));
                QTest::keyClick(editor, Qt::Key_Return);
            } else if (command == QStringLiteral("grid cell")) {
                QAbstractItemModel* m = f.window->model(Table::tinputs);
                m->setData(m->index(4, tinputs::isim), QStringLiteral("HÜCRE"));
            } else if (command == QStringLiteral("Geri Al")) {
                f.ctrl(Qt::Key_Z);
                f.action("btngerial")->trigger();
            } else if (command == QStringLiteral("Yedekler")) {
                f.action("btnyedekler")->trigger();
            } else if (command == QStringLiteral("Kes")) {
                f.action("btnkes")->trigger();
            } else if (command == QStringLiteral("Bağlan")) {
                f.action("btnbaglan")->trigger();
            }
        });
        if (write) f.script.answers = {QMessageBox::Yes}; // the question before "Yaz"
        f.action(write ? "btnyaz" : "btnoku")->trigger();
        f.waitForTransfer();
        QVERIFY(tried);
        const Outcome clicked = outcome(f, from);
        QCOMPARE(clicked.received, quiet.received);
        QCOMPARE(clicked.unitValues, quiet.unitValues);
        QVERIFY2(clicked.window == quiet.window, "the window holds another configuration than a quiet run's");
        QVERIFY(!QFile::exists(saved)); // nothing half-read was saved
        QVERIFY(f.script.dialogs.isEmpty());
        QCOMPARE(f.script.fileDialogs, 0);
    }

    // The window's editors and grids take no edits while a transfer runs, and take them again after it.
    void editorsAreReadOnlyDuringATransfer() {
        TransferFixture f;
        QVERIFY(f.connectToUnit());
        auto* editor = f.window->findChild<QLineEdit*>(QStringLiteral("cxcihazisim"));
        QAbstractItemModel* grid = f.window->model(Table::tgalarm);
        bool during = false;
        f.atExchange(50, [&] {
            during = editor->isReadOnly() && !(grid->flags(grid->index(0, 1)) & Qt::ItemIsEditable) &&
                     !f.window->findChild<QWidget*>(QStringLiteral("chv20"))->isEnabled();
        });
        f.transfer(false);
        QVERIFY(during);
        QVERIFY(!editor->isReadOnly());
        QVERIFY(grid->flags(grid->index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(f.window->findChild<QWidget*>(QStringLiteral("chv20"))->isEnabled());
    }

    // Closing while a transfer runs asks first with the window in sight. "Vazgeç" lets it finish as a quiet
    // run would; "Durdur ve Kapat" stops it and the window closes once it has ended.
    void closingDuringATransferAsks_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("question");
        const QString reading = QStringLiteral("Çıkış|Okuma sürüyor. Durdurup kapatılsın mı?");
        const QString writing = QStringLiteral("Çıkış|Cihazla işlem sürüyor. Durdurup kapatılsın mı?");
        QTest::newRow("Oku, Vazgeç") << false << false << reading;
        QTest::newRow("Oku, Durdur ve Kapat") << false << true << reading;
        QTest::newRow("Yaz, Vazgeç") << true << false << writing;
        QTest::newRow("Yaz, Durdur ve Kapat") << true << true << writing;
    }
    void closingDuringATransferAsks() {
        QFETCH(bool, write);
        QFETCH(bool, stop);
        QFETCH(QString, question);
        TransferFixture f;
        QVERIFY(f.connectToUnit());
        bool shownWhileAsked = false, shownAtEnd = false;
        QObject::connect(&f.window->transfer(), &TransferController::ended, f.window.get(),
                         [&] { shownAtEnd = f.window->isVisible(); });
        f.atExchange(200, [&] {
            f.script.answers = {stop ? QMessageBox::Yes : QMessageBox::No};
            f.action("btncikis")->trigger(); // Ctrl+Q, as the title bar's close
            shownWhileAsked = f.window->isVisible() && f.window->transferRunning();
        });
        f.transfer(write);
        QVERIFY(shownWhileAsked);
        QVERIFY(shownAtEnd);
        QVERIFY(f.script.messages.contains(question));
        if (!stop) {
            // A working window, and a whole run.
            QVERIFY(f.window->isVisible());
            QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
            QCOMPARE(f.window->statusLine()->text(), kDone);
            QVERIFY(f.unit.exchanges() > 1300);
            return;
        }
        QTRY_VERIFY(!f.window->isVisible());
        // The stop was asked for: no box about a broken run stands between it and the close.
        QCOMPARE(f.script.messages.last(), question);
        QCOMPARE(f.script.messages.size(), write ? 2 : 1); // after the question before "Yaz"
        QVERIFY(f.unit.exchanges() < 1000);
        QVERIFY(!f.window->connection().PortAcik());
        if (write) QCOMPARE(f.unit.stores(), 0); // a stopped write is never stored
    }

    // "İptal" at the save question of an idle close leaves a working window.
    void cancellingTheCloseLeavesAWorkingWindow() {
        TransferFixture f;
        f.reopenAskingToSave();
        QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("kaydedilmedi"));
        f.script.answers = {QMessageBox::Cancel};
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.toolbarState(), QStringLiteral("-KOYI"));
        f.script.answers = {QMessageBox::Discard};
        f.click("btnoku");
        QCOMPARE(f.window->statusLine()->text(), kDone);
    }

    // The port goes while a question before a transfer stands: answering it starts nothing, and the status
    // says why at once.
    void aPortLostUnderTheQuestionStartsNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Yaz") << "btnyaz";
        QTest::newRow("Oku after its save question") << "btnoku";
        QTest::newRow("Değişenleri Yaz") << "btndegisenleriyaz";
    }
    void aPortLostUnderTheQuestionStartsNothing() {
        QFETCH(QString, command);
        TransferFixture f;
        f.reopenAskingToSave();
        QVERIFY(f.connectToUnit());
        if (command == QStringLiteral("btndegisenleriyaz")) {
            f.click("btnoku");
            f.setName(QStringLiteral("değişti"));
        } else {
            f.setName(QStringLiteral("kaydedilmedi"));
        }
        const int before = f.unit.exchanges();
        auto pull = [&] { f.simPort.close(); };
        f.script.whileAsked = [&](const QString&) { pull(); };
        f.script.onDialog = [&](QDialog&) {
            pull();
            return int(QDialog::Accepted);
        };
        f.script.answers = {command == QStringLiteral("btnoku") ? QMessageBox::Discard : QMessageBox::Yes};
        f.action(qPrintable(command))->trigger();
        QVERIFY(!f.window->transferRunning());
        QCOMPARE(f.unit.exchanges(), before);
        QVERIFY2(f.window->statusLine()->text().startsWith(QStringLiteral("Com Port Bağlantı Kesildi")),
                 qPrintable(f.window->statusLine()->text()));
        QCOMPARE(f.toolbarState(), QStringLiteral("B----"));
        QVERIFY(f.action("btnbaglan")->isEnabled());
    }
};

std::unique_ptr<QObject> makeTransferTests() {
    return std::make_unique<TransferTests>();
}

#include "tst_transfers.moc"
