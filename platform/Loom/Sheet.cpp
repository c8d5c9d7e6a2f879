/*
 * Shows a dialog over a window without a nested event loop and hands the result to a callback.
 * begin() blocks either through modality or by disabling the main window's central widget; end()
 * and the destructor both undo the latter.
 */
#include "Sheet.h"

#include <QApplication>
#include <QMainWindow>

namespace Loom {

Sheet::Sheet(WindowClosing windowClosing)
    : _windowClosing(windowClosing)
{
    setWindowTitle(QApplication::applicationDisplayName());
}

Sheet::~Sheet()
{
    unblockContent();
}

void Sheet::begin(QWidget* view, Completion completion)
{
    _completion = std::move(completion);
    setParent(view ? view->window() : nullptr, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A window that a modal one blocks is not told when the user closes it.
    auto* mainWindow = view ? qobject_cast<QMainWindow*>(view->window()) : nullptr;
    if (mainWindow && _windowClosing == WindowClosing::Allowed) {
        setWindowModality(Qt::NonModal);
        _blockedContent = mainWindow->centralWidget();
        _blockedContent->setEnabled(false);
    } else {
        setWindowModality(view ? Qt::WindowModal : Qt::ApplicationModal);
    }
    show();
}

void Sheet::end(int code)
{
    unblockContent();
    hide();
    deleteLater();
    // Taking the completion out first means that a second end(), even from inside it, does not
    // call it again. This object still exists then, for deleteLater() waits for the event loop.
    if (const Completion completion = std::exchange(_completion, nullptr))
        completion(code);
}

void Sheet::unblockContent()
{
    if (const QPointer<QWidget> content = std::exchange(_blockedContent, nullptr))
        content->setEnabled(true);
}

} // namespace Loom
