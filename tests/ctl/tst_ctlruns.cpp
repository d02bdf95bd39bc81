// zn580ctl read and write once the port is open, against the simulated unit on a virtual clock: what is
// saved where, the parameters named, the guard against a silent unit, the progress lines and the last line.
#include "app/signalpipe.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/sitetemplate.h"
#include "ctl/transferjobs.h"
#include "sim/simlink.h"
#include "sim/simtest.h"
#include "testhelpers.h"
#include "transfer/backup.h"
#include "transfer/changes.h"
#include "transfer/compare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

using namespace zn;
using namespace zn::ctl;
using namespace testhelpers;

namespace {

// One run of zn580ctl's jobs on an open port that is the simulated unit.
struct CtlRun {
    // Members are built in the order they are declared, and the later ones take references to the
    // earlier: the link needs the unit and the clock, the exchange needs the link, the device
    // needs the exchange. Moving one up would hand out a reference to an object not yet built.
    VirtualClock clock;
    sim::SimUnit unit;
    sim::SimLink link{unit, clock};
    TerminalLog log;
    Exchange exchange{link, clock, log};
    Device device{exchange};
    QString errText;
    QTextStream err{&errText};
    // The first flag says whether the output is a terminal; here it is not, so progress comes as
    // lines of text. The clock is the virtual one, so times in the output follow the simulation
    // and not the real time a test takes.
    CtlHost host{err, false, false, [this] { return clock.nowMs(); }};
    bool interrupted = false;

    CtlRun() {
        // Closes the loop between the two sides: what the link receives goes to the exchange that
        // waits for it. It is set in the constructor's body because the exchange is declared after
        // the link.
        link.ReceiveCallBack = [this](const QByteArray& d) { exchange.CP1ReceiveCallBack(d); };
        host.portOpen = [] { return true; };
    }
    QTemporaryDir backups; // the user's data folder stays out of the tests
    // The folder named here does not exist yet; only its parent does, so a backup also proves that
    // the folder gets made. The pointer to interrupted lets a job see a cancellation that arrives
    // after the Run was built.
    Run run(int giveUpAfter = 5) {
        const QString backupFolder = backups.filePath(QStringLiteral("backups"));
        return Run{device, host, true, kPassword, giveUpAfter, &interrupted, backupFolder, nullptr};
    }
    // The stream buffers, so without the flush the latest lines could be absent from errText.
    // Blank lines are dropped, which means an index found for a title plus one is the next line
    // with text, not an empty one.
    QStringList lines() {
        err.flush();
        return errText.split(u'\n', Qt::SkipEmptyParts);
    }
    // A count of 1 spoils a single transmission. For a fault that is met by sending again, pass
    // the number of transmissions, or the repeat succeeds and the parameter does not fail.
    void fault(sim::Fault f, int parameter, int count = 1) {
        unit.addFault(parameterFault(f, parameter, count));
    }
};

} // namespace

// Qt Test pairs a slot with its table by name: the slot ending in _data fills the rows, and the
// slot without that ending runs once for each of them.
class TestCtlRuns : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before each row too. Emplacing destroys the previous folder with its
    // files, so a check that a file does not exist cannot be upset by what an earlier row saved.
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void readWithFailuresKeepsTheFileAndSavesBeside_data();
    void readWithFailuresKeepsTheFileAndSavesBeside();
    void silentUnitIsGivenUp_data();
    void silentUnitIsGivenUp();
    void cancelledRunSaysSoLastAndNothingElseAfter_data();
    void cancelledRunSaysSoLastAndNothingElseAfter();
    void writeNamesTheParametersThatFailed();
    void progressLineEveryFewSecondsWithoutATerminal_data();
    void progressLineEveryFewSecondsWithoutATerminal();
    void valuesTheUnitWillNotGetAsHeld_data();
    void valuesTheUnitWillNotGetAsHeld();
    void changeLinesNameTheKeyAndBothTexts();
    void aPasswordTheUnitWillChangeIsNotShown();
    void besideFileNames_data();
    void besideFileNames();
    void completeReadKeepsABackup_data();
    void completeReadKeepsABackup();
    void writeWithABaseSendsOnlyTheDifferences();
    void verifiedWriteNamesWhatTheUnitHoldsOtherwise();
    void unitReadForADiffIsComparedOnlyWhenWhole_data();
    void unitReadForADiffIsComparedOnlyWhenWhole();
    void templateWritesOnlyItsDifferencesThenStores_data();
    void templateWritesOnlyItsDifferencesThenStores();
    void templateTheUnitAlreadyHoldsWritesNothing();
    void templateIsNotWrittenAfterAFailedRead();

  private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::optional<QTemporaryDir> m_dir;
    int m_wholeRead = 0; // the reads of a whole read of the simulated unit
};

