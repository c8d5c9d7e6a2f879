/*
 * Ties the stored projects, the preferences and the windows together. The constructor gives the
 * delegate and the app the same store and the same preferences. openProject() opens a window,
 * finds or saves a project record for the two locations, settles its model, and then hands the
 * metadata to the picker and, if it can, to the window.
 */
#include "Host.h"

#include "MainMenu.h"
#include "PreferencesFile.h"

#include <Rodoriz/ProjectRecords.h>
#include <Rodoriz/SBProject+Setup.h>

#include <QFileInfo>
#include <QMainWindow>
#include <QScreen>

namespace App {

using Cabinet::SBProject;

namespace {

/// Enough for the editor's three panes.
constexpr QSize windowSize(1280, 780);

// The location must already be canonical, as readCommandLine() makes it. A stored file that is
// gone gives an empty path, which matches no such location.
bool isSameFile(const std::optional<QUrl>& stored, const QUrl& location)
{
    return stored && QFileInfo(stored->toLocalFile()).canonicalFilePath() == location.toLocalFile();
}

SBProject findOrMakeProject(Cabinet::Store& store, const Locations& locations)
{
    for (SBProject& project : store.allProjects()) {
        if (project.id() && isSameFile(project.modelUrl(), locations.model)
            && isSameFile(project.storeUrl(), locations.store))
            return project;
    }
    SBProject project = store.makeProject();
    project.setTitle(QFileInfo(locations.store.toLocalFile()).completeBaseName());
    project.setModelUrl(locations.model);
    project.setStoreUrl(locations.store);
    store.save();
    return project;
}

/// Takes the only model at the project's location. False when there are several and none of them has been chosen.
bool settleModel(SBProject& project)
{
    const auto choices = Rodoriz::modelChoices(project, OrvSetup::DefaultFileSystem()).mapping;
    const auto isChosen = [&](const auto& choice) { return choice.second.relativePath == project.relativeModelPath(); };
    // Having no choices counts as settled. A single one replaces whatever was stored, and among
    // several the stored path must be one of them.
    if (choices.size() != 1)
        return choices.empty() || std::ranges::any_of(choices, isChosen);
    project.setRelativeModelPath(choices.begin()->second.relativePath);
    project.store().save();
    return true;
}

} // namespace

// The app points to the delegate, a member of this object, so the host must stay where it was
// built. Members are made in the order of their declaration: the preferences before the delegate
// that takes them, the app last.
Host::Host(const std::shared_ptr<Cabinet::Store>& store, const QString& preferencesPath)
    : _preferences(std::make_shared<PreferencesFile>(preferencesPath))
    , _delegate(_preferences)
{
    _delegate.setStore(store);
    _app.delegate = &_delegate;
    _app.setStore(store);
    _app.preferencesProvider = _preferences;
}

Rodoriz::RodorizWC& Host::openWindow()
{
    Rodoriz::RodorizWC& controller = _app.makeNewWindowController();
    installMainMenu(*this, controller);
    controller.rodorizVC().editorVC().setOptions(Rodoriz::editorOptions(_preferences->preferences().formatting));

    QMainWindow& window = *controller.window();
    // With 1366 by 768 pixels available, the limit is 1229 by 691 and the window takes that. The
    // size is set before centring, which depends on it.
    window.resize(windowSize.boundedTo(window.screen()->availableSize() * 0.9));
    controller.centerWindow();
    // A window exactly on top of another would look as if nothing had happened.
    const auto step = static_cast<int>((_app.windowControllers().size() - 1) % 4);
    window.move(window.pos() + step * QPoint(24, 24));
    controller.showWindow();
    return controller;
}

void Host::openProject(const Locations& locations)
{
    // The window comes first, for an alert about the project store to appear on.
    Rodoriz::RodorizWC& controller = openWindow();
    SBProject record = findOrMakeProject(*_app.store(), locations);
    const bool hasModel = settleModel(record);

    // Read after settleModel(), which may have changed the model path.
    const auto project = Rodoriz::metadataOf(record);
    controller.setPickerConfiguration({Rodoriz::allProjectMetadata(*_app.store()), project});
    controller.rodorizVC().updatePickerUI();
    if (project && hasModel)
        controller.openProject(*project);
}

} // namespace App
