// Runs the test classes of the programs as built one after another; the exit status counts failures.
#include "testmain.h"

std::unique_ptr<QObject> makeManPageTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv, {makeManPageTests});
}
