#pragma once
// The window as a test drives it: a fresh TfMain with its own program-settings file, dialogs answered by a
// script, and the simulated unit served on a pseudo-terminal in this process.
#include "protocol/terminallog.h"
#include "sim/ptyserver.h"
#include "sim/simport.h"
#include "sim/simunit.h"
#include "ui/dialogs.h"
#include "ui/tfmain.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// "Bağlan", "Kes", "Oku", "Yaz", "İptal" as visible/enabled letters: B, K, O, Y, I when usable.
inline QString toolbarState(const zn::ui::TfMain& w) {
    auto action = [&w](const char* name) { return w.findChild<QAction*>(QLatin1StringView(name)); };
    QString s;
    s += action("btnbaglan")->isVisible() ? u'B' : u'-';
    s += action("btnkes")->isVisible() ? u'K' : u'-';
    s += action("btnoku")->isEnabled() ? u'O' : u'-';
    s += action("btnyaz")->isEnabled() ? u'Y' : u'-';
    s += action("btniptal")->isEnabled() ? u'I' : u'-';
    return s;
}

// Runs the event loop until the window's job with the unit has ended; a job that never ends fails the test
// after two minutes instead of hanging the run.
inline void waitForTransfer(const zn::ui::TfMain& w) {
    QElapsedTimer limit;
    limit.start();
    while (w.transferRunning() && limit.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QVERIFY2(!w.transferRunning(), "the window's job did not end");
}

struct UiFixture {
    QTemporaryDir dir;
    zn::ui::DialogScript script;
    zn::ui::ScriptedDialogs scripted{script};
    QStringList ports;
    zn::sim::SimUnit unit;
    std::unique_ptr<zn::sim::PtyServer> server;
    // With virtualTime the window talks to the unit through a stand-in port on a virtual clock, so the
    // exchange's time-outs and pauses cost nothing; otherwise through a real pseudo-terminal.
    bool virtualTime = false;
    // The question before unsaved changes are dropped: off unless a test is about it.
    bool askToSave = false;
    // The unit's name read on connecting: off unless a test is about it, so that a test's exchanges count
    // from its own first one.
    bool identifyOnConnect = false;
    zn::VirtualClock clock;
    zn::sim::SimPort simPort{unit, clock};
    std::unique_ptr<zn::ui::TfMain> window; // last: it goes before the unit and port it talks to

    QString settingsFile() const { return dir.filePath(QStringLiteral("zn580.ini")); }
    QString path(const QString& name) const { return dir.filePath(name); }

    zn::ui::TfMain& open(const QString& settings = {}) {
        zn::ui::TfMain::Options options{settings.isEmpty() ? settingsFile() : settings,
                                        [this] { return ports; }};
        if (virtualTime) {
            options.port = &simPort;
            options.waiter = &clock;
        }
        options.askToSave = askToSave;
        options.identifyOnConnect = identifyOnConnect;
        window = std::make_unique<zn::ui::TfMain>(options);
        window->show();
        return *window;
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1StringView(name)); }
    // Triggers the action; one that started a job with the unit ("Oku", "Yaz", "Kes", ...) is waited for
    // until it has ended, as a person would wait for the bar.
    void click(const char* name) const {
        const bool running = window->transferRunning();
        action(name)->trigger();
        if (!running) waitForTransfer();
    }
    // Lets the event loop run until the window's job has ended (each wait of a job is a turn of the loop).
    void waitForTransfer() const { ::waitForTransfer(*window); }
    const QStringList& log() const { return window->connection().log.entries(); }

    // Serves the simulated unit and connects the window to it.
    bool connectToUnit() {
        if (virtualTime) {
            window->portBox()->setEditText(QStringLiteral("SIM"));
            click("btnbaglan");
            return window->connection().PortAcik();
        }
        server = std::make_unique<zn::sim::PtyServer>(unit);
        QString error;
        if (!server->open(&error)) {
            qWarning() << error;
            return false;
        }
        window->portBox()->setEditText(server->slavePath());
        click("btnbaglan");
        return window->connection().PortAcik();
    }

    QString toolbarState() const { return ::toolbarState(*window); }
};

// The window on the simulated unit on a virtual clock, opened at once, its backups in the test's folder.
struct VirtualUiFixture : UiFixture {
    VirtualUiFixture() {
        virtualTime = true;
        open();
        window->setBackupFolder(path(QStringLiteral("backups")));
    }
    void setName(const QString& name) { window->document().setText(zn::Setting::cxcihazisim, name); }
    QString name() const { return window->config().text(zn::Setting::cxcihazisim); }
};

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