void TestCtlRuns::readWithFailuresKeepsTheFileAndSavesBeside_data() {
    QTest::addColumn<int>("fault");
    // -1 puts the fault on every exchange instead of on one parameter, and 0 goes with the row
    // that has no fault.
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("named"); // as the failure list names it; empty: the read goes through
    QTest::newRow("no failure") << int(sim::Fault::None) << 0 << QString();
    QTest::newRow("noise ahead of every reply") << int(sim::Fault::Noise) << -1 << QString();
    QTest::newRow("unit refuses a text setting") << int(sim::Fault::Hata) << 822 << "822 [cihaz] isim";
    QTest::newRow("unit silent on a password") << int(sim::Fault::Silent) << 1351 << "1351 [email] password";
    QTest::newRow("a number that is none in a table cell")
        << int(sim::Fault::NotANumber) << 45 << "45 [girisalarm] tekrar3";
    QTest::newRow("garbage for a phone") << int(sim::Fault::Garbage) << 1341 << "1341 [telefon] tel1";
}

void TestCtlRuns::readWithFailuresKeepsTheFileAndSavesBeside() {
    QFETCH(int, fault);
    QFETCH(int, parameter);
    QFETCH(QString, named);
    CtlRun r;
    // A silent parameter stays silent for all three transmissions of its exchange.
    if (parameter < 0) {
        sim::FaultRule every;
        every.fault = sim::Fault(fault);
        every.every = true;
        r.unit.addFault(every);
    } else if (fault != int(sim::Fault::None)) {
        r.fault(sim::Fault(fault), parameter, 3);
    }
    const QString file = path("unit.ini");
    const QByteArray good("[cihaz]\r\nisim=Depo\r\n");
    // The file is there before the read, so the two outcomes can be told apart: a complete read
    // must replace it, a read with a failure must leave these exact bytes.
    writeFile(file, good);

    const Outcome o = readJob(r.run(), file);
    if (named.isEmpty()) {
        QCOMPARE(o.status, 0);
        QVERIFY(readFile(file).startsWith("[cihaz]\r\nisim=SIM-ZN580\r\n"));
        // Every value as the unit holds it, the device password included.
        Configuration saved;
        QVERIFY(loadConfigurationFile(file, saved, kPassword).error().isEmpty());
        QCOMPARE(saved.text(Setting::cxcihazsifre), r.unit.value(823));
        // A second run without faults gives the reference. Comparing whole files shows that noise,
        // even when it comes with every reply, leaves no trace in any value saved.
        CtlRun quiet;
        QCOMPARE(readJob(quiet.run(), path("quiet.ini")).status, 0);
        QCOMPARE(readFile(file), readFile(path("quiet.ini")));
        QVERIFY(!QFile::exists(path("unit.hatali.ini")));
        QCOMPARE(o.lastLine, QStringLiteral("Okuma tamamlandı: %1 kaydedildi.").arg(file));
        return;
    }
    QCOMPARE(o.status, 1);
    QCOMPARE(readFile(file), good); // the good file is kept
    QVERIFY(QFile::exists(path("unit.hatali.ini")));
    // The file says what it holds: the parameter that failed, and how many of the read's gave a value.
    const auto mark = incompleteMarkOf(readFile(path("unit.hatali.ini")));
    QVERIFY(mark);
    QCOMPARE(mark->unread, QList<int>{parameter});
    // One parameter is faulty, so every other one must have given a value: the failure must not
    // end the read early or take its neighbours with it.
    QCOMPARE(mark->read, mark->total - 1);
    QVERIFY2(o.lastLine.contains(path("unit.hatali.ini")), qPrintable(o.lastLine));
    const QStringList lines = r.lines();
    const qsizetype title = lines.indexOf(QStringLiteral("Okunamayan parametreler (1):"));
    QVERIFY2(title >= 0, qPrintable(lines.join(u'\n')));
    // Failures are listed directly below the title, indented by two spaces. value() gives an empty
    // string past the end, so a missing line fails the comparison instead of stopping the program.
    QCOMPARE(lines.value(title + 1), QStringLiteral("  ") + named);
}

