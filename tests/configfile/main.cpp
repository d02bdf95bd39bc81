// Runs the test classes of the file layer one after another; the exit status counts failures.
#include <QCoreApplication>
#include <QTest>
#include <memory>

std::unique_ptr<QObject> makeIniFileTests();
std::unique_ptr<QObject> makeProfileTests();
std::unique_ptr<QObject> makeConfigFileTests();
std::unique_ptr<QObject> makeFileValuesTests();
std::unique_ptr<QObject> makeSaveFailureTests();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeIniFileTests, makeProfileTests, makeConfigFileTests, makeFileValuesTests, makeSaveFailureTests}) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
