// zn580: the desktop configuration tool for the ZN580.
#include "app/eventloop.h"
#include "ui/tfmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    zn::usePlainEventLoop();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zn580"));
    zn::ui::TfMain fMain;
    fMain.show();
    return app.exec();
}
