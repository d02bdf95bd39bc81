// Seeded runs of "Oku" and "Yaz" through the window against the simulated unit on a virtual clock, with
// random faults of the unit and random clicks ("İptal", "Kes", "Yeni", "Aç", "Kaydet", typing into an
// editor) and page changes arriving while the transfer runs, each on its own turn of the window's event loop
// as a person's click would. None of the commands that replace, open or save the configuration, and no
// typing, may act during a transfer. After each run: every value the unit acknowledged is what the window
// sent (the configuration confirmed at the start) or what the read gave, the toolbar is in one of the
// connection's states, and every file is as it was or as a whole save (or the write-back of "Aç") made it.
// ZN580_UI_FAULT_RUNS sets the number of runs (default 30).
#include "config/defaults.h"
#include "config/parammap.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "protocol/replytext.h"
#include "sim/randomfault.h"
#include "ui/pagecontrol.h"
#include "uitest.h"

#include <QDir>
#include <QRandomGenerator>
#include <climits>
#include <map>

using namespace zn;
using namespace zn::ui;

namespace {

// The window with the items the transfers reported as failed.
class RecordingWindow : public TfMain {
  public:
    using TfMain::TfMain;
    void itemFailed(const TransferItem& item) override { failed.insert(item.parameter); }
    QSet<int> failed;
};

// Where a parameter's value lives in a configuration.
struct Entry {
    WireType type = WireType::Text;
    bool inTable = false;
    Setting setting = Setting::None;
    Table table = Table::Count;
    int row = -1, field = -1;

    QVariant in(const Configuration& c) const {
        return inTable ? c.cell(table, row, field) : c.value(setting);
    }
};

std::map<int, Entry> parameterEntries(const Configuration& c) {
    std::map<int, Entry> out;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            out[p.number] = {p.type, false, p.setting};
        for (int row = 0; g.isTable() && row < c.rowCount(g.table); ++row)
            for (const FieldParam& f : g.fields)
                out[g.parameter(c.rowId(g.table, row), f)] = {f.type,  true, Setting::None,
                                                              g.table, row,  f.field};
    }
    return out;
}

// What the window stores for a value the unit acknowledged.
QVariant readValue(const Entry& e, const QString& v) {
    switch (e.type) {
    case WireType::Text:
        return e.inTable ? QVariant(v.left(16)) : QVariant(v);
    case WireType::Integer:
        return QVariant(*parseInteger(v));
    case WireType::Real:
        return QVariant(*parseReal(v, DecimalSeparator::Point));
    }
    return {};
}

// The text a write sends for a value.
QString sentText(const Entry& e, const QVariant& v) {
    return e.type == WireType::Text      ? FilterStr(v.toString())
           : e.type == WireType::Integer ? QString::number(v.toInt())
                                         : formatReal(v.toDouble(), u'.');
}

// A configuration change made by a click after a run: the unit's exchange count when it ran and
// the configuration it left.
struct Reset {
    int exchanges; // INT_MAX for a click after the transfer had ended
    Configuration config;
    QString what;
};

QString shown(const QVariant& v) {
    return v.isNull() ? QStringLiteral("(null)") : v.toString();
}

// One seeded run: a fresh window connected to a fresh unit, one "Oku" or "Yaz".
class FaultRun {
  public:
    explicit FaultRun(quint32 seed) : rng(seed) {}

    QRandomGenerator rng;
    QTemporaryDir dir;
    DialogScript script;
    ScriptedDialogs scripted{script};
    sim::SimUnit unit;
    VirtualClock clock;
    sim::SimPort port{unit, clock};
    std::unique_ptr<RecordingWindow> window;
    QList<Reset> resets;
    QHash<QString, QByteArray> files; // name -> the bytes it must hold now
    QStringList names{QStringLiteral("a.ini"), QStringLiteral("b.ini"), QStringLiteral("c.ini")};
    QStringList clicks;
    int faults = 0;
    int readChecked = 0, writtenChecked = 0; // acknowledged values compared with the unit
    QString failure;                         // the first check that did not hold
    bool transferDone = false;

    int exchangesNow() const { return transferDone ? INT_MAX : unit.exchanges(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1StringView(name)); }

    void check(bool ok, const QString& what) {
        if (!ok && failure.isEmpty()) failure = what;
    }