// Silence and line noise alike (a wrong port or baud rate) are given up after N exchanges in a row.
void TestCtlRuns::silentUnitIsGivenUp_data() {
    QTest::addColumn<int>("kind"); // sim::Fault: Silent, or Garbage for a line that gives only noise
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("silentExchanges"); // from the first on
    QTest::addColumn<int>("spells");          // spells of silentExchanges, each ended by one answer
    // Exact when the run is given up, where it is multiplied by the transmissions of an exchange.
    // Otherwise it is only a lower bound on the command lines the unit received, enough to show
    // that the read went on to the end.
    QTest::addColumn<int>("expectedExchanges");
    QTest::addColumn<bool>("givenUp");
    const int silent = int(sim::Fault::Silent), garbage = int(sim::Fault::Garbage);
    // 100000 exchanges are more than a read sends, so the unit never answers in the rows that use
    // it.
    QTest::newRow("default, nothing answers") << silent << 5 << 100000 << 1 << 5 << true;
    QTest::newRow("set to 2") << silent << 2 << 100000 << 1 << 2 << true;
    QTest::newRow("one silent exchange short of the limit") << silent << 5 << 4 << 1 << 1300 << false;
    QTest::newRow("exactly the limit") << silent << 5 << 5 << 1 << 5 << true;
    QTest::newRow("0 never gives up") << silent << 0 << 20 << 1 << 1300 << false;
    // Twelve silent exchanges in all, never five in a row: an answer starts the count again.
    QTest::newRow("silent spells broken by answers") << silent << 5 << 4 << 3 << 1300 << false;
    QTest::newRow("only noise, default") << garbage << 5 << 100000 << 1 << 5 << true;
    QTest::newRow("noise one exchange short of the limit") << garbage << 5 << 4 << 1 << 1300 << false;
}

void TestCtlRuns::silentUnitIsGivenUp() {
    QFETCH(int, kind);
    QFETCH(int, limit);
    QFETCH(int, silentExchanges);
    QFETCH(int, spells);
    QFETCH(int, expectedExchanges);
    QFETCH(bool, givenUp);
    CtlRun r;
    if (sim::Fault(kind) == sim::Fault::Silent) {
        // Exchange rules count the command lines received: a silent exchange takes all its transmissions,
        // an answered one the first.
        for (int spell = 0; spell < spells; ++spell) {
            sim::FaultRule rule;
            rule.fault = sim::Fault::Silent;
            rule.exchange = 1 + spell * (silentExchanges * Exchange::kTransmissions + 1);
            rule.count = silentExchanges * Exchange::kTransmissions;
            r.unit.addFault(rule);
        }
    } else {
        sim::FaultRule rule;
        rule.fault = sim::Fault(kind);
        if (silentExchanges >= 100000) {
            // One rule covers noise without end. The loop below has the same limit in its
            // condition, so it adds nothing in that case.
            rule.every = true;
            r.unit.addFault(rule);
        }
        // Noise is not a reply begun: each exchange sends its three transmissions.
        for (int n = 1; silentExchanges < 100000 && n <= silentExchanges * Exchange::kTransmissions; ++n) {
            rule.exchange = n;
            r.unit.addFault(rule);
        }
    }
    const QString file = path("unit.ini");
    const Outcome o = readJob(r.run(limit), file);
    // Giving up and finishing with failures share this status; only the last line and the files
    // tell them apart.
    QCOMPARE(o.status, 1);
    if (givenUp) {
        // The unit counts command lines, not exchanges. With a limit of 5 it must have received 5
        // times 3, so 15: one more would mean the guard acted late, one fewer that an exchange was
        // cut short.
        QCOMPARE(r.unit.exchanges(), expectedExchanges * Exchange::kTransmissions); // all without answer
        QVERIFY(!QFile::exists(file));
        // A run that is given up saves nothing, not even the file beside, since a few values
        // before the silence would be of no use as a record of the unit.
        QVERIFY(!QFile::exists(path("unit.hatali.ini")));
        QVERIFY2(o.lastLine.startsWith(QStringLiteral("Cihaz yanıt vermiyor: art arda %1 komuta").arg(limit)),
                 qPrintable(o.lastLine));
        QVERIFY2(o.lastLine.contains(QStringLiteral("hız yanlış")), qPrintable(o.lastLine));
        QVERIFY(!r.lines().contains(QStringLiteral("İşlem Tamamlandı")));
    } else {
        QVERIFY(r.unit.exchanges() >= expectedExchanges);
        QVERIFY(QFile::exists(path("unit.hatali.ini"))); // went through, with failures
        // Each silent exchange costs one parameter. Three spells of 4 give 12 unread parameters,
        // although the limit of 5 was never reached.
        QVERIFY2(o.lastLine.contains(QStringLiteral("%1 parametre okunamadı").arg(silentExchanges * spells)),
                 qPrintable(o.lastLine));
    }
}

