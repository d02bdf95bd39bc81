// Runs the test classes of the programs as built and installed one after another; the exit status counts
// failures.
#include "testmain.h"

std::unique_ptr<QObject> makeManPageTests();
std::unique_ptr<QObject> makeInstallTests();
std::unique_ptr<QObject> makePortHintTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv, {makeManPageTests, makeInstallTests, makePortHintTests});
}
