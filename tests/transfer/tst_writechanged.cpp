// Writing only what changed, verifying before the store, and the backups a complete read leaves: against
// the simulated unit on a virtual clock.
#include "config/parammap.h"
#include "configfile/configfile.h"
#include "sim/simtest.h"
#include "testhelpers.h"
#include "transfer/backup.h"
#include "transfer/compare.h"
#include "transferfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zn;
using namespace testhelpers;

namespace {

// The unit and the configuration agree after a read; then the configuration is changed by edit.
struct ChangedFixture : TransferFixture {
    // What the unit held when the set-up read ended. Tests edit config and leave this copy alone,
    // so the difference between the two is exactly what a test has changed.
    Configuration unitHolds;
    ChangedFixture() {
        read();
        unitHolds = config;
        // Clears the simulator's faults after the set-up read, so a test meets only the ones it
        // adds itself with fault().
        unit.clearFaults();
    }
    // The unit's log covers its whole life, the 1300-odd exchanges of the set-up read included.
    // Cutting it at the number of exchanges counted by mark() leaves only what came after; before
    // the first mark() the whole log is returned.
    QList<QString> sent() const { return unit.log().mid(m_before); }
    void mark() { m_before = unit.exchanges(); }
    WriteResult writeChanged(bool verify) {
        // writeAll gets only the address of this set, so the set has to live until the call
        // returns. An empty difference gives an empty set, which is not the same as the null
        // pointer of default options that sends everything.
        const QSet<int> only = parametersOf(compareConfigurations(unitHolds, config, {tenPhones}));
        auto ctx = context();
        mark();
        return writeAll(ctx, WriteOptions{&only, verify});
    }
    // The count says how many times the fault strikes: 1 spoils only the first write of the
    // parameter, 0 spoils every one.
    void fault(sim::Fault f, int parameter, int count) { unit.addFault(parameterFault(f, parameter, count)); }

