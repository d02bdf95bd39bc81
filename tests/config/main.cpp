// Runs the test classes of the configuration model one after another; the exit status counts failures.
#include "testmain.h"

std::unique_ptr<QObject> makeSchemaTests();
std::unique_ptr<QObject> makeParamMapTests();
std::unique_ptr<QObject> makeFileKeysTests();
std::unique_ptr<QObject> makeDefaultsTests();
std::unique_ptr<QObject> makeValuesTests();

int main(int argc, char** argv) {
    return runTestClasses(
        argc, argv,
        {makeSchemaTests, makeParamMapTests, makeFileKeysTests, makeDefaultsTests, makeValuesTests});
}
