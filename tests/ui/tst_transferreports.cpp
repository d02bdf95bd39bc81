// What the window reports is true: a read or write that broke off says so (status, progress, a box) and
// the configuration of a broken read does not pass for the unit's; a line without any answer is given up;
// "Yaz" says what it will do and what the unit will hold otherwise before anything is sent; a refused "Aç"
// touches nothing. Against the simulated unit on a virtual clock.
#include "configfile/incompletemark.h"
#include "protocol/exchange.h"
#include "testhelpers.h"
#include "transfer/sequences.h"
#include "ui/formpage.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace zn;
using namespace zn::ui;

namespace {

struct TransferReportFixture : VirtualUiFixture {
    QString status() const { return window->statusLine()->text(); }
    bool markShown() const {
        return !window->findChild<QLabel*>(QStringLiteral("incompleteMark"))->isHidden();
    }
    int writes() const { return int(unit.log().filter(QStringLiteral("<YAZ;")).size()); }
    // Clicks "İptal" as the n-th reply of the run comes in.
    void cancelAtReply(int n) {
        QObject::connect(&window->connection().log, &TerminalLog::appended, window.get(),
                         [this, n, seen = 0](const QString& entry) mutable {
                             if (entry.startsWith(u"<=") && ++seen == n) click("btniptal");
                         });
    }
    void fault(sim::Fault kind, int parameter) {
        sim::FaultRule rule;
        rule.fault = kind;
        rule.parameter = parameter;
        unit.addFault(rule);
    }
};

bool connectToUnitAgain(TransferReportFixture& f) {
    return f.window->PortAcik() || f.connectToUnit();
}

} // namespace