    // A user can click only a button that is shown and enabled; during a transfer only "İptal" may act.
    bool click(const char* name) {
        QAction* a = action(name);
        if (!a->isVisible() || !a->isEnabled()) return false;
        const bool during = window->transferRunning();
        check(!during || qstrcmp(name, "btniptal") == 0,
              QStringLiteral("%1 could be clicked during a transfer").arg(QLatin1StringView(name)));
        a->trigger();
        return true;
    }

    void open() {
        const QString settings = path(QStringLiteral("zn580.ini"));
        window = std::make_unique<RecordingWindow>(TfMain::Options{settings, [] { return QStringList(); },
                                                                   &port, &clock, /*askToSave=*/false,
                                                                   /*identifyOnConnect=*/false});
        window->show();
        // Two files saved from configurations of their own; c.ini is only made by a save.
        for (int i = 0; i < 2; ++i) {
            Configuration c;
            Yeni(c, QString(kFactoryDevicePassword));
            c.setText(Setting::cxcihazisim, QStringLiteral("DOSYA-%1 Ğ").arg(i));
            c.setCell(Table::tregister, 1, tregister::carpan, 0.25 * (i + 1));
            QVERIFY(saveConfigurationFile(path(names[i]), c).error().isEmpty());
            files.insert(names[i], readAll(path(names[i])));
        }
    }

    // Runs on the clock at a random moment: one of the clicks, or a page change.
    void randomClick() {
        switch (rng.bounded(7)) {
        case 0:
            if (click("btniptal")) clicks << QStringLiteral("İptal");
            break;
        case 1:
            if (click("btnkes")) clicks << QStringLiteral("Kes");
            break;
        case 2:
            if (click("btnyeni")) {
                clicks << QStringLiteral("Yeni");
                resets.append({exchangesNow(), window->config(), QStringLiteral("Yeni")});
            }
            break;
        case 3:
            clickOpen();
            break;
        case 4:
            clickSave();
            break;
        case 5:
            typeName();
            break;
        default: {
            PageControl* pc = window->pages();
            pc->setActivePage(pc->page(int(rng.bounded(pc->count()))));
            clicks << QStringLiteral("page %1").arg(pc->activePage()->objectName());
            break;
        }
        }
    }

