#pragma once
// Helpers that the test classes of several areas share: the configuration "Yeni" gives, whole files read
// and written, and groff's check of a manual page. What only one area needs stays in that area's own
// headers (tests/configfile/fixtures.h, tests/transfer/transferfixture.h, ...).
#include "config/defaults.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace testhelpers {

// The factory device password: what "Yeni" puts into cxcihazsifre when the program settings name none.
inline const QString kPassword = QStringLiteral("5830926");

// What "Yeni" gives.
inline zn::Configuration yeni() {
    zn::Configuration c;
    zn::Yeni(c, kPassword);
    return c;
}

// The file's bytes; nothing when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with bytes; a file that cannot be written whole fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
             qPrintable(QStringLiteral("cannot write %1").arg(path)));
}

// groff formats the manual page without a warning. Without groff the test is skipped; the skip ends only
// this function, so call it last.
inline void manPagePassesGroff(const QByteArray& page) {
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty()) QSKIP("groff is not installed");
    QProcess groff;
    groff.start(QStringLiteral("groff"), {"-man", "-Tutf8", "-k", "-ww", "-z"});
    groff.write(page);
    groff.closeWriteChannel();
    QVERIFY(groff.waitForFinished(30000));
    QCOMPARE(groff.readAllStandardError(), QByteArray());
    QCOMPARE(groff.exitCode(), 0);
}

} // namespace testhelpers
