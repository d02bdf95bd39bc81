// Writes pictures of the window's pages into a folder, for looking at the window as a person would and for
// the README: zn580-screenshots OUTDIR [PAGE...]. Pages are named by their object names (tbCihazAyar);
// without names every page that can be seen is taken. Run it under Xvfb, or with QT_QPA_PLATFORM=offscreen;
// QT_SCALE_FACTOR=2 gives the pictures of a high-density screen.
#include "sim/simport.h"
#include "ui/pagecontrol.h"
#include "ui/terminalpage.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // The read of --read would otherwise leave a backup in the user's data folder.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool read = args.removeAll(QStringLiteral("--read")) > 0;
    if (args.isEmpty()) {
        qWarning("usage: zn580-screenshots OUTDIR [PAGE...]");
        return 2;
    }
    const QDir out(args[0]);
    QDir().mkpath(out.path());
    QTemporaryDir settings;
    zn::VirtualClock clock;
    zn::sim::SimUnit unit;
    zn::sim::SimPort port(unit, clock);
    zn::ui::TfMain::Options options{settings.filePath(QStringLiteral("zn580.ini")),
                                    [] { return QStringList(); }};
    if (read) {
        options.port = &port;
        options.waiter = &clock;
    }
    zn::ui::TfMain w(options);
    w.show();
    QApplication::processEvents();
    if (read) {
        w.portBox()->setEditText(QStringLiteral("SIM"));
        w.btnbaglanClick();
        w.btnokuClick();
    }
    QStringList names = args.mid(1);
    auto* pc = w.pages();
    if (names.isEmpty())
        for (int i = 0; i < pc->count(); ++i)
            if (!pc->isPageHidden(pc->page(i))) names.append(pc->page(i)->objectName());
    for (const QString& name : names) {
        for (int i = 0; i < pc->count(); ++i)
            if (pc->page(i)->objectName() == name) pc->setActivePage(pc->page(i));
        w.terminal()->flush();
        QApplication::processEvents();
        w.grab().save(out.filePath(name + QStringLiteral(".png")));
    }
    return 0;
}