// Ctrl+C as the 100th reply comes in, through the program's own handling of it: the signal, the pipe that
// carries it to the event loop and the handler. Nothing is sent after the row in hand, nothing is saved,
// and the last line says why.
void TestCtlRuns::cancelledRunSaysSoLastAndNothingElseAfter_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestCtlRuns::cancelledRunSaysSoLastAndNothingElseAfter() {
    QFETCH(bool, writing);
    CtlRun r;
    SignalPipe signalPipe;
    // Checked before the signal is raised, because the default action of SIGINT would end the
    // whole test program.
    QVERIFY(signalPipe.isWatching());
    bool endedAtOnce = false;
    int interruptedBy = 0;
    // The last argument is called for leaving at once, which the message offers for a second
    // Ctrl+C. This test raises one signal, so the flag must still be false at the end.
    handleInterrupts(signalPipe, r.host, r.exchange, r.interrupted, interruptedBy,
                     [&] { endedAtOnce = true; });
    int replies = 0, sentBefore = 0;
    QObject::connect(&r.log, &TerminalLog::appended, [&](const QString& entry) {
        // Only received entries are counted, and the comparison is for exactly 100, so the signal
        // is raised once however many replies follow.
        if (!entry.startsWith(u"<=") || ++replies != 100) return;
        // Noted before the signal, so the difference taken later counts what was sent because the
        // run had not stopped yet.
        sentBefore = r.unit.exchanges();
        ::raise(SIGINT); // taken up where the run next lets events through, as the exchange's wait does
    });
    const QString file = path("unit.ini");
    Outcome o{};
    if (writing) {
        Configuration c = yeni();
        o = writeJob(r.run(), c);
        QCOMPARE(o.lastLine,
                 QStringLiteral("İptal edildi (Ctrl+C): yazma yarıda kaldı, cihaz ayarları EEPROM'a "
                                "kaydetmedi."));
        // Values written before the signal stay in the unit's working settings, but the command
        // that stores them must not be sent: a half-written configuration would otherwise be made
        // permanent.
        QCOMPARE(r.unit.stores(), 0);
    } else {
        o = readJob(r.run(), file);
        QCOMPARE(o.lastLine, QStringLiteral("İptal edildi (Ctrl+C): %1 yazılmadı.").arg(file));
        // The read has about a hundred values by now, yet neither they nor defaults in place of
        // the rest are saved under the name the user gave.
        QVERIFY(!QFile::exists(file));
    }
    QCOMPARE(o.status, 1);
    QVERIFY(r.interrupted);
    QVERIFY(!endedAtOnce);
    // The run stops at the next row: at most the rest of one alarm's row goes out after the signal.
    QVERIFY2(r.unit.exchanges() - sentBefore < 14,
             qPrintable(QStringLiteral("%1 commands after the signal").arg(r.unit.exchanges() - sentBefore)));
    const QStringList lines = r.lines();
    QVERIFY(lines.contains(QStringLiteral("İptal ediliyor… (hemen çıkmak için Ctrl+C'ye yeniden basın)")));
    QVERIFY(!lines.contains(QStringLiteral("İşlem Tamamlandı")));
    QVERIFY(!lines.contains(QStringLiteral("Senaryolar okunuyor"))); // groups passed over are not announced
    QVERIFY(!lines.contains(QStringLiteral("Senaryolar yazılıyor")));
}

void TestCtlRuns::writeNamesTheParametersThatFailed() {
    CtlRun r;
    // One refusal is enough to fail a parameter: a refused write is not sent again, or the second
    // attempt would have gone through and the count below would not be 2.
    r.fault(sim::Fault::Hata, 824);
    r.fault(sim::Fault::Hata, 1341);
    Configuration c = yeni();
    const Outcome o = writeJob(r.run(), c);
    QCOMPARE(o.status, 1);
    const QStringList lines = r.lines();
    const qsizetype title = lines.indexOf(QStringLiteral("Yazılamayan parametreler (2):"));
    QVERIFY2(title >= 0, qPrintable(lines.join(u'\n')));
    // The title is followed by one line for each failure, so this is the second; the first belongs
    // to 824.
    QCOMPARE(lines.value(title + 2), QStringLiteral("  1341 [telefon] tel1"));
    // Unlike a cancelled write, one that reaches its end with failures is still stored, so the
    // parameters that did go through outlast a restart of the unit.
    QCOMPARE(o.lastLine,
             QStringLiteral("Yazma bitti, 2 parametre yazılamadı; cihaz diğerlerini EEPROM'a kaydetti."));
}

void TestCtlRuns::progressLineEveryFewSecondsWithoutATerminal_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QList<int>>("times"); // when setProgress is called, in ms
    QTest::addColumn<int>("expectedLines");
    QTest::newRow("a quick run prints none") << false << QList<int>{100, 2000, 4999} << 0;
    // Lines come at 5000, 10000 and 16000. The calls at 1000, 6000 and 9999 fall less than five
    // seconds after the start or the last line and print nothing.
    QTest::newRow("one each five seconds") << false << QList<int>{1000, 5000, 6000, 9999, 10000, 16000} << 3;
    QTest::newRow("a terminal has its bar instead") << true << QList<int>{5000, 10000, 15000} << 0;
}

