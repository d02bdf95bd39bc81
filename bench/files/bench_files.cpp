// Saving and opening a full configuration file: the tool's way (load the file once, apply all 1,300 keys
// in memory, write it once) beside the one-key-at-a-time private-profile way, where every key loads the
// whole file from disk, applies that key and, when saving, writes the whole file back. Prints figures.
#include "common/timing.h"
#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zn;

namespace {

const QString kPassword = QStringLiteral("5830926");

struct Key {
    QString section, key, value, def;
};

// Every key of the file with the value the tool writes for it and the reader's default.
QList<Key> allKeys(const Configuration& c) {
    const QChar sep = regionalDecimalSeparator();
    auto text = [&](const QVariant& v, FileForm form) {
        if (form == FileForm::Real) return formatReal(v.toDouble(), sep);
        if (form == FileForm::Whole || form == FileForm::Lookup) return QString::number(v.toInt());
        return v.toString();
    };
    QList<Key> keys;
    for (const ScalarSection& s : scalarSections())
        for (const ScalarKey& k : s.keys)
            keys.append({s.name, k.key, text(c.value(k.setting), k.form), defaultText(k.def, 0, kPassword)});
    for (const TableSection& s : tableSections())
        for (int row = 0; row < c.rowCount(s.table); ++row) {
            const int id = c.rowId(s.table, row);
            for (const TableKey& k : s.keys)
                keys.append({s.name, k.word + QString::number(id),
                             text(c.cell(s.table, row, k.field), k.form), defaultText(k.def, id, kPassword)});
        }
    return keys;
}

// A configuration with every text filled, so the file has the size of one in real use.
Configuration sample() {
    Configuration c;
    Yeni(c, kPassword);
    for (int n = 0; n < 10; ++n)
        c.setText(Setting(int(Setting::cxtel1) + n), QStringLiteral("+9053212345%1").arg(n));
    for (Setting s : {Setting::cxemail1, Setting::cxemail2, Setting::cxemail3})
        c.setText(s, QStringLiteral("alarm@example.com,").repeated(20));
    for (int r = 0; r < 20; ++r)
        c.setCell(Table::tmalarm, r, tmalarm::bdeger, 1234.5678 + r);
    return c;
}

void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) fail(QStringLiteral("no temporary folder"));
    const QString path = dir.filePath(QStringLiteral("bench.ini"));
    const Configuration config = sample();
    const QList<Key> keys = allKeys(config);
    const int oursRuns = 31, perKeyRuns = 3;

    if (QString err = saveConfigurationFile(path, config).error(); !err.isEmpty()) fail(err);
    const double oursSave = bench::medianMs(oursRuns, [&] {
        if (QString err = saveConfigurationFile(path, config).error(); !err.isEmpty()) fail(err);
    });
    const double oursOpen = bench::medianMs(oursRuns, [&] {
        Configuration c;
        Yeni(c, kPassword);
        if (QString err = openConfigurationFile(path, c, kPassword).error(); !err.isEmpty()) fail(err);
    });
    const double perKeySave = bench::medianMs(perKeyRuns, [&] {
        for (const Key& k : keys)
            if (const Result<> written = WriteINI(k.section, k.key, k.value, path); !written)
                fail(written.error());
    });
    const double perKeyOpen = bench::medianMs(perKeyRuns, [&] {
        for (const Key& k : keys)
            ReadINI(k.section, k.key, k.def, path);
    });

    std::printf("configuration file: %lld keys, %lld bytes\n", qlonglong(keys.size()),
                qlonglong(QFileInfo(path).size()));
    std::printf("save, whole file at once:   %10.2f ms  (median of %d)\n", oursSave, oursRuns);
    std::printf("save, key by key:           %10.2f ms  (median of %d)\n", perKeySave, perKeyRuns);
    std::printf("save ratio key by key / at once: %.1f\n", perKeySave / oursSave);
    std::printf("open, whole file at once:   %10.2f ms  (median of %d)\n", oursOpen, oursRuns);
    std::printf("open, key by key:           %10.2f ms  (median of %d)\n", perKeyOpen, perKeyRuns);
    std::printf("open ratio key by key / at once: %.1f\n", perKeyOpen / oursOpen);
    return 0;
}
