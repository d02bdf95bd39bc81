#include "testmain.h"

#include <QApplication>
#include <QTemporaryDir>

std::unique_ptr<QObject> makeMainWindowTests();
std::unique_ptr<QObject> makePageTests();
std::unique_ptr<QObject> makeUnitCommandTests();
std::unique_ptr<QObject> makeUiFaultRunTests();
std::unique_ptr<QObject> makeTransferReportTests();
std::unique_ptr<QObject> makeDesktopTests();
std::unique_ptr<QObject> makeReportUiTests();
std::unique_ptr<QObject> makeBindingTests();
std::unique_ptr<QObject> makeDocumentTests();
std::unique_ptr<QObject> makeTransferTests();
std::unique_ptr<QObject> makeHostileTests();
std::unique_ptr<QObject> makeFlowTests();
std::unique_ptr<QObject> makeNetworkPortTests();
std::unique_ptr<QObject> makeLanguageTests();

int main(int argc, char** argv) {
    // What the window keeps in the user's folders (the backups of every read) goes to a folder of the run's
    // own, never into the home of whoever runs the tests.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    return runTestClasses<QApplication>(
        argc, argv,
        {makeMainWindowTests, makePageTests, makeUiFaultRunTests, makeUnitCommandTests,
         makeTransferReportTests, makeDesktopTests, makeReportUiTests, makeBindingTests, makeDocumentTests,
         makeTransferTests, makeHostileTests, makeFlowTests, makeNetworkPortTests, makeLanguageTests});
}
