#include "testmain.h"

std::unique_ptr<QObject> makeTransferTests();
std::unique_ptr<QObject> makeFaultRunTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv, {makeTransferTests, makeFaultRunTests});
}
