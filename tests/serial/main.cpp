// Runs the test classes of the serial link one after another; the exit status counts failures.
#include "testmain.h"

std::unique_ptr<QObject> makeTerminatorTests();
std::unique_ptr<QObject> makePortListTests();
std::unique_ptr<QObject> makeComPortOpenTests();
std::unique_ptr<QObject> makeComPortDataTests();
std::unique_ptr<QObject> makePortWatcherTests();
std::unique_ptr<QObject> makeTelnetTests();
std::unique_ptr<QObject> makeNetPortTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv,
                          {makeTerminatorTests, makePortListTests, makeComPortOpenTests, makeComPortDataTests,
                           makePortWatcherTests, makeTelnetTests, makeNetPortTests});
}
