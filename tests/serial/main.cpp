// Runs the test classes of the serial link one after another; the exit status counts failures.
#include <QCoreApplication>
#include <QTest>
#include <memory>

std::unique_ptr<QObject> makeTerminatorTests();
std::unique_ptr<QObject> makePortListTests();
std::unique_ptr<QObject> makeComPortTests();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeTerminatorTests, makePortListTests, makeComPortTests}) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
