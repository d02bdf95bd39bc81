#include "app/eventloop.h"
#include "ctl/commands.h"

#include "configfile/profile.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    // Standard error (or output) read by a pipe that closes early (`| head`) must not end a run half-way:
    // the writes fail and the messages are lost, the job goes on and its exit status still tells the end.
    std::signal(SIGPIPE, SIG_IGN);
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // The window's settings (default device password, ten-phone option, port) are shared with it.
    const QString settings = zn::settingsFilePath(QStringLiteral("zn580.ini"));
    zn::ctl::Io io{out, err, settings};
    return zn::ctl::run(app.arguments().mid(1), io);
}
