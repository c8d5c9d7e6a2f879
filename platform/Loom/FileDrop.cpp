#include "FileDrop.h"

#include <Keel/Callback.h>

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace Loom {

namespace {

class FileDropFilter final : public QObject {
public:
    FileDropFilter(QWidget* view, std::function<void(const QUrl&)> onFile)
        : QObject(view)
        , _onFile(std::move(onFile))
    {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;

        auto* drop = static_cast<QDropEvent*>(event);
        auto files = drop->mimeData()->urls();
        files.removeIf([](const QUrl& url) { return !url.isLocalFile(); });
        // Never a move, after which the file manager would delete the file.
        drop->setDropAction(Qt::CopyAction);
        drop->setAccepted(!files.isEmpty());
        if (type == QEvent::Drop && !files.isEmpty())
            Keel::notify(_onFile, files.last());
        return true;
    }

private:
    std::function<void(const QUrl&)> _onFile;
};

} // namespace

void acceptFileDrops(QWidget* view, std::function<void(const QUrl&)> onFile)
{
    view->setAcceptDrops(true);
    view->installEventFilter(new FileDropFilter(view, std::move(onFile)));
}

} // namespace Loom
