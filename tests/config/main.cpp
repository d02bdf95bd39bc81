// Runs the test classes of the configuration model one after another; the exit status counts failures.
#include <QCoreApplication>
#include <QTest>
#include <memory>

std::unique_ptr<QObject> makeSchemaTests();
std::unique_ptr<QObject> makeParamMapTests();
std::unique_ptr<QObject> makeFileKeysTests();
std::unique_ptr<QObject> makeDefaultsTests();
std::unique_ptr<QObject> makeValuesTests();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeSchemaTests, makeParamMapTests, makeFileKeysTests, makeDefaultsTests, makeValuesTests}) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
