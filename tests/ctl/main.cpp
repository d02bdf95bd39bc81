/*
 * Runs both test classes through the factories that build them.
 */
#include "testmain.h"

std::unique_ptr<QObject> makeCtlTests();
std::unique_ptr<QObject> makeCtlRunTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv, {makeCtlTests, makeCtlRunTests});
}
