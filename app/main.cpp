/*
 * Starts the program: reads the arguments, opens the project store, and shows either the named
 * project or the picker. The application's name and version are set first, because the data paths
 * and the output of --version are made from them. When the store cannot be opened, main() returns
 * a failure after the alert.
 */
#include "CommandLine.h"
#include "Host.h"

#include <Keel/ExceptionError.h>
#include <Logbook/Logger.h>
#include <Loom/Alert.h>
#include <Loom/Look.h>
#include <OrvAssets/Icons.h>

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>

namespace {

/// Null after the user has been told why. The file is left as it is.
std::shared_ptr<Cabinet::Store> openProjectStore()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Projects.sqlite";
    try {
        return Cabinet::Store::open(path);
    } catch (const Keel::ExceptionError& error) {
        const QString title = "Your projects could not be opened";
        Logbook::logbook().write(title + ": " + path);
        Loom::Alert::critical(title, error.message() + "\n\nMend or move " + path + " and start Orvel again.")
            .addButton("Quit")
            .beginSheetModal(nullptr, [](int) { QApplication::exit(); });
        // The loop in main() has not started yet, so the alert gets one here, which its button
        // ends through exit().
        QApplication::exec();
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication::setApplicationName("orvel");
    QApplication::setApplicationVersion(ORVEL_VERSION);
    // Comes before QApplication, which needs a display, so that --help also works without one.
    const auto locations = App::readCommandLine(argc, argv);

    const QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Orvel");
    QApplication::setDesktopFileName("org.orvel.Orvel");
    Loom::installLook();
    QApplication::setWindowIcon(OrvAssets::applicationIcon());

    const auto store = openProjectStore();
    if (!store)
        return EXIT_FAILURE;

    // Declared after the application and the store, so that it is destroyed before them.
    App::Host host(store, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/preferences.json");
    if (locations)
        host.openProject(*locations);
    else
        host.openWindow();
    return QApplication::exec();
}
