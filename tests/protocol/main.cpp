/*
 * Runs the protocol test classes in one program: their factories go to runTestClasses, whose
 * result becomes the exit code.
 */
#include "testmain.h"

std::unique_ptr<QObject> makeReplyTextTests();
std::unique_ptr<QObject> makeExchangeTests();
std::unique_ptr<QObject> makeDeviceTests();
std::unique_ptr<QObject> makeJobRunnerTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv,
                          {makeReplyTextTests, makeExchangeTests, makeDeviceTests, makeJobRunnerTests});
}
