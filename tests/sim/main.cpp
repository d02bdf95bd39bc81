// Runs the test classes of the simulated unit one after another; the exit status counts failures.
#include "testmain.h"

std::unique_ptr<QObject> makeSimUnitTests();
std::unique_ptr<QObject> makeSimValuesTests();
std::unique_ptr<QObject> makeSimFaultTests();
std::unique_ptr<QObject> makeSimLinkTests();
std::unique_ptr<QObject> makeSimProgramTests();

int main(int argc, char** argv) {
    return runTestClasses(
        argc, argv,
        {makeSimUnitTests, makeSimValuesTests, makeSimFaultTests, makeSimLinkTests, makeSimProgramTests});
}
