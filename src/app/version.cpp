/*
 * Gives the build's version text and shortens it for display.
 */
#include "app/version.h"

#include <QStringList>

#ifndef ZN580_VERSION
#define ZN580_VERSION ""
#endif

namespace zn {

QString programVersion() {
    return QStringLiteral(ZN580_VERSION);
}

QString FileVersionStr(const QString& version) {
    const QStringList parts = version.split(u'.');
    if (parts.size() < 3) return QStringLiteral("?.?.?");
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok || numbers[i] < 0 || numbers[i] > 0xFFFF) return QStringLiteral("?.?.?");
    }
    return QStringLiteral("%1.%2.%3").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]);
}

} // namespace zn
