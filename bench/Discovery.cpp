/*
 * Measures how long the setup view takes to find a model among many files, against a bare walk of
 * the same folders. createModelLocation() has to run first, in a folder that already holds
 * Items.mom. Both measurements throw when they find too little, so a failed search is not mistaken
 * for a fast one.
 */
#include "Discovery.h"

#include "ItemStore.h"
#include "Timing.h"

#include <Cabinet/Store.h>
#include <Loom/WindowController.h>
#include <Rodoriz/DefaultOrvSetupVC.h>

#include <QDirIterator>

namespace Bench {

namespace {

constexpr int filesPerFolder = 164;

QString locationIn(const QString& folder)
{
    return QDir(folder).filePath("Sources");
}

// Builds the view and the window from nothing and drops them at the end, so a timed call includes
// that work as well as the search.
void showSetup(const Cabinet::SBProject& project)
{
    Rodoriz::DefaultOrvSetupVC setup(project);
    Loom::WindowController window;
    window.setContentViewController(&setup);
    window.showWindow();
    finishPainting(setup.view());
    if (!setup.vc().configuration() || setup.vc().configuration()->modelItems.empty())
        throw Keel::ExceptionError("The benchmark failed to find the models.");
}

} // namespace

void createModelLocation(const QString& folder, int numberOfFolders)
{
    const QDir location(locationIn(folder));
    for (int index = 0; index < numberOfFolders; ++index) {
        const QString name = QString("folder%1").arg(index);
        // This also makes the Sources folder when it is missing.
        location.mkpath(name);
        for (int file = 0; file < filesPerFolder; ++file)
            writeFile(location.filePath(QString("%1/file%2.txt").arg(name).arg(file)), {});
    }
    // The model goes into the middle folder: of 10, into folder5.
    QFile::copy(QDir(folder).filePath("Items.mom"),
                location.filePath(QString("folder%1/Items.mom").arg(numberOfFolders / 2)));
}

double measureDiscovery(const QString& folder)
{
    const auto store = Cabinet::Store::open(QDir(folder).filePath("Projects.sqlite"));
    Cabinet::SBProject project = store->makeProject();
    project.setModelUrl(QUrl::fromLocalFile(locationIn(folder)));
    store->save();
    // Not timed, so that work done once, such as filling the file system's cache, stays out of the
    // result.
    showSetup(project);
    return millisecondsOf([&] { showSetup(project); });
}

double discoveryFloor(const QString& folder)
{
    return millisecondsOf([&] {
        // Folders count as entries too: 10 of them give 10 + 10 * 164 + 1 = 1651.
        QDirIterator entries(locationIn(folder), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int count = 0;
        while (entries.hasNext()) {
            entries.next();
            ++count;
        }
        if (count < filesPerFolder)
            throw Keel::ExceptionError("The benchmark failed to walk the model location.");
    });
}

} // namespace Bench