  private:
    int m_before = 0;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own fixture or temporary folder, so none depends on what another
// one left behind.
class TestWriteChanged : public QObject {
    Q_OBJECT
  private slots:
    void onlyTheChangedParametersThenTheStore();
    void writeAllWithoutOptionsSendsEveryParameter();
    void verifiedWriteReadsBackThenStores();
    void unitThatStoresAnotherValueIsNotStored_data();
    void unitThatStoresAnotherValueIsNotStored();
    void mismatchOnceIsWrittenAgainAndStored();
    void filteredTextVerifiesAsTheUnitKeepsIt();
    void backupIsNamedByDeviceAndTime();
    void backupsBeyondTheNewestAreRemoved();
    void backupThatCannotBeWrittenSaysWhy();
    void pruningRemovesOnlyOurOldestBackups_data();
    void pruningRemovesOnlyOurOldestBackups();
};

void TestWriteChanged::onlyTheChangedParametersThenTheStore() {
    ChangedFixture f;
    f.config.setText(Setting::cxcihazisim, QStringLiteral("DEPO"));
    f.config.setCell(Table::tsenaryo, 4, tsenaryo::role, 7); // 5th row
    f.config.setCell(Table::tregister, 1, tregister::carpan, 2.5);
    const WriteResult r = f.writeChanged(false);
    QCOMPARE(r.message, kDone);
    // The count covers parameters only. The store command that ends the run is a fourth message
    // but not a written value.
    QCOMPARE(r.written, 3);
    // In map order: device settings, ..., registers, ..., scenarios; the store last.
    const QStringList sent = f.sent();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent[0], QStringLiteral("<YAZ;822;DEPO>"));
    // For the two table cells only the value at the end of the message is checked, because their
    // parameter numbers come from the map. The factor has to go out with a decimal point.
    QVERIFY2(sent[1].endsWith(u";2.5>"), qPrintable(sent[1]));
    QVERIFY2(sent[2].endsWith(u";7>"), qPrintable(sent[2]));
    QCOMPARE(sent[3], QStringLiteral("<YAZ;0;0>"));
    QCOMPARE(f.unit.stores(), 1);
    QCOMPARE(f.unit.storedValue(822), QStringLiteral("DEPO"));
    // Every group still says what it does, and the bar is full.
    QVERIFY(f.host.statuses.contains(QStringLiteral("Senaryolar yazılıyor")));
    QCOMPARE(f.host.position, kTransferProgressMax);
}

void TestWriteChanged::writeAllWithoutOptionsSendsEveryParameter() {
    ChangedFixture f;
    f.mark();
    auto ctx = f.context();
    const WriteResult r = writeAll(ctx, WriteOptions{});
    // The two totals differ by four, the phones that a ten-phone unit has beyond six.
    QCOMPARE(r.written, ctx.tenPhones ? 1300 : 1296); // every parameter the write-all sends
    QCOMPARE(f.sent().size(), r.written + 1);         // and the store
    QVERIFY(!r.verified);
}

void TestWriteChanged::verifiedWriteReadsBackThenStores() {
    ChangedFixture f;
    f.config.setText(Setting::cxcihazapn, QStringLiteral("iot.net"));
    f.config.setCell(Table::tmalarm, 3, tmalarm::bdeger, 12.75);
    const WriteResult r = f.writeChanged(true);
    QVERIFY(r.verified);
    QCOMPARE(r.message, kDone);
    // Two changed values make five messages: both writes, then both reads in the same order, then
    // the store. The store must come last, since it makes the values permanent.
    const QStringList sent = f.sent();
    QCOMPARE(sent.size(), 5);
    QVERIFY(sent[0].startsWith(u"<YAZ;"));
    QVERIFY(sent[1].startsWith(u"<YAZ;"));
    // The expected read is derived from the write that was sent: the first two sections of
    // <YAZ;822;DEPO> are <YAZ;822, which becomes <OKU;822 and, with the ending added, <OKU;822;>.
    QCOMPARE(sent[2], sent[0].section(u';', 0, 1).replace(QStringLiteral("YAZ"), QStringLiteral("OKU")) +
                          QStringLiteral(";>"));
    QCOMPARE(sent[3], sent[1].section(u';', 0, 1).replace(QStringLiteral("YAZ"), QStringLiteral("OKU")) +
                          QStringLiteral(";>"));
    QCOMPARE(sent[4], QStringLiteral("<YAZ;0;0>"));
    QVERIFY(f.host.statuses.contains(kVerifyStatus));
}

void TestWriteChanged::unitThatStoresAnotherValueIsNotStored_data() {
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("found");
    // The rows also show what the fault does to a value: DEPO is kept as XEPO and 7 as 8. For the
    // password both sides of the report are masked, so a mismatch can be reported without
    // revealing either value.
    QTest::newRow("text") << 822 << "DEPO"
                          << "XEPO";
    QTest::newRow("whole number") << 18 << "7"
                                  << "8";
    QTest::newRow("password, never shown") << 823 << "********"
                                           << "********";
}

void TestWriteChanged::unitThatStoresAnotherValueIsNotStored() {
    QFETCH(int, parameter);
    QFETCH(QString, expected);
    QFETCH(QString, found);
    ChangedFixture f;
    // Taken before the write, to show later that the permanent copy has not moved even though the
    // unit took a wrong value into its working copy.
    const QString storedBefore = f.unit.storedValue(parameter);
    // All three settings change in every row while only one of them is faulty. The other two
    // verify, so a single mismatch in the result proves that good values are not reported along
    // with the bad one.
    f.config.setText(Setting::cxcihazisim, QStringLiteral("DEPO"));
    f.config.setText(Setting::cxcihazsifre, QStringLiteral("7654321"));
    f.config.setInteger(Setting::cxcihazpulsesure, 7);
    f.fault(sim::Fault::WrongValue, parameter, 0); // every write of it
    const WriteResult r = f.writeChanged(true);
    QVERIFY(r.storeSkipped);
    QVERIFY(!r.verified);
    QCOMPARE(r.mismatches.size(), 1);
    QCOMPARE(r.mismatches[0].item.parameter, parameter);
    QCOMPARE(r.mismatches[0].expected, expected);
    QCOMPARE(r.mismatches[0].found, found);
    QCOMPARE(f.unit.stores(), 0);
    QVERIFY(!f.sent().contains(QStringLiteral("<YAZ;0;0>")));
    QCOMPARE(f.unit.storedValue(parameter), storedBefore); // a restart brings back what was stored
    QCOMPARE(r.message,
             QStringLiteral("HATA! Doğrulanamayan değer sayısı: 1. Cihaz verileri eproma kaydedilmedi."));
    // The mismatch was written and read once more, no more.
    const QString write = QStringLiteral("<YAZ;%1;").arg(parameter);
    // The pattern ends in a semicolon so that parameter 18 does not also match 180 or 182. The
    // value is left out, because for the password it is not what this test is about.
    QCOMPARE(f.sent().filter(write).size(), 2);
    QCOMPARE(f.sent().count(QStringLiteral("<OKU;%1;>").arg(parameter)), 2);
}

void TestWriteChanged::mismatchOnceIsWrittenAgainAndStored() {
    ChangedFixture f;
    f.config.setText(Setting::cxcihazisim, QStringLiteral("DEPO"));
    f.fault(sim::Fault::WrongValue, 822, 1); // only the first write goes wrong
    const WriteResult r = f.writeChanged(true);
    QVERIFY(r.verified);
    // The first write leaves XEPO in the unit, the read shows it, the second write puts DEPO there
    // and the second read agrees. Only then does the store follow.
    QCOMPARE(f.sent(),
             (QStringList{"<YAZ;822;DEPO>", "<OKU;822;>", "<YAZ;822;DEPO>", "<OKU;822;>", "<YAZ;0;0>"}));
    QCOMPARE(f.unit.storedValue(822), QStringLiteral("DEPO"));
}

void TestWriteChanged::filteredTextVerifiesAsTheUnitKeepsIt() {
    ChangedFixture f;
    // The unit keeps Sube1: Ş goes out as S and the underscore is dropped. Verification therefore
    // has to compare with the filtered text; compared with the text as typed, this value would
    // never verify and the store would be skipped.
    f.config.setText(Setting::cxcihazisim, QStringLiteral("Şube_1"));
    const WriteResult r = f.writeChanged(true);
    QVERIFY2(r.verified, qPrintable(r.message));
    QCOMPARE(f.unit.storedValue(822), QStringLiteral("Sube1"));
}

void TestWriteChanged::backupIsNamedByDeviceAndTime() {
    QTemporaryDir dir;
    Configuration c = yeni();
    c.setText(Setting::cxcihazisim, QStringLiteral("Depo/2 A"));
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Neither level of this folder exists yet, so saveBackup has to create both. In the file name
    // the slash and the space of the device name become underscores.
    const QString folder = dir.filePath(QStringLiteral("a/backups"));
    const BackupResult first = saveBackup(c, folder, when);
    QVERIFY2(first.ok(), qPrintable(first.error));
    QCOMPARE(QFileInfo(first.path).fileName(), QStringLiteral("zn580_Depo_2_A_20240506-070809.ini"));
    // The same device at the same second would give the same name. The second backup gets -2 at
    // its end instead of replacing the first.
    const BackupResult second = saveBackup(c, folder, when);
    QCOMPARE(QFileInfo(second.path).fileName(), QStringLiteral("zn580_Depo_2_A_20240506-070809-2.ini"));
    // What was saved opens as the same configuration.
    Configuration back = yeni();
    QCOMPARE(loadConfigurationFile(first.path, back, kPassword).error(), QString());
    QVERIFY(compareConfigurations(c, back).isEmpty());
}

void TestWriteChanged::backupsBeyondTheNewestAreRemoved() {
    QTemporaryDir dir;
    Configuration c = yeni();
    QFile other(dir.filePath(QStringLiteral("notlar.ini"))); // not a backup: left alone
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    // The saves run backwards in time, except for the last: i = 0 gives 240 seconds, 00:04, and i
    // = 3 gives 00:01, while i = 4 gives 0 + 3600, 01:00. Even turns are named A and odd ones B,
    // so neither the order of saving nor the order of names matches the order of age.
    for (int i = 0; i < 5; ++i) {
        c.setText(Setting::cxcihazisim, i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
        QVERIFY(saveBackup(c, dir.path(), start.addSecs(60 * (4 - i) + 3600 * (i == 4)), 3).ok());
    }
    // Saved at 00:04, 00:03, 00:02, 00:01 and 01:00, three kept: the newest stay, whatever their names.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"notlar.ini", "zn580_A_20240101-000400.ini", "zn580_A_20240101-010000.ini",
                          "zn580_B_20240101-000300.ini"}));
}

