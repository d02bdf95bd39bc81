#include "testmain.h"

#include <QApplication>

std::unique_ptr<QObject> makeMainWindowTests();
std::unique_ptr<QObject> makePageTests();
std::unique_ptr<QObject> makeBeyondTests();
std::unique_ptr<QObject> makeUiFaultRunTests();

int main(int argc, char** argv) {
    return runTestClasses<QApplication>(
        argc, argv, {makeMainWindowTests, makePageTests, makeUiFaultRunTests, makeBeyondTests});
}
