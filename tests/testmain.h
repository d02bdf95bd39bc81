#pragma once
// One test executable per area runs several test classes one after another; its exit status counts the
// failures of all of them. Test functions named on the command line run in the classes that have them
// (the other classes are left out, instead of failing on a name they do not know); -functions and -datatags
// list every class.
#include <QCoreApplication>
#include <QMetaMethod>
#include <QTest>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using TestFactory = std::unique_ptr<QObject> (*)();

namespace testmain {

// Qt Test's options that take a value: the word after them is no test function.
inline bool takesValue(const char* option) {
    static const char* const kOptions[] = {
        "-o",      "-maxwarnings",  "-eventdelay",   "-keydelay",    "-mousedelay", "-seed",  "-iterations",
        "-median", "-minimumvalue", "-minimumtotal", "-perfcounter", "-platform",   "-repeat"};
    for (const char* o : kOptions)
        if (qstrcmp(option, o) == 0) return true;
    return false;
}

// "function" of "function:datatag".
inline QByteArray functionOf(const char* arg) {
    const QByteArray a(arg);
    const qsizetype colon = a.indexOf(':');
    return colon < 0 ? a : a.left(colon);
}

inline bool hasTestFunction(const QObject& tests, const QByteArray& name) {
    const int i = tests.metaObject()->indexOfMethod(name + "()");
    return i >= 0 && tests.metaObject()->method(i).methodType() == QMetaMethod::Slot;
}

} // namespace testmain

// App is the application class the tests need: QApplication for the window's tests.
template <typename App = QCoreApplication>
int runTestClasses(int argc, char** argv, std::initializer_list<TestFactory> factories) {
    App app(argc, argv);
    std::vector<char*> options{argv[0]}; // everything but the test functions
    QList<int> functions;                // indices into argv
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            options.push_back(argv[i]);
            listing |= qstrcmp(argv[i], "-functions") == 0 || qstrcmp(argv[i], "-datatags") == 0;
            if (testmain::takesValue(argv[i]) && i + 1 < argc) options.push_back(argv[++i]);
        } else {
            functions.append(i);
        }
    }
    int failures = 0;
    QList<bool> found(functions.size(), false);
    for (TestFactory make : factories) {
        const std::unique_ptr<QObject> tests = make();
        std::vector<char*> args = options;
        for (qsizetype f = 0; f < functions.size(); ++f) {
            if (!testmain::hasTestFunction(*tests, testmain::functionOf(argv[functions[f]]))) continue;
            args.push_back(argv[functions[f]]);
            found[f] = true;
        }
        if (!functions.isEmpty() && args.size() == options.size()) continue; // none of them is here
        if (listing) {
            // Qt Test ends the process once it has listed a class: each class lists in a child of its own.
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t child = ::fork();
            if (child == 0) std::_Exit(QTest::qExec(tests.get(), int(args.size()), args.data()));
            int status = 0;
            if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0)
                ++failures;
            continue;
        }
        failures += QTest::qExec(tests.get(), int(args.size()), args.data());
    }
    for (qsizetype f = 0; f < functions.size(); ++f) {
        if (found[f]) continue;
        std::fprintf(stderr, "No test class here has a test function named %s\n",
                     testmain::functionOf(argv[functions[f]]).constData());
        ++failures;
    }
    return failures;
}
