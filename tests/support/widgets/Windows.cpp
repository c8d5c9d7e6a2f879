/*
 * Opens windows for tests, finds the menus, popovers, alerts and file dialogs on screen, and
 * answers them. The open...() functions ask QApplication for what is showing now, so no state has
 * to be kept in step with it. Answering a dialog ends in returnTo(), which makes the right window
 * active again. For a call that blocks in a modal loop, whenModal() arranges the work beforehand
 * and checks that the loop ends.
 */
#include "Windows.h"

#include "Finding.h"
#include "Input.h"

#include <Loom/Layout.h>
#include <Loom/TextField.h>
#include <support/base/Environment.h>

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace Testing {
namespace {

template <typename Window>
Window* visibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

/// Does a window manager's work after a dialog has gone.
void returnTo(const QPointer<QWidget>& window)
{
    // Lets the closed dialog finish its work, which may also destroy the window; the guarded
    // pointer shows that.
    turnEventLoop();
    // A modal window that is still open comes before the parent, whose input it blocks.
    if (window && window->isVisible() && !QApplication::activePopupWidget())
        activate(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window.data());
}

// Raised by each whenModal() call, so that a pending check can tell whether the test has since
// prepared another modal window.
int modalWorkCount = 0;

/// By the next turn a loop that was ended has returned, though the test may have gone on to run another.
void expectModalLoopToEnd(QWidget* window)
{
    if (!window)
        return;
    // With the window as its context, the check is dropped when the window is destroyed. If it was
    // set up at loop level 1 and the loop has returned, the level is 0 and nothing fails. If
    // whenModal() has been called again, the counts differ, and the same window may rightly be
    // visible.
    QTimer::singleShot(0, window, [window, count = modalWorkCount, level = QThread::currentThread()->loopLevel()] {
        if (count == modalWorkCount && window->isVisible() && QThread::currentThread()->loopLevel() >= level) {
            ADD_FAILURE() << "The modal loop was not ended";
            // Hiding a dialog makes its exec() return, so the blocked test can go on.
            window->hide();
        }
    });
}

} // namespace

void activate(QWidget* window)
{
    if (window->isVisible() && QApplication::activeWindow() == window)
        return;
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "The window does not become active; is a sheet open?";
    // The offscreen platform announces nothing for a window that was hidden and shown again while it was active.
    QApplication::setActiveWindow(window);
    turnEventLoop();
}

TestWindow::TestWindow(Loom::ViewController& controller, QSize size)
{
    setContentViewController(&controller);
    window()->resize(size);
    activate(window());
}

TestWindow::TestWindow(QWidget& view, QSize size)
    : _view(&view)
{
    // The layout makes the view a child of the window, which the destructor has to undo.
    window()->centralWidget()->layout()->addWidget(&view);
    window()->resize(size);
    activate(window());
}

TestWindow::~TestWindow()
{
    Loom::cancelEditing(window());
    // Qt deletes children with their parent, so the caller's view is taken out before the base
    // class lets the window go. The pointer is null for a controller's window, or when the view
    // has gone already.
    if (_view)
        _view->setParent(nullptr);
}

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QWidget* openPopover()
{
    // Any popup that is not a QMenu counts as a popover.
    return openMenu() ? nullptr : QApplication::activePopupWidget();
}

Loom::AlertSheet* openAlert()
{
    return visibleWindow<Loom::AlertSheet>();
}

QFileDialog* openFileDialog()
{
    return visibleWindow<QFileDialog>();
}

QStringList menuTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->isVisible())
            titles << (action->isSeparator() ? "-" : withoutMnemonics(action->text()));
    }
    return titles;
}

void chooseMenuItem(const QString& title)
{
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu) << "No menu is open";
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && withoutMnemonics(action->text()) == title) {
            // A menu ignores a click on an item that the pointer has not moved to.
            menu->setActiveAction(action);
            // Returns at once, since the click may destroy the menu and its actions.
            return clickAt(menu, menu->actionGeometry(action).center());
        }
    }
    ADD_FAILURE() << "The menu has no item " << title.toStdString() << ": "
                  << menuTitles(menu).join(", ").toStdString();
    // Closes the menu after its titles have been read for the message, so that it does not catch
    // the test's later input.
    dismissPopup();
}

void dismissPopup()
{
    ASSERT_TRUE(QApplication::activePopupWidget()) << "No menu or popover is open";
    press(Qt::Key_Escape);
}

void answerAlert(const QString& buttonTitle)
{
    Loom::AlertSheet* alert = openAlert();
    ASSERT_TRUE(alert) << "No alert is open";
    // Taken before the click, which may destroy the alert.
    const QPointer<QWidget> parent = alert->parentWidget();
    clickButton(alert, buttonTitle);
    returnTo(parent);
}

void chooseFile(const QString& path)
{
    QFileDialog* dialog = openFileDialog();
    ASSERT_TRUE(dialog) << "No file dialog is open";
    const QPointer<QWidget> parent = dialog->parentWidget();
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // This line edit belongs to Qt's own file dialog, so native dialogs have to be switched off,
    // as the main() of the widget tests does.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // The dialog's own accept() would refuse a missing file with a blocking message.
    dialog->QDialog::accept();
    returnTo(parent);
}

void cancelFileDialog()
{
    QFileDialog* dialog = openFileDialog();
    ASSERT_TRUE(dialog) << "No file dialog is open";
    const QPointer<QWidget> parent = dialog->parentWidget();
    dialog->reject();
    returnTo(parent);
}

void whenModal(std::function<void(QWidget*)> work)
{
    auto* timer = new QTimer(qApp);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // A timer of 0 ms fires on each turn of whatever event loop is running, the modal one
    // included, and keeps on until a modal window is there.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, test, work = std::move(work)] {
        // Work for a window that never came must not run in the next test.
        const bool isSameTest = test == testing::UnitTest::GetInstance()->current_test_info();
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (isSameTest && !window)
            return;
        // Stopped before the work, which turns the event loop and would otherwise be started again
        // from within itself.
        timer->stop();
        if (isSameTest) {
            activate(window);
            work(window);
            expectModalLoopToEnd(window);
        }
        // Deleted later because this code still runs inside the timer's own signal.
        timer->deleteLater();
    });
    ++modalWorkCount;
    timer->start(0);
}

} // namespace Testing