void TestCtlRuns::progressLineEveryFewSecondsWithoutATerminal() {
    QFETCH(bool, terminal);
    QFETCH(QList<int>, times);
    QFETCH(int, expectedLines);
    qint64 now = 0;
    QString text;
    QTextStream err(&text);
    // The clock reads a local variable by reference, so the loop sets the time the host sees
    // simply by assigning it.
    CtlHost host(err, terminal, false, [&now] { return now; });
    host.showStatus(QStringLiteral("Giriş alarmları okunuyor"));
    for (int t : times) {
        now = t;
        // The step grows with the time, which fixes the percentages: at 5000 ms it is 50 of 1390,
        // or 3.6 percent, printed as 3 because the fraction is cut off.
        host.setProgress(t / 100, 1390);
    }
    err.flush();
    const qsizetype lines = text.count(QStringLiteral("İlerleme: %"));
    QCOMPARE(lines, expectedLines);
    if (expectedLines > 0)
        QVERIFY(text.contains(QStringLiteral("İlerleme: %3 (Giriş alarmları okunuyor)\n")));
    // A wait for a silent unit: the timer's ticks keep the lines coming with no progress step at all.
    now += 5000;
    // Five seconds after the last call a line is due again. In the quick run this is its first, at
    // 9999 ms; on a terminal there is still none.
    host.tick();
    err.flush();
    QCOMPARE(text.count(QStringLiteral("İlerleme: %")), terminal ? 0 : expectedLines + 1);
}

void TestCtlRuns::valuesTheUnitWillNotGetAsHeld_data() {
    QTest::addColumn<int>("settingId"); // -1: the cell below
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("tenPhones");
    // The kind is a ValueChange kind held as an int, so that -1 can stand for a value which is
    // expected to arrive unchanged.
    QTest::addColumn<int>("kind"); // -1: no change
    QTest::addColumn<QString>("sent");
    QTest::newRow("underscore, slash and colon dropped")
        << int(Setting::cxemail1) << "ali_veli@example.com/a:b" << 0 << true << int(ValueChange::Filtered)
        << "aliveli@example.comab";
    QTest::newRow("Turkish letters made plain")
        << int(Setting::cxcihazisim) << "Çağrı" << 0 << true << int(ValueChange::Filtered) << "Cagri";
    QTest::newRow("a text the unit takes as it is")
        << int(Setting::cxcihazisim) << "Depo 7" << 0 << true << -1 << "";
    // Sixteen characters, the longest this setting takes. The next row has seventeen and fails, so
    // the two together pin the limit from both sides.
    QTest::newRow("as long as its editor takes")
        << int(Setting::cxcihazisim) << "abcdefghijklmnop" << 0 << true << -1 << "";
    QTest::newRow("too long for its editor")
        << int(Setting::cxcihazisim) << "abcdefghijklmnopq" << 0 << true << int(ValueChange::TooLong) << "";
    QTest::newRow("number above its range")
        << int(Setting::cxcihazsmslimit) << "" << 70000 << true << int(ValueChange::OutOfRange) << "";
    QTest::newRow("number below its range")
        << int(Setting::cxemail_port) << "" << 0 << true << int(ValueChange::OutOfRange) << "";
    // The plus sign and the space are kept and only the brackets are dropped, so a phone number
    // has its own set of accepted characters.
    QTest::newRow("phone 7 with the option on")
        << int(Setting::cxtel7) << "+90 (532)" << 0 << true << int(ValueChange::Filtered) << "+90 532";
    // The same text as in the row above. A value that will not be sent cannot arrive changed, so
    // no warning is due for it.
    QTest::newRow("phone 7 with the option off is not sent")
        << int(Setting::cxtel7) << "+90 (532)" << 0 << false << -1 << "";
    QTest::newRow("an alarm text cell")
        << -1 << "kapı_1" << 0 << true << int(ValueChange::Filtered) << "kapi1";
}

void TestCtlRuns::valuesTheUnitWillNotGetAsHeld() {
    QFETCH(int, settingId);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(bool, tenPhones);
    QFETCH(int, kind);
    QFETCH(QString, sent);
    Configuration c = yeni();
    // The starting point must give no change of its own, or the single change expected below could
    // come from a default instead of from the value under test.
    QVERIFY(changesOnTheWay(c, true).isEmpty()); // "Yeni" reaches the unit as it is
    if (settingId < 0)
        QCOMPARE(c.setCell(Table::tgalarm, 2, tgalarm::metin, text), QString());
    else if (zn::setting(Setting(settingId)).kind == Kind::Integer)
        c.setInteger(Setting(settingId), number);
    else
        QVERIFY(c.setText(Setting(settingId), text));
    const QList<ValueChange> changes = changesOnTheWay(c, tenPhones);
    if (kind < 0) {
        QVERIFY(changes.isEmpty());
        return;
    }
    QCOMPARE(changes.size(), 1);
    QCOMPARE(int(changes[0].kind), kind);
    // Only a filtered value has a text that is sent in its place; for the other kinds the column
    // in the table is left empty.
    if (kind == ValueChange::Filtered) QCOMPARE(changes[0].sent, sent);
    if (settingId < 0) {
        QCOMPARE(changes[0].item.table, Table::tgalarm);
        QCOMPARE(changes[0].item.row, 2);
    } else {
        QCOMPARE(int(changes[0].item.setting), settingId);
    }
}

