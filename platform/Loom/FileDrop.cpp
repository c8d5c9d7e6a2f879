/*
 * Filters the drag events of one view and reports a dropped local file by signal.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace Loom {

FileDrop::FileDrop(QWidget* view)
    : QObject(view)
{
    view->setAcceptDrops(true);
    view->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject*, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;

    // Drag enter and move events derive from QDropEvent, so one cast serves all three.
    auto* drop = static_cast<QDropEvent*>(event);
    auto files = drop->mimeData()->urls();
    files.removeIf([](const QUrl& url) { return !url.isLocalFile(); });
    // Never a move, after which the file manager would delete the file.
    drop->setDropAction(Qt::CopyAction);
    drop->setAccepted(!files.isEmpty());
    if (type == QEvent::Drop && !files.isEmpty())
        Q_EMIT fileDropped(files.last());
    // Keeps these events from the view, whose own handlers could change the answer just given.
    return true;
}

FileDrop* acceptFileDrops(QWidget* view)
{
    return new FileDrop(view);
}

} // namespace Loom