void TestWriteChanged::backupThatCannotBeWrittenSaysWhy() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("backups")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    Configuration c = yeni();
    // The path handed over as the folder is that of an existing plain file, so no folder can be
    // made there and the result has to carry an error.
    const BackupResult r = saveBackup(c, blocker.fileName());
    QVERIFY(!r.ok());
    QVERIFY(backupWarning(r).startsWith(QStringLiteral("Uyarı: yedek kaydedilemedi: ")));
}

void TestWriteChanged::pruningRemovesOnlyOurOldestBackups_data() {
    // Files put in the backups folder before a backup at 2024-06-01 12:00 that keeps two (itself and one
    // more): "name" -> first bytes ("->target" makes a link to target instead).
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("folderIsALink");
    QTest::addColumn<QStringList>("removed");
    const QString mark = QString::fromLatin1(kBackupMark) + QStringLiteral("[cihaz]");
    // The contents of a backup from before the mark. They count as ours only under the old name
    // form without the zn580 prefix; the rows below put the same text under the new form and
    // expect it to stay.
    const QString legacy = QStringLiteral("[cihaz]\r\nisim=A\r\n");
    QTest::newRow("our oldest go") << QStringList{"zn580_A_20240101-000000.ini=" + mark,
                                                  "zn580_A_20240102-000000.ini=" + mark,
                                                  "zn580_A_20240103-000000.ini=" + mark}
                                   << false
                                   << QStringList{"zn580_A_20240101-000000.ini",
                                                  "zn580_A_20240102-000000.ini"};
    // Only the 2024 file and the new backup count, which makes two, so nothing goes. If the files
    // from 2099 counted as well, the total would be four and the 2024 file would be removed.
    QTest::newRow("dated in the future: neither oldest nor counted")
        << QStringList{"zn580_A_20990101-000000.ini=" + mark, "zn580_A_20990102-000000.ini=" + mark,
                       "zn580_A_20240101-000000.ini=" + mark}
        << false << QStringList{};
    // Each file has one half of the pair that identifies a backup: the new name without the mark,
    // or the mark under a name without the prefix.
    QTest::newRow("named like ours without the mark")
        << QStringList{"zn580_A_20240101-000000.ini=[notlar]", "zn580_A_20240102-000000.ini=" + legacy,
                       "x_20240103-000000.ini=" + mark}
        << false << QStringList{};
    // The two A files and the new backup make three, one too many, so the older A goes. The B file
    // is just as old but holds other text, and stays.
    QTest::newRow("written before the mark: old name form, pruned")
        << QStringList{"A_20240101-000000.ini=" + legacy, "A_20240102-000000.ini=" + legacy,
                       "B_20240101-000000.ini=[kendi notlarim]"}
        << false << QStringList{"A_20240101-000000.ini"};
    // The link's target begins with the mark, so its contents alone would pass for a backup. It
    // must still be neither removed nor counted.
    QTest::newRow("a link named like a backup")
        << QStringList{"zn580_A_20240101-000000.ini=->../elsewhere.ini",
                       "zn580_A_20240102-000000.ini=" + mark}
        << false << QStringList{};
    // The link occupies the very name the new backup would take at this time. The link has to
    // survive, so the backup must end up under another name.
    QTest::newRow("a dangling link with the new backup's name: not written through")
        << QStringList{"zn580_A_20240601-120000.ini=->../nowhere.ini"} << false << QStringList{};
    QTest::newRow("backups folder that is a link")
        << QStringList{"zn580_A_20240101-000000.ini=" + mark, "zn580_A_20240102-000000.ini=" + mark,
                       "A_20240101-000000.ini=" + legacy}
        << true << QStringList{};
}

