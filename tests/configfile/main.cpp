// Runs the test classes of the file layer one after another; the exit status counts failures.
#include "testmain.h"

std::unique_ptr<QObject> makeIniFileTests();
std::unique_ptr<QObject> makeProfileTests();
std::unique_ptr<QObject> makeConfigFileTests();
std::unique_ptr<QObject> makeFileValuesTests();
std::unique_ptr<QObject> makeSaveFailureTests();
std::unique_ptr<QObject> makeFileKindsTests();
std::unique_ptr<QObject> makeFileEncodingsTests();
std::unique_ptr<QObject> makeSiteTemplateTests();
std::unique_ptr<QObject> makeIncompleteMarkTests();

int main(int argc, char** argv) {
    return runTestClasses(argc, argv,
                          {makeIniFileTests, makeProfileTests, makeConfigFileTests, makeFileValuesTests,
                           makeSaveFailureTests, makeFileKindsTests, makeFileEncodingsTests,
                           makeSiteTemplateTests, makeIncompleteMarkTests});
}
