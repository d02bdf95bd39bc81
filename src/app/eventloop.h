#pragma once
// The programs run Qt's own event dispatcher rather than the GLib one: a reply from the unit wakes the
// program several times, and each wake-up is cheaper without GLib's prepare, check and dispatch rounds.
// Call before the application object is created.
#include <QByteArray>
#include <QtGlobal>

namespace zn {

inline void usePlainEventLoop() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

} // namespace zn
