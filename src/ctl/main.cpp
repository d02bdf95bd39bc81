#include "app/eventloop.h"
#include "ctl/commands.h"

#include "configfile/profile.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // The window's settings (default device password, ten-phone option, port) are shared with it.
    const QString settings = zn::settingsFilePath(QStringLiteral("zn580.ini"));
    zn::ctl::Io io{out, err, settings};
    return zn::ctl::run(app.arguments().mid(1), io);
}
