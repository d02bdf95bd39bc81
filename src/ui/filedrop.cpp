/*
 * Turns drops on a window into calls of a callback, through an event filter that the window owns
 * as its child. Drag events and the drop itself ask the same helper for a path, so a drag is
 * accepted only while it carries a local file. Other events pass through.
 */
#include "ui/filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace zn::ui {
namespace {

// Gives the first local file among the URLs, skipping remote ones and ignoring later files; an
// empty string means there is none.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

class FileDrop : public QObject {
  public:
    FileDrop(QWidget* window, std::function<void(const QString&)> open)
        : QObject(window), m_open(std::move(open)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (droppedFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // The path is copied into the queued call. With this as its context, the call is
            // dropped if the window is destroyed first.
            const QString path = droppedFile(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // Opened once the drop has ended: the file manager that dragged it is not kept waiting on a box.
            QMetaObject::invokeMethod(
                this, [this, path] { m_open(path); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
        }
    }

  private:
    std::function<void(const QString&)> m_open;
};

} // namespace

void acceptFileDrops(QWidget* window, std::function<void(const QString& path)> open) {
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDrop(window, std::move(open)));
}

} // namespace zn::ui