class TransferReportTests : public QObject {
    Q_OBJECT
  private slots:
    // A read broken by "İptal" or by the unit going away mid-way is named as such, the window is marked as
    // holding an incomplete read (Kaydet asks first), and "Geri Al" brings back what it held before.
    void brokenReadIsReportedAndMarked_data() {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("cause");
        QTest::newRow("İptal") << false << "İptal edildi.";
        QTest::newRow("unit pulled") << true << "Bağlantı koptu";
    }
    void brokenReadIsReportedAndMarked() {
        QFETCH(bool, hangUp);
        QFETCH(QString, cause);
        TransferReportFixture f;
        f.setName(QStringLiteral("Önceki"));
        QVERIFY(f.connectToUnit());
        if (hangUp)
            f.fault(sim::Fault::LineGone, 1341); // the first phone, part-way through the read
        else
            f.cancelAtReply(100);
        f.click("btnoku");

        QVERIFY2(f.status().startsWith(QStringLiteral("Okuma yarıda kaldı: ")), qPrintable(f.status()));
        QVERIFY(f.status().endsWith(QStringLiteral(" parametre okundu")));
        QVERIFY(f.log().contains(kDone)); // the sequence's own text stays on record
        QVERIFY(f.log().contains(f.status()));
        QProgressBar* bar = f.window->progressBar();
        QVERIFY2(bar->value() > 0 && bar->value() < bar->maximum(),
                 qPrintable(QString::number(bar->value())));
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].startsWith(translated(texts::kReadBrokeOff) + u'|' + f.status()),
                 qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(cause), qPrintable(f.script.messages[0]));
        QVERIFY(f.markShown());
        QCOMPARE(f.window->incompleteRead(), f.status());
        QCOMPARE(f.name(), QStringLiteral("SIM-ZN580")); // what was read is shown...
        QVERIFY(!f.window->unitHolds().has_value());     // ...but never taken for the unit's
        QVERIFY(QDir(f.path(QStringLiteral("backups"))).entryList(QDir::Files).isEmpty());

        // Kaydet of it asks first; Vazgeç saves nothing.
        f.script.messages.clear();
        f.script.answers = {QMessageBox::No};
        f.script.fileNames = {f.path(QStringLiteral("partial.ini"))};
        f.click("btnkaydet");
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY(f.script.messages[0].startsWith(QStringLiteral("Kaydet|Penceredeki yapılandırma eksik")));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("partial.ini"))));

        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("Önceki"));
        QVERIFY(!f.markShown());
        QVERIFY(f.window->incompleteRead().isEmpty());
    }

    // Failed exchanges in a read that walked to the end: the count, the places, the mark; a whole read then
    // clears it.
    void readWithFailuresNamesThemAndAWholeReadClearsTheMark() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.fault(sim::Fault::Hata, 822);
        f.click("btnoku");
        QCOMPARE(f.status(), QStringLiteral("1 parametre okunamadı"));
        QCOMPARE(f.window->progressBar()->value(), f.window->progressBar()->maximum());
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].startsWith(translated(texts::kReadIncomplete) + u'|'),
                 qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(QStringLiteral("  Cihaz Ayarları / Cihaz İsmi")),
                 qPrintable(f.script.messages[0]));
        // Nobody cancelled: the box does not speak as if someone had.
        QVERIFY2(!f.script.messages[0].contains(QStringLiteral("baştan okunur")),
                 qPrintable(f.script.messages[0]));
        QVERIFY(f.markShown());

        f.unit.clearFaults();
        f.script.messages.clear();
        f.click("btnoku");
        QCOMPARE(f.status(), kDone);
        QVERIFY(f.script.messages.isEmpty());
        QVERIFY(!f.markShown());
    }

    // A line that gives only noise (a wrong baud rate) or nothing: after five exchanges in a row without the
    // unit's answer the window asks; "Devam" asks again after five more, no answer in time stops the run.
    void lineWithoutAnswerIsAskedAboutThenGivenUp_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("answers"); // QMessageBox buttons; NoButton: nobody answers
        QTest::addColumn<int>("questions");
        QTest::newRow("noise, nobody answers")
            << int(sim::Fault::Garbage) << QList<int>{QMessageBox::NoButton} << 1;
        QTest::newRow("noise, Durdur") << int(sim::Fault::Garbage) << QList<int>{QMessageBox::No} << 1;
        QTest::newRow("silence, Devam then nobody")
            << int(sim::Fault::Silent) << QList<int>{QMessageBox::Yes, QMessageBox::NoButton} << 2;
    }
    void lineWithoutAnswerIsAskedAboutThenGivenUp() {
        QFETCH(int, kind);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        sim::FaultRule rule;
        rule.fault = sim::Fault(kind);
        if (rule.fault == sim::Fault::Silent) {
            rule.exchange = 1;
            rule.count = 100000;
        } else {
            rule.every = true;
        }
        f.unit.addFault(rule);
        for (int a : answers)
            f.script.answers.push_back(QMessageBox::StandardButton(a));
        const qint64 start = f.clock.nowMs();
        f.click("btnoku");
        const QStringList asked = f.script.messages.filter(translated(texts::kNoAnswer) + u'|');
        QCOMPARE(asked.size(), questions);
        QVERIFY(asked[0].contains(QStringLiteral("Art arda 5 komuta")));
        // Five exchanges of three transmissions for each question, and the run stopped after the last one.
        QCOMPARE(f.unit.exchanges(), questions * 5 * Exchange::kTransmissions);
        QVERIFY2(f.status().startsWith(QStringLiteral("Okuma yarıda kaldı: ")), qPrintable(f.status()));
        const QString report = f.script.messages.last();
        QVERIFY2(report.startsWith(translated(texts::kReadBrokeOff) + u'|'), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("port yanlış, hız yanlış")), qPrintable(report));
        // Nothing was read: the box does not speak of values read, and the log says why the run stopped.
        QVERIFY2(report.contains(QStringLiteral("Cihazdan hiçbir değer okunamadı")), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("okunan değerler var")), qPrintable(report));
        QVERIFY(f.log().join(u'\n').contains(QStringLiteral("İşlem durduruldu: art arda 5 komuta")));
        // Unanswered, the question stood for its ten seconds on the window's clock, no more.
        if (answers.last() == QMessageBox::NoButton)
            QVERIFY(f.clock.nowMs() - start <
                    questions * 5 * 9000 + TfMain::kGoOnSeconds * 1000 + 6000 + 1000);
        QVERIFY(f.markShown());
    }

    // A read with failures saved carries its mark; "Aç" of that file shows the window's mark and the "Yaz"
    // question warns of it; "Yeni" clears it.
    void savedIncompleteReadOpensMarked() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.fault(sim::Fault::Hata, 822);
        f.click("btnoku");
        f.script.messages.clear();
        f.script.answers = {QMessageBox::Yes}; // "Yine de kaydedilsin mi?"
        f.script.fileNames = {f.path(QStringLiteral("depo.ini"))};
        f.click("btnkaydet");
        const auto mark = incompleteMarkOf(testhelpers::readFile(f.path(QStringLiteral("depo.ini"))));
        QVERIFY(mark);
        QCOMPARE(mark->unread, QList<int>{822});

        f.click("btnyeni");
        QVERIFY(!f.markShown());
        f.script.messages.clear();
        f.script.fileNames = {f.path(QStringLiteral("depo.ini"))};
        f.click("btnac");
        QVERIFY(f.markShown());
        QVERIFY2(f.window->incompleteRead().contains(QStringLiteral("EKSİK OKUMA")),
                 qPrintable(f.window->incompleteRead()));
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(f.script.messages[0].contains(QStringLiteral("eksik bir okumadan kaydedilmiş")),
                 qPrintable(f.script.messages[0]));
        f.script.messages.clear();
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        QVERIFY2(f.script.messages.value(0).contains(QStringLiteral("eksik bir okumadan")),
                 qPrintable(f.script.messages.value(0)));
        QCOMPARE(f.writes(), 0);
    }

    // "Aç" of a file that lacks settings says how many got their defaults and that the file was completed
    // on disk; the window is marked until a whole replacement, and the "Yaz" question says so.
    void thinFileIsCompletedAndSaysSo() {
        TransferReportFixture f;
        const QString thin = f.path(QStringLiteral("ince.ini"));
        testhelpers::writeFile(thin, "[cihaz]\r\nisim=Depo\r\n");
        auto defaultsShown = [&] {
            return !f.window->findChild<QLabel*>(QStringLiteral("defaultsMark"))->isHidden();
        };
        QVERIFY(!defaultsShown());
        f.script.fileNames = {thin};
        f.click("btnac");
        QCOMPARE(f.name(), QStringLiteral("Depo"));
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY2(
            f.script.messages[0].contains(QStringLiteral("varsayılan değerleriyle dolduruldu ve dosyaya da "
                                                         "yazıldı")),
            qPrintable(f.script.messages[0]));
        QVERIFY2(f.script.messages[0].contains(QStringLiteral("(ilki [cihaz] sifre)")),
                 qPrintable(f.script.messages[0]));
        QVERIFY(defaultsShown());
        QVERIFY(testhelpers::readFile(thin).size() > 10000); // the file itself was completed
        QVERIFY(connectToUnitAgain(f));
        f.script.messages.clear();
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        QVERIFY2(f.script.messages.value(0).contains(QStringLiteral("varsayılanlarla tamamlandı")),
                 qPrintable(f.script.messages.value(0)));
        f.click("btnyeni");
        QVERIFY(!defaultsShown());
    }

    // A write with failures keeps the sequence's own words on the status line.
    void writeWithFailuresKeepsItsStatusText() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.fault(sim::Fault::Hata, 822);
        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        QCOMPARE(f.status(), QStringLiteral("Bazı işlemler başarısız. Başarısız işlem sayısı: 1"));
        QVERIFY2(f.script.messages.last().contains(QStringLiteral("Bazı işlemler başarısız")),
                 qPrintable(f.script.messages.last()));
    }

    // "Yaz" asks first: how many settings, EEPROM, where the configuration came from, and every value the
    // unit will hold otherwise; Vazgeç sends nothing at all, Yaz writes.
    void yazAsksFirstAndNamesWhatTheUnitWillChange() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("ön Kapı"));
        f.window->document().setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Garaj ışığı"));
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        QCOMPARE(f.script.messages.size(), 1);
        const QString q = f.script.messages[0];
        QVERIFY2(q.startsWith(QStringLiteral("Yaz|Cihaza 1.")), qPrintable(q));
        QVERIFY(q.contains(QStringLiteral("EEPROM")));
        QVERIFY2(q.contains(QStringLiteral("Yapılandırma: yeni")), qPrintable(q));
        QVERIFY2(q.contains(QStringLiteral(
                     "Cihaz Ayarları / Cihaz İsmi: \"ön Kapı\" cihaza \"on Kapi\" olarak gider")),
                 qPrintable(q));
        QVERIFY2(q.contains(QStringLiteral("\"Garaj ışığı\" cihaza \"Garaj isigi\" olarak gider")),
                 qPrintable(q));
        QCOMPARE(f.writes(), 0);
        QCOMPARE(f.unit.stores(), 0);

        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        QVERIFY(f.writes() > 1000);
        QCOMPARE(f.unit.stores(), 1);
        QCOMPARE(f.unit.value(822), QStringLiteral("on Kapi"));
    }

    // A single value the unit will hold otherwise is named as well.
    void yazNamesASingleValueTheUnitWillChange() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.setName(QStringLiteral("ön Kapı"));
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        const QString q = f.script.messages.value(0);
        QVERIFY2(q.contains(QStringLiteral("Cihaz şu değerleri pencerede görünenden farklı tutacak (1):\n"
                                           "  Cihaz Ayarları / Cihaz İsmi: \"ön Kapı\" cihaza \"on Kapi\" "
                                           "olarak gider")),
                 qPrintable(q));
        QCOMPARE(f.writes(), 0);
    }

    // A write broken off counts as written only what the unit took: a parameter it refused is not.
    void brokenWriteCountsOnlyWhatTheUnitTook() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.fault(sim::Fault::Hata, 822);
        f.cancelAtReply(20);
        f.script.answers = {QMessageBox::Yes};
        f.click("btnyaz");
        QVERIFY(f.unit.log().join(u'\n').contains(QStringLiteral("<YAZ;822;")));
        const int total = parametersMoved(f.window->config(), f.window->tenPhones());
        QCOMPARE(f.status(),
                 QStringLiteral("Yazma yarıda kaldı: %1 / %2 parametre yazıldı; EEPROM'a kaydedilmedi")
                     .arg(countText(f.writes() - 1), countText(total)));
        QVERIFY2(f.script.messages.last().contains(QStringLiteral("  Cihaz Ayarları / Cihaz İsmi")),
                 qPrintable(f.script.messages.last()));
    }

    // The question names a file the configuration came from.
    void yazNamesTheFileTheConfigurationCameFrom() {
        TransferReportFixture f;
        QVERIFY(f.connectToUnit());
        f.script.fileNames = {f.path(QStringLiteral("site.ini"))};
        f.click("btnkaydet");
        f.script.messages.clear();
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        QVERIFY2(f.script.messages.value(0).contains(QStringLiteral("Yapılandırma: \"site.ini\" dosyası.")),
                 qPrintable(f.script.messages.value(0)));
    }

    // An editor or cell whose text the unit will hold otherwise says so before any write.
    void editorsShowWhatTheUnitWillKeep() {
        TransferReportFixture f;
        auto* line =
            qobject_cast<QLineEdit*>(f.window->formPage(Setting::cxcihazisim)->editor(Setting::cxcihazisim));
        QVERIFY(line);
        QVERIFY(line->toolTip().isEmpty());
        line->setFocus();
        line->selectAll();
        // Typed as a technician types them: Turkish letters arrive as text, not as keys.
        for (const QChar c : QStringLiteral("ön Kapı"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(f.name(), QStringLiteral("ön Kapı"));
        QVERIFY2(line->toolTip().contains(QStringLiteral("\"on Kapi\"")), qPrintable(line->toolTip()));
        QCOMPARE(line->palette().color(QPalette::Base), QColor(255, 236, 179));
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Depo"));
        QVERIFY(line->toolTip().isEmpty());

        ConfigTableModel* inputs = f.window->model(Table::tinputs);
        const QModelIndex cell = inputs->index(0, tinputs::isim);
        QVERIFY(inputs->setData(cell, QStringLiteral("Kapı")));
        QVERIFY(inputs->data(cell, Qt::ToolTipRole).toString().contains(QStringLiteral("\"Kapi\"")));
        QVERIFY(inputs->setData(cell, QStringLiteral("Kapi")));
        QVERIFY(inputs->data(cell, Qt::ToolTipRole).isNull());
    }

    // A file refused before any reading (a folder, over the size cap) leaves the configuration, its edits and
    // "Geri Al" as they were, and the status says why; a file stopped at a bad value ends its status too.
    void refusedOpenTouchesNothingAndEveryFileCommandEndsItsStatus() {
        TransferReportFixture f;
        f.setName(QStringLiteral("İlk"));
        f.click("btnyeni"); // "İlk" is what "Geri Al" brings back
        f.setName(QStringLiteral("Düzenlendi"));
        const QString folder = f.path(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        f.script.fileNames = {folder};
        f.click("btnac");
        QCOMPARE(f.name(), QStringLiteral("Düzenlendi"));
        QVERIFY2(f.status().startsWith(QStringLiteral("Dosya açılamadı: ")), qPrintable(f.status()));
        QCOMPARE(f.script.messages.size(), 1);
        QVERIFY(f.action("btngerial")->isEnabled());
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("ZN580")); // the edit after "Yeni"
        f.click("btngerial");
        QCOMPARE(f.name(), QStringLiteral("İlk")); // the undo of "Yeni", untouched by the refused file

        QFile bad(f.path(QStringLiteral("bad.ini")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[cihaz]\r\nisim=X\r\nsifre=1234567\r\n[modbus]\r\nbaud=cok\r\n");
        bad.close();
        f.script.fileNames = {bad.fileName()};
        f.click("btnac");
        QVERIFY2(f.status().startsWith(QStringLiteral("Dosya açılamadı: ")), qPrintable(f.status()));
        QVERIFY(f.status().contains(QStringLiteral("cok")));
    }
};

std::unique_ptr<QObject> makeTransferReportTests() {
    return std::make_unique<TransferReportTests>();
}

#include "tst_transferreports.moc"
