#pragma once
// One test executable per area runs several test classes one after another; its exit status counts the
// failures of all of them.
#include <QCoreApplication>
#include <QTest>
#include <initializer_list>
#include <memory>

using TestFactory = std::unique_ptr<QObject> (*)();

inline int runTestClasses(int argc, char** argv, std::initializer_list<TestFactory> factories) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (TestFactory make : factories) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
