// The programs as cmake --install puts them (staged under a temporary prefix): what is installed, and where
// an installed, a portable and a built program keep their program settings. An installed program never
// writes beside itself, whatever its prefix and whoever runs it (these tests run as root in CI, as
// `sudo zn580ctl` would); the settings go to the user's configuration folder.
#include "configfile/profile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <optional>

using namespace zn;

namespace {

// Every file under folder, by its path relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList programs() {
    QStringList names{QStringLiteral("zn580ctl"), QStringLiteral("zn580-sim")};
#ifdef ZN580_WINDOW
    names.prepend(QStringLiteral("zn580"));
#endif
    return names;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void buildMarksItsProgramFolders();
    void installPutsEverythingInPlace();
    void settingsFollowWhereTheProgramRuns_data();
    void settingsFollowWhereTheProgramRuns();

  private:
    QString staged(const QString& path) const { return m_stage->filePath(QStringLiteral("usr/") + path); }
    std::optional<QTemporaryDir> m_stage;
};

void TestInstall::initTestCase() {
    QVERIFY(m_stage.emplace().isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ZN580_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(ZN580_BUILD_DIR), QStringLiteral("--prefix"),
                   m_stage->filePath(QStringLiteral("usr"))});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

// The build writes its marker beside every program it builds, and nothing installs it.
void TestInstall::buildMarksItsProgramFolders() {
    const QStringList built{
#ifdef ZN580_WINDOW
        QStringLiteral(ZN580_WINDOW),
#endif
        QStringLiteral(ZN580_CTL), QStringLiteral(ZN580_SIM)};
    for (const QString& program : built) {
        const QString marker = QFileInfo(program).dir().filePath(QLatin1StringView(kBuildTreeMarker));
        QVERIFY2(QFileInfo(marker).isFile(), qPrintable(marker));
    }
    for (const QString& file : filesUnder(m_stage->path()))
        QVERIFY2(!file.endsWith(QLatin1StringView(kBuildTreeMarker)), qPrintable(file));
}

void TestInstall::installPutsEverythingInPlace() {
    QStringList expected;
    for (const QString& p : programs())
        expected << QStringLiteral("bin/") + p << QStringLiteral("share/man/man1/%1.1.gz").arg(p);
    expected << QStringLiteral("share/doc/zn580/copyright") << QStringLiteral("share/doc/zn580/changelog.gz");
#ifdef ZN580_WINDOW
    expected << QStringLiteral("share/applications/zn580.desktop")
             << QStringLiteral("share/metainfo/" ZN580_METAINFO_NAME)
             << QStringLiteral("share/icons/hicolor/scalable/apps/zn580.svg");
#endif
    const QStringList installed = filesUnder(m_stage->filePath(QStringLiteral("usr")));
    for (const QString& file : expected)
        QVERIFY2(installed.contains(file),
                 qPrintable(file + QStringLiteral(" is not installed; installed: ") + installed.join(u' ')));
    // The copyright file names the licence of LICENSE, for the pictures too.
    QFile copyright(staged(QStringLiteral("share/doc/zn580/copyright")));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QByteArray text = copyright.readAll();
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("\nFiles: src/ui/pictures/*\n"));
    QVERIFY(text.contains("\nLicense: MIT\n Permission is hereby granted"));
}

void TestInstall::settingsFollowWhereTheProgramRuns_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("where");  // installed, portable or build tree
    QTest::addColumn<bool>("xdgConfig"); // XDG_CONFIG_HOME set, or HOME alone
    QTest::addColumn<bool>("beside");
    QTest::newRow("zn580ctl installed") << "zn580ctl"
                                        << "installed" << true << false;
    QTest::newRow("zn580ctl installed, HOME alone") << "zn580ctl"
                                                    << "installed" << false << false;
    QTest::newRow("zn580ctl portable") << "zn580ctl"
                                       << "portable" << true << true;
    QTest::newRow("zn580ctl build tree") << "zn580ctl"
                                         << "build tree" << true << true;
#ifdef ZN580_WINDOW
    QTest::newRow("zn580 installed") << "zn580"
                                     << "installed" << true << false;
    QTest::newRow("zn580 portable") << "zn580"
                                    << "portable" << true << true;
#endif
}

// The program runs once and reads its settings, which writes their defaults into a new file: the file
// appears beside the program (portable, build tree) or under the configuration folder (installed), never
// both.
void TestInstall::settingsFollowWhereTheProgramRuns() {
    QFETCH(QString, program);
    QFETCH(QString, where);
    QFETCH(bool, xdgConfig);
    QFETCH(bool, beside);
    QTemporaryDir dir;
    QString folder = staged(QStringLiteral("bin"));
    if (where == u"portable") {
        // A copy of the installed programs in a folder of its own, with the user's marker.
        folder = dir.filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& p : programs())
            QVERIFY(QFile::copy(staged(QStringLiteral("bin/") + p), folder + u'/' + p));
        QFile marker(folder + u'/' + QLatin1StringView(kPortableMarker));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    } else if (where == u"build tree") {
        // The built program with the marker the build wrote beside it, in a tree of its own (so the build
        // tree's own settings are left alone).
        folder = dir.filePath(QStringLiteral("build/src/ctl"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(ZN580_CTL), folder + QStringLiteral("/zn580ctl")));
        const QString marker =
            QFileInfo(QStringLiteral(ZN580_CTL)).dir().filePath(QLatin1StringView(kBuildTreeMarker));
        QVERIFY(QFile::copy(marker, folder + u'/' + QLatin1StringView(kBuildTreeMarker)));
    }
    const QStringList before = filesUnder(folder);
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config =
        xdgConfig ? dir.filePath(QStringLiteral("config")) : home + QStringLiteral("/.config");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (xdgConfig)
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    else
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    p.setProcessEnvironment(env);
    const QString settingsBeside = folder + QStringLiteral("/zn580.ini");
    const QString settingsInConfig = config + QStringLiteral("/zn580/zn580.ini");
    const QString expected = beside ? settingsBeside : settingsInConfig;
    if (program == u"zn580ctl") {
        // "new" reads the device password of the program settings.
        p.start(folder + QStringLiteral("/zn580ctl"),
                {QStringLiteral("new"), dir.filePath(QStringLiteral("a.ini"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
    } else {
        // The window reads them at start-up; it is closed once they are there.
        p.start(folder + QStringLiteral("/zn580"), {});
        QVERIFY(p.waitForStarted(10000));
        auto stop = qScopeGuard([&] {
            p.kill();
            p.waitForFinished(10000);
        });
        // The last key the window writes at start-up is the device password.
        const auto written = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("cihazsifre=");
        };
        QTRY_VERIFY_WITH_TIMEOUT(written(settingsBeside) || written(settingsInConfig), 30000);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        stop.dismiss();
    }
    QVERIFY2(QFile::exists(expected), qPrintable(expected));
    QFile f(expected);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("[AYAR]\r\n"));
    QStringList after = filesUnder(folder);
    if (beside) after.removeOne(QStringLiteral("zn580.ini"));
    QCOMPARE(after, before); // nothing else appears beside the programs
    QCOMPARE(QFile::exists(settingsInConfig), !beside);
}

std::unique_ptr<QObject> makeInstallTests() {
    return std::make_unique<TestInstall>();
}
#include "tst_install.moc"
