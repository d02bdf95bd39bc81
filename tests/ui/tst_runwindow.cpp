// The window as the run command starts it: scripts/sim-window.sh starts zn580-sim, puts its port into the
// program settings of a copy of zn580 in a folder of its own and runs that copy (here on the offscreen
// platform); closing the window stops the simulator. And zn580's own command line: --help and --version
// answered without a display, anything else refused.
#include "ui/dialogs.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The children of a process, by the program each runs.
QMap<QString, qint64> childrenOf(qint64 pid) {
    QMap<QString, qint64> found;
    const QByteArray list = readFile(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    for (const QByteArray& child : list.split(' ')) {
        if (child.trimmed().isEmpty()) continue;
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(child.toLongLong()));
        found.insert(exe, child.toLongLong());
    }
    return found;
}

bool alive(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

struct Run {
    int status = -1;
    QByteArray out, err;
};

// zn580 run with args under locale (LANG; LC_ALL and LC_MESSAGES, which would override it, removed): its
// texts are in the locale's language, Turkish where there is no translation.
Run zn580(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8")) {
    QProcess p;
    // No display of any kind: --help and --version must not need one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZN580_WINDOW), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class TestRunWindow : public QObject {
    Q_OBJECT
  private slots:
    void simWindowPutsTheSimulatorsPortIntoTheBox();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void helpIsInTheLocalesLanguage_data();
    void helpIsInTheLocalesLanguage();
    void anyOtherArgumentIsRefused_data();
    void anyOtherArgumentIsRefused();
    void aFileThatIsNotThereIsRefused_data();
    void aFileThatIsNotThereIsRefused();
};

void TestRunWindow::simWindowPutsTheSimulatorsPortIntoTheBox() {
    if (!QFileInfo::exists(
            QStringLiteral("/proc/self/task/%1/children").arg(QCoreApplication::applicationPid())))
        QSKIP("this kernel does not list a process's children");
    QTemporaryDir dir;
    const QString runDir = dir.filePath(QStringLiteral("sim-run"));
    const QString settings = runDir + QStringLiteral("/zn580.ini");
    // The run folder's own settings from an earlier run: the port is replaced, nothing else is touched.
    QVERIFY(QDir().mkpath(runDir));
    {
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[AYAR]\r\nport=ttyUSB0\r\n");
    }
    const QString realSettings = QStringLiteral(ZN580_BUILD_DIR "/src/ui/zn580.ini");
    const QByteArray realBefore = readFile(realSettings);

    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::SeparateChannels);
    script.start(QStringLiteral("bash"), {QStringLiteral(ZN580_SOURCE_DIR "/scripts/sim-window.sh"),
                                          QStringLiteral(ZN580_BUILD_DIR), runDir});
    auto stop = qScopeGuard([&] {
        for (qint64 pid : childrenOf(script.processId()))
            ::kill(pid_t(pid), SIGKILL);
        script.kill();
        script.waitForFinished(5000);
    });
    QVERIFY(script.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(script.canReadLine(), 20000);
    const QString port = QString::fromLocal8Bit(script.readLine()).trimmed();
    QVERIFY2(port.startsWith(QStringLiteral("/dev/pts/")), qPrintable(port));

    // The window started from the copy reads the run folder's file: it writes the keys that were missing.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(settings).contains("cihazsifre="), 20000);
    QVERIFY(readFile(settings).startsWith("[AYAR]\r\nport=" + port.toLocal8Bit() + "\r\n"));
    const QMap<QString, qint64> children = childrenOf(script.processId());
    const qint64 window = children.value(QFileInfo(runDir + QStringLiteral("/zn580")).canonicalFilePath());
    const qint64 sim = children.value(QFileInfo(QStringLiteral(ZN580_SIM)).canonicalFilePath());
    QVERIFY2(window > 0 && sim > 0, qPrintable(QStringList(children.keys()).join(u' ')));

    // The window on that file shows the simulator's port in its box, and "Bağlan" reaches the unit.
    {
        zn::ui::DialogScript answers;
        zn::ui::ScriptedDialogs scripted(answers); // a box that asks would otherwise wait for a click
        zn::ui::TfMain box(zn::ui::TfMain::Options{settings, [] { return QStringList(); }});
        box.show();
        QCOMPARE(box.portBox()->currentText(), port);
        box.btnbaglanClick();
        QVERIFY(box.connection().PortAcik());
        // The unit is named on connecting, in a job of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!box.transferRunning(), 20000);
        QVERIFY2(box.unitName().startsWith(u"SIM"), qPrintable(box.unitName()));
        box.btnkesClick(); // signs off in a job of its own
        QTRY_VERIFY_WITH_TIMEOUT(!box.transferRunning(), 20000);
        QVERIFY(!box.connection().PortAcik());
        QCOMPARE(answers.messages, QStringList());
    }

    // Closing the window stops the simulator; the settings of the real port were never touched.
    QVERIFY(::kill(pid_t(window), SIGTERM) == 0);
    QVERIFY(script.waitForFinished(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!alive(sim), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(port), 10000);
    QCOMPARE(readFile(realSettings), realBefore);
    stop.dismiss();
}

void TestRunWindow::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QByteArrayList>("parts");
    QTest::newRow("--help")
        << "--help"
        << QByteArrayList{"kullan\xc4\xb1m: zn580 [--help | --version | [--no-save-question] [DOSYA]]\n",
                          "zn580.ini", "~/.config/zn580/zn580.ini",
                          "\xc3\x87\xc4\xb1k\xc4\xb1\xc5\x9f durumu:", "\xc3\x96rnekler:"};
    QTest::newRow("-h")
        << "-h"
        << QByteArrayList{"kullan\xc4\xb1m: zn580 [--help | --version | [--no-save-question] [DOSYA]]\n"};
    QTest::newRow("--version") << "--version" << QByteArrayList{"zn580 " ZN580_VERSION_TEXT "\n"};
}

void TestRunWindow::helpAndVersionNeedNoDisplay() {
    QFETCH(QString, arg);
    QFETCH(QByteArrayList, parts);
    const Run r = zn580({arg});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QByteArray());
    QVERIFY2(r.out.startsWith(parts.front()), r.out.constData());
    for (const QByteArray& part : parts)
        QVERIFY2(r.out.contains(part), part.constData());
}