    // Typing into "Cihaz İsmi": read-only during a transfer, an edit of its own after it.
    void typeName() {
        auto* editor = window->findChild<QLineEdit*>(QStringLiteral("cxcihazisim"));
        const Configuration was = window->config();
        window->pages()->setActivePage(window->pages()->page(0));
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("TYPED"));
        QTest::keyClick(editor, Qt::Key_Tab);
        clicks << QStringLiteral("typing");
        if (window->config() == was) return;
        check(!window->transferRunning(),
              QStringLiteral("typing changed the configuration during a transfer"));
        resets.append({exchangesNow(), window->config(), QStringLiteral("typing")});
    }

    void clickOpen() {
        const bool cancel = rng.bounded(5) == 0;
        const QString name = cancel ? QString() : names[rng.bounded(names.size())];
        script.fileNames = {cancel ? QString() : path(name)};
        const qsizetype boxes = script.messages.size();
        const int at = exchangesNow();
        if (!click("btnac")) return;
        clicks << QStringLiteral("Aç %1").arg(cancel ? QStringLiteral("(cancelled)") : name);
        check(script.messages.size() == boxes,
              QStringLiteral("Aç %1 showed %2").arg(name, script.messages.value(boxes)));
        if (cancel || !files.contains(name)) return; // nothing opened
        // What "Aç" gives: the file read into a new configuration, defaults written back into it.
        IniFile ini(files.value(name));
        Configuration expected;
        Yeni(expected, QString(kFactoryDevicePassword));
        check(readConfiguration(ini, expected, QString(kFactoryDevicePassword)).error().isEmpty(),
              QStringLiteral("%1 does not read").arg(name));
        if (ini.isModified()) files[name] = ini.toBytes();
        check(window->config() == expected, QStringLiteral("Aç %1 did not give the file's values").arg(name));
        resets.append({at, window->config(), QStringLiteral("Aç")});
    }

    void clickSave() {
        const bool cancel = rng.bounded(5) == 0;
        const QString name = cancel ? QString() : names[rng.bounded(names.size())];
        const bool overwrite = rng.bounded(3) != 0;
        script.fileNames = {cancel ? QString() : path(name)};
        script.answers = {overwrite ? QMessageBox::Yes : QMessageBox::Cancel};
        // A window that holds a broken read asks first whether to save it at all.
        if (!window->incompleteRead().isEmpty()) script.answers.push_front(QMessageBox::Yes);
        const Configuration saved = window->config();
        const std::optional<IncompleteMark> mark = window->document().provenance().mark;
        if (!click("btnkaydet")) return;
        script.answers.clear();
        clicks << QStringLiteral("Kaydet %1").arg(cancel ? QStringLiteral("(cancelled)") : name);
        if (cancel || (files.contains(name) && !overwrite)) return;
        // A whole save: the configuration as it stood, written over the file's lines, with the mark of the
        // incomplete read it may hold.
        IniFile ini(withIncompleteMark(files.value(name), mark));
        check(writeConfiguration(saved, ini, regionalDecimalSeparator()), QStringLiteral("not writable"));
        files[name] = ini.toBytes();
    }

    // The run itself, then the checks.
    void run() {
        open();
        if (!failure.isEmpty() || QTest::currentTestFailed()) return;
        RecordingWindow& w = *window;
        const bool reading = rng.bounded(2) == 0;
        w.document().setText(Setting::cxcihazisim, QStringLiteral("Işık %1").arg(rng.bounded(1000)));
        w.document().setCell(Table::tregister, 2, tregister::carpan, 0.001 * rng.bounded(1000));
        unit.setPacing(sim::Pacing::Lines); // each exchange takes the line's time, so clicks land inside
        w.portBox()->setEditText(QStringLiteral("SIM"));
        click("btnbaglan");
        check(w.connection().PortAcik(), QStringLiteral("not connected"));

        const std::map<int, Entry> entries = parameterEntries(w.config());
        for (const auto& [n, e] : entries) {
            if (rng.bounded(100) >= 2) continue;
            unit.addFault(test::randomFault(rng, n, e.type, reading, 850).rule);
            ++faults;
        }
        if (rng.bounded(100) < 10) {
            unit.setLineGoneAfter(int(rng.bounded(1400)));
            ++faults;
        }
        // Clicks within the transfer's time (about 15 s of line time), a few after it.
        const int clickCount = int(rng.bounded(7));
        // Each lands on the window's event loop, outside the transfer's calls, as a person's click does.
        for (int i = 0; i < clickCount; ++i)
            clock.schedule(clock.nowMs() + rng.bounded(18000),
                           [this] { QTimer::singleShot(0, window.get(), [this] { randomClick(); }); });

        QHash<int, QString> before;
        for (const auto& [n, e] : entries)
            before.insert(n, unit.value(n));
        const int start = unit.exchanges();
        resets.append({start, reading ? defaultsConfig() : w.config(), QStringLiteral("start")});
        if (!reading) script.answers = {QMessageBox::Yes}; // the question before "Yaz"
        click(reading ? "btnoku" : "btnyaz");
        script.answers.clear();
        waitForTransfer(w);
        const int end = unit.exchanges();
        transferDone = true;
        // The clicks that fall after the run, on an idle window.
        clock.advance(60000);
        QCoreApplication::processEvents();
        waitForTransfer(w); // "Kes" signs off in a job of its own

        checkValues(reading, entries, before, start, end);
        checkToolbar();
        checkFiles();
    }

    static Configuration defaultsConfig() {
        Configuration c;
        Yeni(c, QString(kFactoryDevicePassword));
        return c;
    }

    // The configuration the last change before the unit's exchange k (counted from 1) left, and whether a
    // change came while exchange k was going on (after it was sent, before or after its value was taken).
    const Reset& inForceAt(int k, bool* changedDuring) const {
        const Reset* last = &resets.first();
        *changedDuring = false;
        for (const Reset& r : resets) {
            if (r.exchanges < k) last = &r;
            if (r.exchanges == k) *changedDuring = true;
        }
        return *last;
    }

    void checkValues(bool reading, const std::map<int, Entry>& entries, const QHash<int, QString>& before,
                     int start, int end) {
        const Configuration& now = window->config();
        // A read's value is taken after its last transmission; a write sends what the configuration held
        // at its first (a retransmission repeats the same command).
        QHash<int, int> at;
        const QLatin1StringView verb(reading ? "<OKU;" : "<YAZ;");
        for (int i = start; i < end; ++i) {
            const QString& line = unit.log()[i];
            const int n = line.section(u';', 1, 1).toInt();
            if (line.startsWith(verb) && (reading || !at.contains(n))) at.insert(n, i + 1);
        }
        for (const auto& [n, e] : entries) {
            const QString where = QStringLiteral("parameter %1").arg(n);
            const int k = at.value(n, 0);
            if (!reading) {
                if (k == 0) {
                    check(unit.value(n) == before.value(n),
                          where + QStringLiteral(" not written but changed"));
                    continue;
                }
                if (window->failed.contains(n)) continue; // the unit may or may not have taken it
                bool during = false;
                const QString sent = sentText(e, e.in(inForceAt(k, &during).config));
                ++writtenChecked;
                check(
                    unit.value(n) == sent,
                    where +
                        QStringLiteral(" acknowledged, the unit holds %1, sent %2").arg(unit.value(n), sent));
                continue;
            }
            if (k == 0) { // never read: as the last change left it
                check(e.in(now) == e.in(resets.last().config),
                      where + QStringLiteral(" unread but ") + shown(e.in(now)));
                continue;
            }
            bool during = false;
            const Reset& inForce = inForceAt(k, &during);
            const Reset* later = nullptr;
            for (const Reset& r : resets)
                if (r.exchanges > k) later = &r;
            if (later) {
                check(e.in(now) == e.in(later->config),
                      where + QStringLiteral(" read before %1: %2").arg(later->what, shown(e.in(now))));
            } else if (during) {
                continue; // the change and the value's arrival raced inside one wait
            } else if (window->failed.contains(n)) {
                check(e.in(now) == test::failureValue(e.type) || e.in(now) == e.in(inForce.config),
                      where + QStringLiteral(" failed but holds ") + shown(e.in(now)));
            } else {
                ++readChecked;
                check(e.in(now) == readValue(e, unit.value(n)),
                      where + QStringLiteral(" acknowledged as %1, the unit holds %2")
                                  .arg(shown(e.in(now)), unit.value(n)));
            }
        }
    }

    // One of the connection's states: closed, or open and idle.
    void checkToolbar() {
        auto state = [this] { return toolbarState(*window); };
        const bool open = window->connection().PortAcik();
        check(open == port.isOpen(), QStringLiteral("the window and the port disagree on the connection"));
        check(state() == (open ? QStringLiteral("-KOYI") : QStringLiteral("B----")),
              QStringLiteral("toolbar %1 with the port %2").arg(state(), open ? "open" : "closed"));
        check(!window->transferRunning(), QStringLiteral("a command still runs"));
    }

    void checkFiles() {
        for (const QString& name : names)
            check(readAll(path(name)) == files.value(name),
                  QStringLiteral("%1 is neither as it was nor as a whole save made it").arg(name));
        QStringList present = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        present.removeAll(QStringLiteral("zn580.ini"));
        for (const QString& name : present)
            check(names.contains(name), QStringLiteral("a file %1 was left behind").arg(name));
    }
};

int runCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZN580_UI_FAULT_RUNS", &ok);
    return ok && n > 0 ? n : 30;
}

} // namespace

class UiFaultRunTests : public QObject {
    Q_OBJECT
  private slots:
    void readAndWriteWithFaultsAndClicks() {
        const int runs = runCount();
        int faults = 0, clicks = 0, read = 0, written = 0;
        for (int i = 0; i < runs; ++i) {
            FaultRun r(0x2B580 + quint32(i));
            r.run();
            if (QTest::currentTestFailed()) return;
            QVERIFY2(r.failure.isEmpty(),
                     qPrintable(QStringLiteral("run %1 (clicks: %2): %3")
                                    .arg(i)
                                    .arg(r.clicks.join(QStringLiteral(", ")), r.failure)));
            faults += r.faults;
            clicks += int(r.clicks.size());
            read += r.readChecked;
            written += r.writtenChecked;
        }
        qInfo("%d runs through the window, %d faults and %d clicks injected; %d read and %d written values "
              "checked against the unit",
              runs, faults, clicks, read, written);
        // Runs whose reads or writes reach the unit at all, or the checks above prove nothing.
        QVERIFY(read > 0);
        QVERIFY(written > 0);
    }
};

std::unique_ptr<QObject> makeUiFaultRunTests() {
    return std::make_unique<UiFaultRunTests>();
}

#include "tst_faultruns.moc"
