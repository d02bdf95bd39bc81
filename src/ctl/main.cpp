#include "app/eventloop.h"
#include "ctl/commands.h"

#include "configfile/profile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <memory>

int main(int argc, char** argv) {
    // Standard error (or output) read by a pipe that closes early (`| head`) must not end a run half-way:
    // the writes fail and the messages are lost, the job goes on and its exit status still tells the end.
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file-size limit (ulimit -f) fails with its reason ("File too large") instead of
    // ending the program without a word: every save goes to a new file first, so the old one stays.
    std::signal(SIGXFSZ, SIG_IGN);
    zn::usePlainEventLoop();
    // Only a PDF report draws (it needs fonts and a paint engine): the GUI application is made for that
    // alone, so that every other one starts as quickly as a plain one. A PDF needs no screen: on
    // the offscreen platform unless another is asked for, so it works without a display too.
    bool drawing = false;
    for (int i = 2; argc > 1 && qstrcmp(argv[1], "report") == 0 && i < argc; ++i)
        drawing = drawing || QByteArray(argv[i]).toLower().endsWith(".pdf");
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout), err(stderr);
    // The window's settings (default device password, ten-phone option, port) are shared with it.
    const QString settings = zn::settingsFilePath(QStringLiteral("zn580.ini"));
    zn::ctl::Io io{out, err, settings};
    return zn::ctl::run(app->arguments().mid(1), io);
}
