#include "testmain.h"

#include <QGuiApplication>

std::unique_ptr<QObject> makeReportTests();

int main(int argc, char** argv) {
    // A PDF needs fonts and a paint engine: a GUI application, on the offscreen platform (set by CTest).
    return runTestClasses<QGuiApplication>(argc, argv, {makeReportTests});
}
