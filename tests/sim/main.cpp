// Runs the test classes of the simulated unit one after another; the exit status counts failures.
#include <QCoreApplication>
#include <QTest>
#include <memory>

std::unique_ptr<QObject> makeSimUnitTests();
std::unique_ptr<QObject> makeSimValuesTests();
std::unique_ptr<QObject> makeSimFaultTests();
std::unique_ptr<QObject> makeSimLinkTests();
std::unique_ptr<QObject> makeSimProgramTests();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make :
         {makeSimUnitTests, makeSimValuesTests, makeSimFaultTests, makeSimLinkTests, makeSimProgramTests}) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
