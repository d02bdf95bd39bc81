/*
 * Runs seven test classes in list order and returns their total failures as the exit status;
 * factories let it create each one without seeing the class definitions.
 */
#include "testmain.h"

std::unique_ptr<QObject> makeTransferTests();
std::unique_ptr<QObject> makeFaultRunTests();
std::unique_ptr<QObject> makeUnitValueTests();
std::unique_ptr<QObject> makeCompareTests();
std::unique_ptr<QObject> makeWriteChangedTests();
std::unique_ptr<QObject> makeFindTests();
std::unique_ptr<QObject> makeLateReplyTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv,
                          {makeTransferTests, makeFaultRunTests, makeUnitValueTests, makeCompareTests,
                           makeWriteChangedTests, makeFindTests, makeLateReplyTests});
}