void TestRunWindow::helpIsInTheLocalesLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArrayList>("parts");
    QTest::addColumn<QByteArray>("refusal"); // what a second argument gets on stderr
    const QByteArrayList turkish{
        "kullan\xc4\xb1m: zn580 [--help | --version | [--no-save-question] [DOSYA]]\n",
        "Se\xc3\xa7"
        "enekler:",
        "\xc3\x87\xc4\xb1k\xc4\xb1\xc5\x9f durumu:"};
    const QByteArray turkishRefusal(
        "kullan\xc4\xb1m: zn580 [--help | --version | [--no-save-question] [DOSYA]] "
        "(pencere bir dosyadan ba\xc5\x9fka arg\xc3\xbcman almaz)\n");
    QTest::newRow("en_US.UTF-8")
        << "en_US.UTF-8"
        << QByteArrayList{"usage: zn580 [--help | --version | [--no-save-question] [FILE]]\n",
                          "Options:", "Exit status:", "  F8                      Write"}
        << QByteArray("usage: zn580 [--help | --version | [--no-save-question] [FILE]] "
                      "(the window takes no argument other than a file)\n");
    QTest::newRow("C.UTF-8") << "C.UTF-8" << turkish << turkishRefusal;
    QTest::newRow("tr_TR.UTF-8") << "tr_TR.UTF-8" << turkish << turkishRefusal;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << turkish << turkishRefusal;
}

void TestRunWindow::helpIsInTheLocalesLanguage() {
    QFETCH(QString, locale);
    QFETCH(QByteArrayList, parts);
    QFETCH(QByteArray, refusal);
    const Run r = zn580({QStringLiteral("--help")}, locale);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith(parts.front()), r.out.constData());
    for (const QByteArray& part : parts)
        QVERIFY2(r.out.contains(part), part.constData());
    const Run refused = zn580({QStringLiteral("--help"), QStringLiteral("x")}, locale);
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, refusal);
}

void TestRunWindow::anyOtherArgumentIsRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("an unknown option") << QStringList{"--port"};
    QTest::newRow("help with more") << QStringList{"--help", "x"};
    QTest::newRow("two files") << QStringList{"a.ini", "b.ini"};
    QTest::newRow("no question, two files") << QStringList{"--no-save-question", "a.ini", "b.ini"};
    QTest::newRow("no question twice") << QStringList{"--no-save-question", "--no-save-question"};
}

void TestRunWindow::anyOtherArgumentIsRefused() {
    QFETCH(QStringList, args);
    const Run r = zn580(args);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, QByteArray("kullan\xc4\xb1m: zn580 [--help | --version | [--no-save-question] [DOSYA]] "
                               "(pencere bir dosyadan "
                               "ba\xc5\x9fka arg\xc3\xbcman almaz)\n"));
}

// A file to open is checked before there is a window: a name that is no file ends at once.
void TestRunWindow::aFileThatIsNotThereIsRefused_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("a port name") << "ttyUSB0" << QByteArray("zn580: ttyUSB0: b\xc3\xb6yle bir dosya yok\n");
    QTest::newRow("a folder") << "/" << QByteArray("zn580: /: dosya de\xc4\x9fil\n");
}

void TestRunWindow::aFileThatIsNotThereIsRefused() {
    QFETCH(QString, arg);
    QFETCH(QByteArray, err);
    const Run r = zn580({arg});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, err);
}

QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