void TestCtlRuns::changeLinesNameTheKeyAndBothTexts() {
    Configuration c = yeni();
    QVERIFY(c.setText(Setting::cxemail1, QStringLiteral("ali_veli@example.com")));
    c.setInteger(Setting::cxemail_port, 0);
    // One value is filtered and one is out of range, which brings both wordings into a single
    // list: the first shows the text before and after, the second the number and the range it
    // misses.
    QCOMPARE(changeLines(changesOnTheWay(c, true), c),
             QStringList({QStringLiteral("Cihaza dosyadaki gibi ulaşmayacak değerler (2):"),
                          QStringLiteral("  1347 [email] email1: \"ali_veli@example.com\" cihaza "
                                         "\"aliveli@example.com\" olarak gider (cihazın kabul etmediği "
                                         "karakterler atılır)"),
                          QStringLiteral("  1354 [email] port: 0, 1 ile 65535 aralığının dışında")}));
}

// A password the filter changes is named, but neither what it is nor what the unit will get is shown.
void TestCtlRuns::aPasswordTheUnitWillChangeIsNotShown() {
    Configuration c = yeni();
    // The text has to be changed by the filter to be reported at all. Here the underscore is
    // dropped and the letter ş becomes s.
    QVERIFY(c.setText(Setting::cxemail_password, QStringLiteral("gizli_şifre")));
    const QList<ValueChange> changes = changesOnTheWay(c, true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(int(changes[0].kind), int(ValueChange::Filtered));
    QCOMPARE(
        describeChange(changes[0]),
        QStringLiteral("şifre cihaza farklı gider (Türkçe harfler düz harfe çevrilir, ş → s; kabul etmediği "
                       "karakterler atılır)"));
    const QString lines = changeLines(changes, c).join(u'\n');
    // The filter leaves this part of the password as it is, so searching for it finds a leak of
    // either text, the one held or the one the unit gets.
    QVERIFY2(!lines.contains(QStringLiteral("gizli")), qPrintable(lines));
}

void TestCtlRuns::besideFileNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("beside");
    // The .ini ending is replaced whatever its case. Any other extension is kept in front of the
    // new ending, so unit.cfg and unit.ini do not end up sharing one file beside.
    QTest::newRow("ini") << "/x/unit.ini"
                         << "/x/unit.hatali.ini";
    QTest::newRow("INI") << "unit.INI"
                         << "unit.hatali.ini";
    QTest::newRow("no extension") << "unit"
                                  << "unit.hatali.ini";
    QTest::newRow("another extension") << "unit.cfg"
                                       << "unit.cfg.hatali.ini";
}

void TestCtlRuns::besideFileNames() {
    QFETCH(QString, file);
    QFETCH(QString, beside);
    QCOMPARE(besideFile(file), beside);
}

void TestCtlRuns::completeReadKeepsABackup_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("fault"); // on parameter 822
    QTest::newRow("complete read") << true << int(sim::Fault::None);
    QTest::newRow("backup folder cannot be made") << false << int(sim::Fault::None);
    QTest::newRow("read with a failure keeps no backup") << true << int(sim::Fault::Hata);
}

