#pragma once

#include "ViewController.h"

#include <QMainWindow>

class QEventLoop;

namespace Loom {

class ContainerView;

/// The owner of one window, which it makes on first use; a subclass that wants it at once calls window() in its
/// constructor. In the window, Return and Escape press the Button with the role Default and Cancel.
class WindowController : public QObject {
    Q_OBJECT

public:
    WindowController();
    ~WindowController() override;

    /// The first call makes the window and runs didCreateWindow().
    QMainWindow* window();

    /// Not owned.
    void setContentViewController(ViewController* controller);
    ViewController* contentViewController() const;

    /// Shows the window and brings it to the front.
    virtual void showWindow();
    void close();
    /// In the middle of its screen.
    void centerWindow();

    /// Shows the window, blocks all others, and returns the code given to stopModal(): 0 when the window is closed
    /// instead. It leaves the window open.
    int runModal();
    void stopModal(int code = 0);
    bool isRunningModal() const { return _modalLoop != nullptr; }

Q_SIGNALS:
    /// After windowWillClose(). An owner that drops the controller here uses destroyLater().
    void closed();

protected:
    virtual void didCreateWindow(QMainWindow* window);
    /// Asked after a pending edit has been ended.
    virtual bool windowShouldClose() { return true; }
    virtual void windowWillClose() {}

private:
    class Window;

    std::unique_ptr<QMainWindow> _window;
    ContainerView* _content = nullptr; // Owned by the window.
    QEventLoop* _modalLoop = nullptr;  // Lives in runModal().
};

} // namespace Loom
