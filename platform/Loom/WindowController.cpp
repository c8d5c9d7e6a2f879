/*
 * Makes a main window on first request and runs it, modally if asked. runModal() spins a nested
 * event loop and keeps its address in _modalLoop; stopModal() clears that pointer and ends the
 * loop. Closing the window ends a pending edit, asks the controller, and then stops the modal run
 * before closed() goes out.
 */
#include "WindowController.h"

#include "Button.h"
#include "ContainerView.h"
#include "TextField.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace Loom {

class WindowController::Window final : public QMainWindow {
public:
    explicit Window(WindowController& controller)
        : _controller(controller)
    {}

    /// QMainWindow would offer to hide the tool bar.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        endEditing(this);
        event->setAccepted(_controller.windowShouldClose());
        if (!event->isAccepted())
            return;
        _controller.windowWillClose();
        // Without effect if windowWillClose() has already called stopModal() with a code, which
        // then stands.
        _controller.stopModal();
        Q_EMIT _controller.closed();
    }

    void hideEvent(QHideEvent* event) override
    {
        // Minimizing sends a spontaneous hide event, which must not end the modal run.
        if (!event->spontaneous())
            _controller.stopModal();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!pressButtonForKey(*this, *event))
            QMainWindow::keyPressEvent(event);
    }

private:
    WindowController& _controller;
};

WindowController::WindowController() = default;

WindowController::~WindowController()
{
    stopModal();
    cancelEditing(_window.get());
}

QMainWindow* WindowController::window()
{
    if (!_window) {
        _window = std::make_unique<Window>(*this);
        _content = new ContainerView;
        _window->setCentralWidget(_content);
        didCreateWindow(_window.get());
    }
    return _window.get();
}

void WindowController::setContentViewController(ViewController* controller)
{
    // Creates _content, which the next line needs.
    window();
    _content->showChild(controller);
}

ViewController* WindowController::contentViewController() const
{
    return _content ? _content->child() : nullptr;
}

void WindowController::showWindow()
{
    // Clears the minimized state alone, so a maximized window stays maximized.
    window()->setWindowState(window()->windowState() & ~Qt::WindowMinimized);
    window()->show();
    window()->raise();
    window()->activateWindow();
}

void WindowController::close()
{
    if (_window)
        _window->close();
}

void WindowController::centerWindow()
{
    // A window of 720 by 520 on a free area of 1920 by 1080 at the origin moves to (959 - 359, 539
    // - 259) = (600, 280).
    window()->move(window()->screen()->availableGeometry().center() - window()->rect().center());
}

int WindowController::runModal()
{
    QMainWindow* window = this->window();
    // Qt applies a new modality only when the window is next shown.
    window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    if (const QWidget* owner = QApplication::activeWindow(); owner && owner != window) {
        // Forces the native window into being; windowHandle() could be null before.
        window->winId();
        window->windowHandle()->setTransientParent(owner->windowHandle());
    }
    showWindow();

    QEventLoop loop;
    _modalLoop = &loop;
    // The controller may be deleted while the loop runs; its destructor ends the loop, and no
    // member may be touched afterwards.
    const QPointer<WindowController> self = this;
    const int code = loop.exec(QEventLoop::DialogExec);
    // The modality stays: Qt unblocks the other windows only when one is hidden while it is still modal.
    if (self)
        _modalLoop = nullptr;
    return code;
}

void WindowController::stopModal(int code)
{
    if (QEventLoop* loop = std::exchange(_modalLoop, nullptr))
        loop->exit(code);
}

void WindowController::didCreateWindow(QMainWindow* window)
{
    window->setWindowTitle(QApplication::applicationDisplayName());
    window->resize(720, 520);
}

} // namespace Loom
