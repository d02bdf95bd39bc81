#include "testmain.h"

std::unique_ptr<QObject> makeReplyTextTests();
std::unique_ptr<QObject> makeExchangeTests();
std::unique_ptr<QObject> makeDeviceTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv, {makeReplyTextTests, makeExchangeTests, makeDeviceTests});
}
