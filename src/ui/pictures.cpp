/*
 * Hands out icons from the embedded picture resource, registering it on first use and keeping each
 * numbered icon for later calls, and picks a font family that is installed.
 */
#include "ui/pictures.h"

#include "config/schema.h"

#include <QFontDatabase>

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in a global function that
// ensureResources() calls.
static void initPictureResources() {
#ifdef ZN580_HAVE_PICTURES
    Q_INIT_RESOURCE(pictures);
#endif
}

namespace zn::ui {
namespace {
// The resource of a static library is registered once, before the first picture is asked for.
void ensureResources() {
    static const bool done = [] {
        initPictureResources();
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

QIcon picture(int index) {
    if (index < 0 || index >= pic::Count) return {};
    ensureResources();
    static QIcon cache[pic::Count];
    QIcon& icon = cache[index];
    if (icon.isNull()) icon = QIcon(QStringLiteral(":/pictures/%1").arg(index));
    return icon;
}

QIcon programIcon() {
    ensureResources();
    return QIcon(QStringLiteral(":/pictures/zn580"));
}

QString installedFamily(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : families)
        if (installed.contains(f, Qt::CaseInsensitive)) return f;
    return families.isEmpty() ? QString() : families.last();
}

} // namespace zn::ui
