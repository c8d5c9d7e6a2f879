/*
 * Fills a window's menu bar with commands for the whole program and for that window. The actions
 * reach the host, its app and the controller through captured references, so these must live as
 * long as the menus do. The About sheet is made anew each time it is asked for.
 */
#include "MainMenu.h"

#include "Host.h"

#include <Loom/ImageView.h>
#include <Loom/Label.h>
#include <Loom/MenuItem.h>
#include <OrvAssets/Icons.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace App {

namespace Colors = Loom::Colors;
namespace Fonts = Loom::Fonts;
using Loom::addItem;
using Loom::aligned;
using Loom::Button;
using Loom::Column;
using Loom::ImageView;
using Loom::Label;
using Loom::layoutMargin;
using Loom::MenuItem;
using Loom::Sheet;
using Loom::space;
using Loom::systemSpacing;
using Loom::TextStyle;

namespace {

class AboutSheet final : public Sheet {
public:
    AboutSheet()
    {
        setWindowTitle("About Orvel");
        auto* version = new Label("Version " + QApplication::applicationVersion());
        version->setTextColor(Colors::secondaryLabel());
        auto* okButton = new Button("OK", [this] { reject(); });
        okButton->setRole(Button::Role::Default);

        const auto centered = [](QWidget* view) { return aligned(view, Qt::AlignHCenter); };
        // The layout dictates the size of the sheet, so it fits its content and the user cannot
        // resize it.
        Column{centered(new ImageView(OrvAssets::applicationIcon(), 64)),
               centered(new Label("Orvel", Fonts::boldTextStyle(TextStyle::Title2))),
               centered(version),
               centered(new Label("Browse and edit Core Data stores.")),
               space(systemSpacing),
               centered(okButton)}
            .margins({2 * layoutMargin, layoutMargin, 2 * layoutMargin, layoutMargin})
            .attachTo(this)
            ->setSizeConstraint(QLayout::SetFixedSize);
    }

    // The OK button comes through here, so it and any other caller of reject() end the sheet with
    // the same result, 0.
    void reject() override { end(0); }
};

void addCommand(QMenu& menu, const QString& title, QKeyCombination keys, MenuItem::Action action)
{
    MenuItem* item = addItem(menu, title, std::move(action));
    item->setShortcut(keys);
    // Holding the keys down would otherwise repeat the command, and could open window after
    // window.
    item->setAutoRepeat(false);
}

} // namespace

void installMainMenu(Host& host, Rodoriz::RodorizWC& controller)
{
    // The names that the actions use are references, so [&] reaches objects that outlive this
    // function. A local value used in an action would have to be captured by copy.
    Rodoriz::RodorizApp& app = host.app();
    QMenuBar& menuBar = *controller.window()->menuBar();

    QMenu& file = *menuBar.addMenu("&File");
    addCommand(file, "New Window", Qt::CTRL | Qt::Key_N, [&] { host.openWindow(); });
    file.addSeparator();
    addCommand(file, "Save", Qt::CTRL | Qt::Key_S, [&] { app.saveContext(controller); });
    addCommand(file, "Close", Qt::CTRL | Qt::Key_W, [&] { controller.close(); });
    file.addSeparator();
    addCommand(file, "Preferences…", Qt::CTRL | Qt::Key_Comma, [&] { app.openPreferences(); });
    file.addSeparator();
    // Closes the windows instead of leaving the event loop directly. By Qt's default the loop in
    // main() ends with the last window.
    addCommand(file, "Quit", Qt::CTRL | Qt::Key_Q, [&] { app.closeAllWindows(); });

    QMenu& help = *menuBar.addMenu("&Help");
    addItem(help, "About Orvel", [&] { (new AboutSheet)->begin(controller.window()); });

    // Comes last, when the bar has both menus and Help can be passed on.
    app.configureMainMenuIfNeeded(menuBar, help);
}

} // namespace App