void TestCtlRuns::completeReadKeepsABackup() {
    QFETCH(bool, folderWritable);
    QFETCH(int, fault);
    CtlRun r;
    if (fault != int(sim::Fault::None)) r.fault(sim::Fault(fault), 822);
    Run run = r.run();
    if (!folderWritable) {
        // A folder cannot be made under a name that a file already has, so the backup fails on any
        // platform without changing permissions.
        QFile blocker(run.backupFolder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString file = path("unit.ini");
    const Outcome o = readJob(run, file);
    const QStringList backups = QDir(run.backupFolder).entryList({QStringLiteral("*.ini")}, QDir::Files);
    // Taken before the branches, since the warning must appear exactly once when the folder is
    // blocked and not at all after a backup that worked.
    const QStringList warnings = r.lines().filter(QStringLiteral("Uyarı: yedek kaydedilemedi"));
    if (fault != int(sim::Fault::None)) {
        QCOMPARE(o.status, 1);
        QVERIFY(backups.isEmpty());
        return;
    }
    // The read goes through either way; a backup that fails is a warning, nothing more.
    QCOMPARE(o.status, 0);
    QCOMPARE(o.lastLine, QStringLiteral("Okuma tamamlandı: %1 kaydedildi.").arg(file));
    if (!folderWritable) {
        QCOMPARE(warnings.size(), 1);
        return;
    }
    QCOMPARE(warnings.size(), 0);
    QCOMPARE(backups.size(), 1);
    QVERIFY2(backups[0].startsWith(QStringLiteral("zn580_SIM-ZN580_")), qPrintable(backups[0]));
    // The backup is the file read, behind the line that marks it as this program's.
    QCOMPARE(readFile(QDir(run.backupFolder).filePath(backups[0])), kBackupMark + readFile(file));
}

void TestCtlRuns::writeWithABaseSendsOnlyTheDifferences() {
    CtlRun r;
    Configuration base = yeni();
    Configuration file = base;
    file.setText(Setting::cxtel1, QStringLiteral("5551234"));
    file.setCell(Table::tgalarm, 0, tgalarm::tekrar, 9);
    // The set holds parameter numbers, here 1341 for the phone and 25 for the first row's tekrar
    // cell. The job sends these and passes over the rest of the file.
    const QSet<int> only = parametersOf(compareConfigurations(base, file));
    const Outcome o = writeJob(r.run(), file, &only, false);
    QCOMPARE(o.status, 0);
    // The whole log is compared, so a read or an extra write would fail it too. The order is that
    // of the groups, not of the numbers, and the command with 0;0 comes last because it stores
    // what was written before it.
    QCOMPARE(r.unit.log(), (QStringList{"<YAZ;1341;5551234>", "<YAZ;25;9>", "<YAZ;0;0>"}));
    QCOMPARE(o.lastLine,
             QStringLiteral("Yazma tamamlandı: değişen 2 parametre cihaza yazıldı ve EEPROM'a kaydedildi."));
}

void TestCtlRuns::verifiedWriteNamesWhatTheUnitHoldsOtherwise() {
    CtlRun r;
    sim::FaultRule wrong;
    wrong.fault = sim::Fault::WrongValue;
    wrong.parameter = 1341;
    wrong.count = 0;
    r.unit.addFault(wrong);
    Configuration c = yeni();
    c.setText(Setting::cxtel1, QStringLiteral("5551234"));
    // Limits the write to the parameter whose value the unit falsifies, so the one difference
    // found is the one planted here.
    const QSet<int> only{1341};
    const Outcome o = writeJob(r.run(), c, &only, true);
    QCOMPARE(o.status, 1);
    // The values are read back before the store command goes out. When one differs, that command
    // is withheld and the wrong value is not made permanent.
    QCOMPARE(r.unit.stores(), 0);
    const QStringList lines = r.lines();
    QVERIFY2(
        lines.contains(QStringLiteral("  1341 [telefon] tel1: \"5551234\" yazıldı, cihazda \"5551235\"")),
        qPrintable(lines.join(u'\n')));
    QVERIFY(o.lastLine.startsWith(QStringLiteral("Doğrulama başarısız: 1 değer")));
}

void TestCtlRuns::unitReadForADiffIsComparedOnlyWhenWhole_data() {
    QTest::addColumn<int>("fault");
    // -1 stands for no outcome at all: the job returns one only when the caller has to stop.
    QTest::addColumn<int>("status"); // nothing when the read went through
    QTest::newRow("whole read") << int(sim::Fault::None) << -1;
    QTest::newRow("one parameter failed") << int(sim::Fault::Hata) << 3;
}

void TestCtlRuns::unitReadForADiffIsComparedOnlyWhenWhole() {
    QFETCH(int, fault);
    QFETCH(int, status);
    CtlRun r;
    if (fault != int(sim::Fault::None)) r.fault(sim::Fault(fault), 1341);
    Configuration unit;
    const auto o = readUnitJob(r.run(), unit);
    if (status < 0) {
        // An empty result is success here, and the configuration passed in then holds what the
        // unit holds.
        QVERIFY(!o);
        QCOMPARE(unit.text(Setting::cxcihazisim), QStringLiteral("SIM-ZN580"));
        return;
    }
    QVERIFY(o);
    // 3 and not 1, the status of a read or write that fails by itself, so a script can tell that
    // nothing was compared.
    QCOMPARE(o->status, status);
    QCOMPARE(o->lastLine, QStringLiteral("1 parametre okunamadı: cihaz karşılaştırılmadı."));
}

namespace {
// Keeps the order of sending. The store command has the same prefix, so it is among the lines
// returned and its place at the end can be checked.
QStringList writesIn(const QStringList& log) {
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("<YAZ;"))) out << line;
    return out;
}
// Counts command lines, so a read that is sent again counts again. The sums made with it hold only
// for runs without faults.
int readsIn(const QStringList& log) {
    return int(
        std::count_if(log.begin(), log.end(), [](const QString& l) { return l.startsWith(u"<OKU;"); }));
}
} // namespace

