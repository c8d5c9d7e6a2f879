#pragma once

#include <Loom/Alert.h>
#include <Loom/WindowController.h>

#include <QFileDialog>
#include <QMenu>

#include <functional>

/// Windows, menus, popovers, alerts and file dialogs. What acts on one fails the test when it is not there.
namespace Testing {

/// Shows the window and waits until it is the active one.
void activate(QWidget* window);

/// An active window around a controller or a view. It owns neither: declare it after them.
class TestWindow : public Loom::WindowController {
public:
    explicit TestWindow(Loom::ViewController& controller, QSize size = {900, 600});
    explicit TestWindow(QWidget& view, QSize size = {900, 600});
    ~TestWindow() override;

private:
    QPointer<QWidget> _view;
};

/// Null when there is none.
QMenu* openMenu();
QWidget* openPopover();
Loom::AlertSheet* openAlert();
QFileDialog* openFileDialog();

/// The titles as the user reads them, with "-" for a separator.
QStringList menuTitles(const QMenu* menu = openMenu());
/// Clicks the item of the open menu.
void chooseMenuItem(const QString& title);
/// Presses Escape in the open menu or popover.
void dismissPopup();

void answerAlert(const QString& buttonTitle);

/// In the open file dialog, for opening or saving. It agrees to replace a file.
void chooseFile(const QString& path);
void cancelFileDialog();

/// Call this before what blocks in a modal loop: the work runs inside that loop, with the modal window, and must end
/// it. If it does not, the test fails and the loop is ended for it.
void whenModal(std::function<void(QWidget* window)> work);

} // namespace Testing