void TestWriteChanged::pruningRemovesOnlyOurOldestBackups() {
    QFETCH(QStringList, files);
    QFETCH(bool, folderIsALink);
    QFETCH(QStringList, removed);
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real"));
    QVERIFY(QDir().mkpath(real));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ini"));
    writeFile(elsewhere, kBackupMark);
    QStringList names;
    for (const QString& f : files) {
        // Only the first equals sign separates the name from the contents. The legacy text has one
        // of its own in isim=A, so everything after the first is kept.
        const QString name = f.section(u'=', 0, 0), content = f.section(u'=', 1);
        names << name;
        if (content.startsWith(QStringLiteral("->"))) {
            QVERIFY(QFile::link(content.mid(2), real + u'/' + name));
            // A relative target is resolved from the folder that holds the link, so
            // ../elsewhere.ini means the file written above, next to the real folder.
            continue;
        }
        writeFile(real + u'/' + name, content.toLatin1());
    }
    QString folder = real;
    if (folderIsALink) {
        folder = dir.filePath(QStringLiteral("backups"));
        QVERIFY(QFile::link(real, folder));
    }
    Configuration c = yeni();
    c.setText(Setting::cxcihazisim, QStringLiteral("A"));
    const BackupResult r = saveBackup(c, folder, QDateTime(QDate(2024, 6, 1), QTime(12, 0)), 2);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(QFile::exists(r.path)); // never the one just written
    // The System filter is needed to list links whose target does not exist; without it the
    // dangling link would be missing from the list. The real folder is read even when the backup
    // went in through a link.
    QStringList left = QDir(real).entryList(QDir::Files | QDir::System);
    // Fails if the new backup is not in the real folder. Taking it out leaves just the files that
    // were there before.
    QVERIFY(left.removeOne(QFileInfo(r.path).fileName()));
    QStringList expected = names;
    for (const QString& gone : removed)
        expected.removeOne(gone);
    // entryList returns the names sorted, while the rows list them in any order.
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFile::exists(elsewhere));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere.ini"))));
}

std::unique_ptr<QObject> makeWriteChangedTests() {
    return std::make_unique<TestWriteChanged>();
}

#include "tst_writechanged.moc"
