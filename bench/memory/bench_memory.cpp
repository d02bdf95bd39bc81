// Peak memory of zn580ctl check and open on files of every awkward shape up to the size cap, measured by
// /usr/bin/time -v ("Maximum resident set size") around the real program. Prints one row a file: its size,
// and the peak of each command. The goal is at most 100 MB for any file the cap lets in.
//
//     build/bench/memory/bench_memory [ZN580CTL]     # another zn580ctl to measure instead of this build's
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

struct Shape {
    const char* name;
    std::function<QByteArray()> make;
};

// Lines made by line(i) for i = 0, 1, ... until the next would pass the cap.
QByteArray upToTheCap(const QByteArray& head, const std::function<QByteArray(int)>& line) {
    QByteArray out = head;
    for (int i = 0;; ++i) {
        const QByteArray next = line(i);
        if (out.size() + next.size() > zn::kMaxIniFileSize) break;
        out += next;
    }
    return out;
}

QByteArray fullConfiguration() {
    zn::Configuration c;
    zn::Yeni(c, QStringLiteral("5830926"));
    zn::IniFile ini;
    if (!zn::writeConfiguration(c, ini, u'.')) qFatal("cannot write the configuration");
    return ini.toBytes();
}

const Shape kShapes[] = {
    {"a full configuration (1,300 keys)", fullConfiguration},
    {"200,000 sections of one key each",
     [] {
         QByteArray out;
         for (int i = 0; i < 200000; ++i)
             out += "[s" + QByteArray::number(i) + "]\r\nk=1\r\n";
         return out;
     }},
    {"blank lines up to the cap", [] { return QByteArray(zn::kMaxIniFileSize, '\n'); }},
    {"CR LF blank lines up to the cap",
     [] { return upToTheCap({}, [](int) { return QByteArray("\r\n"); }); }},
    {"sections of one letter up to the cap",
     [] { return upToTheCap({}, [](int i) { return "[" + QByteArray::number(i, 36) + "]\n"; }); }},
    {"keys of one section up to the cap",
     [] { return upToTheCap("[cihaz]\r\n", [](int i) { return "k" + QByteArray::number(i, 36) + "=\n"; }); }},
    {"one section name over and over",
     [] { return upToTheCap({}, [](int) { return QByteArray("[cihaz]\nisim=x\n"); }); }},
    {"one value line of the whole cap",
     [] { return "[cihaz]\r\nisim=" + QByteArray(zn::kMaxIniFileSize - 20, 'x'); }},
    {"UTF-16 LE keys of one section up to the cap",
     [] {
         const QByteArray utf8 = upToTheCap("[cihaz]\r\n", [](int i) {
                                     return "k" + QByteArray::number(i, 36) + "=\n";
                                 }).left(zn::kMaxIniFileSize / 2 - 2);
         const QString text = QString::fromUtf8(utf8);
         return QByteArray("\xFF\xFE") +
                QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
     }},
};

QString g_ctl = QStringLiteral(ZN580_CTL);

// The peak resident memory in MB of one run of zn580ctl, or -1.
double peakMb(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/time"), QStringList{"-v", g_ctl} + args);
    if (!p.waitForFinished(600000)) return -1;
    static const QRegularExpression re(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!QFile::exists(QStringLiteral("/usr/bin/time"))) {
        std::fprintf(stderr, "bench_memory needs /usr/bin/time (Debian package time)\n");
        return 1;
    }
    // Another zn580ctl (an older build) may be named, to compare.
    if (argc > 1) g_ctl = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.ini"));
    std::printf("%-46s %10s %12s %12s\n", "file", "size", "check peak", "open peak");
    for (const Shape& shape : kShapes) {
        const QByteArray bytes = shape.make();
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        f.close();
        const double check = peakMb({QStringLiteral("check"), file});
        const double open = peakMb({QStringLiteral("open"), file}); // writes the defaults into it
        std::printf("%-46s %7.2f MB %9.1f MB %9.1f MB\n", shape.name, double(bytes.size()) / 1e6, check,
                    open);
        std::fflush(stdout);
    }
    return 0;
}
