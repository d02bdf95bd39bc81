// Writes pictures of the window's pages into a folder, for looking at the window as a person would and for
// the README: zn580-screenshots OUTDIR [PAGE...]. Pages are named by their object names (tbCihazAyar);
// without names every page that can be seen is taken. Run it under Xvfb, or with QT_QPA_PLATFORM=offscreen;
// QT_SCALE_FACTOR=2 gives the pictures of a high-density screen.
//
// zn580-screenshots --dialogs OUTDIR, under Xvfb (LANG=tr_TR.UTF-8 for Qt's texts in Turkish), takes the
// whole screen with ImageMagick's "import -window root" while each of these stands open as a person meets it:
// the save dialog, the overwrite question, the backups dialog and a port error with its hint.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "sim/simport.h"
#include "transfer/backup.h"
#include "ui/dialogs.h"
#include "ui/pagecontrol.h"
#include "ui/terminalpage.h"
#include "ui/tfmain.h"
#include "ui/translations.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Takes the screen into path once the modal dialog that run opens is up, then closes that dialog.
void whileOpen(const QString& path, const std::function<void()>& run) {
    QTimer::singleShot(1200, [path] {
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), path});
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    run();
}

int dialogs(const QDir& out) {
    QTemporaryDir work;
    zn::ui::TfMain::Options options{work.filePath(QStringLiteral("zn580.ini")), {}};
    zn::ui::TfMain w(options);
    w.setBackupFolder(work.filePath(QStringLiteral("backups")));
    zn::Configuration c;
    zn::Yeni(c, QStringLiteral("5830926"));
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-3);
    int i = 0;
    for (const char* name : {"DEPO", "KAPI-GIRIS", "POMPA ISTASYONU", "DEPO"}) {
        c.setText(zn::Setting::cxcihazisim, QString::fromLatin1(name));
        zn::saveBackup(c, w.backupFolder(), t0.addSecs(3600 * 7 * ++i));
    }
    static_cast<void>(zn::saveConfigurationFile(work.filePath(QStringLiteral("depo.ini")), c));
    w.show();
    QApplication::processEvents();
    // The save dialog opens where the last save went.
    whileOpen(out.filePath(QStringLiteral("kaydet.png")), [&] {
        QDir::setCurrent(work.path());
        w.btnkaydetClick();
    });
    whileOpen(out.filePath(QStringLiteral("uzerine-yaz.png")), [&] { zn::ui::askOverwrite(&w); });
    whileOpen(out.filePath(QStringLiteral("yedekler.png")), [&] { w.btnyedeklerClick(); });
    w.portBox()->setEditText(QStringLiteral("ttyUSB0"));
    whileOpen(out.filePath(QStringLiteral("port-hatasi.png")),
              [&] { w.findChild<QAction*>(QStringLiteral("btnbaglan"))->trigger(); });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The read of --read would otherwise leave a backup in the user's data folder.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    zn::ui::installQtTranslations(app);
    QStringList args = app.arguments().mid(1);
    const bool read = args.removeAll(QStringLiteral("--read")) > 0;
    const bool dialogShots = args.removeAll(QStringLiteral("--dialogs")) > 0;
    if (args.isEmpty()) {
        qWarning("usage: zn580-screenshots [--read] OUTDIR [PAGE...] | --dialogs OUTDIR");
        return 2;
    }
    const QDir out(args[0]);
    QDir().mkpath(out.path());
    if (dialogShots) return dialogs(out);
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
        while (w.transferRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