void TestCtlRuns::templateWritesOnlyItsDifferencesThenStores_data() {
    QTest::addColumn<bool>("withBase");
    QTest::addColumn<bool>("verify");
    QTest::newRow("the unit read first") << false << false;
    QTest::newRow("the unit read first, verified") << false << true;
    QTest::newRow("over a base") << true << false;
}

void TestCtlRuns::templateWritesOnlyItsDifferencesThenStores() {
    QFETCH(bool, withBase);
    QFETCH(bool, verify);
    CtlRun r;
    Configuration unit;
    {
        // A separate run with its own unit, so its reads do not enter the log that is counted
        // below.
        CtlRun reader; // what the simulated unit holds, read as the job reads it
        QVERIFY(!readUnitJob(reader.run(), unit));
        m_wholeRead = readsIn(reader.unit.log());
        // Guards the comparison of read counts further down: if the log format changed and nothing
        // matched, 0 would equal 0 and the test would pass without checking anything.
        QVERIFY(m_wholeRead > 1000);
    }
    // Two values that differ, and one the unit already holds.
    const SiteTemplate t = parseTemplate("[telefon]\r\ntel1=05551112233\r\n[girisalarm]\r\ntekrar2=9\r\n"
                                         "[cihaz]\r\nisim=" +
                                         unit.text(Setting::cxcihazisim).toLatin1() + "\r\n");
    QVERIFY(t.isValid());
    const Outcome o = templateWriteJob(r.run(), t, withBase ? &unit : nullptr, verify);
    QCOMPARE(o.status, 0);
    // The number is looked up from the table, row and column, so the test does not depend on how
    // cells are numbered.
    const QString tekrar2 = QString::number(cellParameter(Table::tgalarm, 2, tgalarm::tekrar));
    QCOMPARE(writesIn(r.unit.log()),
             (QStringList{"<YAZ;1341;05551112233>", "<YAZ;" + tekrar2 + ";9>", "<YAZ;0;0>"}));
    QCOMPARE(r.unit.stores(), 1);
    // Read whole first unless a base says what the unit holds; verified: the two read back as well.
    const int reads = readsIn(r.unit.log());
    // Without a base the count is one whole read, plus 2 when verified; over a base it is 0. Only
    // the two parameters written are read back, not the third that already matched.
    QCOMPARE(reads, (withBase ? 0 : m_wholeRead) + (verify ? 2 : 0));
    QVERIFY2(r.lines().contains(QStringLiteral("Yazılacak farklar (2):")), qPrintable(r.lines().join(u'\n')));
    QCOMPARE(o.lastLine,
             QStringLiteral("Yazma tamamlandı: değişen 2 parametre cihaza yazıldı%1 ve EEPROM'a kaydedildi.")
                 .arg(verify ? QStringLiteral(", doğrulandı") : QString()));
}

void TestCtlRuns::templateTheUnitAlreadyHoldsWritesNothing() {
    CtlRun r;
    Configuration unit;
    {
        CtlRun reader;
        QVERIFY(!readUnitJob(reader.run(), unit));
    }
    const SiteTemplate t =
        parseTemplate("[cihaz]\r\nisim=" + unit.text(Setting::cxcihazisim).toLatin1() + "\r\n");
    const Outcome o = templateWriteJob(r.run(), t, nullptr, false);
    QCOMPARE(o.status, 0);
    QVERIFY(writesIn(r.unit.log()).isEmpty());
    // With no difference even the store command is left out, which also spares the EEPROM a write.
    QCOMPARE(r.unit.stores(), 0);
    QCOMPARE(o.lastLine, QStringLiteral("Cihaz şablonun değerlerini zaten tutuyor: bir şey yazılmadı."));
}

void TestCtlRuns::templateIsNotWrittenAfterAFailedRead() {
    CtlRun r;
    // The failing parameter is not the one the template sets. Any gap in the read is enough to
    // stop the write, as the differences are taken from a whole read only.
    r.fault(sim::Fault::Hata, 1342);
    const SiteTemplate t = parseTemplate("[telefon]\r\ntel1=0555\r\n");
    const Outcome o = templateWriteJob(r.run(), t, nullptr, false);
    QCOMPARE(o.status, 3);
    QCOMPARE(o.lastLine, QStringLiteral("1 parametre okunamadı: cihaz şablon yazılmadı."));
    // The job stops before its first write, so the unit is left exactly as it was and not partly
    // changed.
    QVERIFY(writesIn(r.unit.log()).isEmpty());
    QCOMPARE(r.unit.stores(), 0);
}

// The class is declared in this source, so whoever runs the tests gets it as a plain QObject, and
// Qt Test finds its slots through the meta-object.
std::unique_ptr<QObject> makeCtlRunTests() {
    return std::make_unique<TestCtlRuns>();
}

#include "tst_ctlruns.moc"
