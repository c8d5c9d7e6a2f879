/*
 * Makes and owns the main windows, closes them one after another, and ties them to the preferences
 * and the Editor menu. The shared state is _windowControllers: a window enters it in
 * makeNewWindowController() and leaves it in forgetWindow() once it has closed. Changed
 * preferences go to the provider and then to each window in that list. The menu's requests and
 * questions go through keyWindowController(), so without an active main window a request does
 * nothing and a question gets a default answer.
 */
#include "RodorizApp.h"

#include "ProjectRecords.h"

#include <Loom/DestroyLater.h>
#include <Loom/TextField.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <OrvSettings/OrvSettingsWC.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace Rodoriz {

using OrvSettings::Preferences;

OrvWorkbench::EditorVC::Options editorOptions(const Preferences::Formatting& formatting)
{
    // The stored form admits any number, and a double has no more digits to show.
    const qint64 digits =
        std::clamp<qint64>(formatting.maximumFractionDigits, 0, std::numeric_limits<double>::max_digits10);
    // The clamp comes before the narrowing to int, so a huge stored number cannot wrap: 40 becomes
    // 17 and -3 becomes 0.
    return {static_cast<int>(digits), asDateFormatterStyle(formatting.dateStyle),
            asDateFormatterStyle(formatting.timeStyle)};
}

RodorizApp::RodorizApp()
{
    _editorMenu.menuAction()->setObjectName(Loom::identifierPrefix + ".orv.app.editormenuitem");
}

RodorizApp::~RodorizApp()
{
    // Runs before the members are destroyed, among them the windows, which have this object as
    // their delegate.
    dropWeakReferences();
}

RodorizWC& RodorizApp::makeNewWindowController()
{
    ProjectsListVC::Configuration list;
    list.projects = allProjectMetadata(requiredStore());
    if (!list.projects.empty())
        list.selectedProject = list.projects.front();

    // The reference outlives later growth of the vector, which moves the pointers and not the
    // windows.
    RodorizWC& window = *_windowControllers.emplace_back(std::make_unique<RodorizWC>());
    window.delegate = static_cast<RodorizWCDelegate*>(this);
    window.rodorizVC().projectsDelegate = static_cast<RodorizProjectsDelegate*>(this);
    connect(&window, &Loom::WindowController::closed, this, [this, &window] { forgetWindow(&window); });
    window.setPickerConfiguration(std::move(list));
    // Comes after the delegates and the configuration are set, since it shows what has been
    // stored.
    window.rodorizVC().updatePickerUI();
    return window;
}

void RodorizApp::forgetWindow(const RodorizWC* window)
{
    const auto found = std::ranges::find(_windowControllers, window, &std::unique_ptr<RodorizWC>::get);
    if (found == _windowControllers.end())
        return;
    // The window is still sending its closed signal when this runs, so it must not be destroyed on
    // the spot. Its ownership moves out first, and the erase then removes an empty pointer.
    Loom::destroyLater(std::move(*found));
    _windowControllers.erase(found);
}

void RodorizApp::closeAllWindows()
{
    if (_windowControllers.empty())
        return;
    // Precedes the question about unsaved changes, because text still being typed may count only
    // once its edit has ended.
    for (const auto& window : _windowControllers)
        Loom::endEditing(window->window());
    const auto unsaved =
        std::ranges::find_if(_windowControllers, [](auto& window) { return window->rodorizVC().hasUnsavedChanges(); });
    // Windows with unsaved changes go first, so that a user who keeps one open still has the
    // unchanged ones too. Of three windows with only the second unsaved, the second closes first,
    // then the third, then the first.
    RodorizWC& next = unsaved != _windowControllers.end() ? **unsaved : *_windowControllers.back();
    // Each pass closes one window and runs again from its callback, until the list is empty.
    next.closeAndThen([app = QPointer(this)] {
        if (app)
            app->closeAllWindows();
    });
}

Preferences RodorizApp::preferences() const
{
    return preferencesProvider ? preferencesProvider->preferences() : Preferences();
}

void RodorizApp::openPreferences()
{
    OrvSettings::OrvSettingsWC settings;
    settings.setPreferences(preferences());
    // What the window shows now, then each change.
    emitPreferences(settings.preferences());
    connect(&settings, &OrvSettings::OrvSettingsWC::preferencesChanged, this, &RodorizApp::emitPreferences);
    if (preferencesProvider)
        settings.setUpdatesConfiguration(preferencesProvider->updatesConfiguration());
    connect(&settings, &OrvSettings::OrvSettingsWC::automaticallyChecksForUpdatesSwitched, this, [this](bool isOn) {
        if (preferencesProvider)
            preferencesProvider->setAutomaticallyChecksForUpdates(isOn);
    });
    settings.centerWindow();
    // Blocks until the window closes, which keeps the local object alive while its signals arrive.
    settings.runModal();
}

void RodorizApp::emitPreferences(const Preferences& preferences)
{
    if (preferencesProvider)
        preferencesProvider->setPreferences(preferences);
    for (const auto& window : _windowControllers)
        window->rodorizVC().editorVC().setOptions(editorOptions(preferences.formatting));
}

std::shared_ptr<OrvKit::ModelCompiler> RodorizApp::modelCompiler()
{
    // Read on each call, so a changed path applies to the next compiler that is asked for.
    const auto integration = preferences().integration.value_or(Preferences::Integration());
    return std::make_shared<OrvKit::XcodeModelCompiler>(
        integration.xcrunUrl.value_or(Preferences::Integration::defaultXcrunUrl()));
}

void RodorizApp::configureMainMenuIfNeeded(QMenuBar& mainMenu, QMenu& insertBefore)
{
    // A second call for the same bar ends here and does not insert the menu twice.
    if (mainMenu.actions().contains(_editorMenu.menuAction()))
        return;
    mainMenu.insertMenu(insertBefore.menuAction(), &_editorMenu);
    _editorMenu.actionsDelegate = static_cast<EditorMenuActions*>(this);
    _editorMenu.configuration = static_cast<EditorMenuConfiguration*>(this);
}

RodorizWC* RodorizApp::keyWindowController() const
{
    const auto found = std::ranges::find(_windowControllers, QApplication::activeWindow(), &RodorizWC::window);
    return found != _windowControllers.end() ? found->get() : nullptr;
}

EditingToolbar::State::Controls RodorizApp::keyWindowControls() const
{
    const RodorizWC* window = keyWindowController();
    // No active window and a window without a toolbar state end alike, with the controls of a
    // default state.
    return (window ? window->editingToolbarState() : std::nullopt).value_or(EditingToolbar::State()).controls;
}

void RodorizApp::editorMenuDidRequestInsert(EditorMenu&)
{
    if (RodorizWC* window = keyWindowController())
        window->insertObject();
}

void RodorizApp::editorMenuDidRequestDelete(EditorMenu&)
{
    if (RodorizWC* window = keyWindowController())
        window->deleteObjects();
}

bool RodorizApp::editorMenuCanInsert(EditorMenu&)
{
    return keyWindowControls().insert;
}

bool RodorizApp::editorMenuCanDelete(EditorMenu&)
{
    return keyWindowControls().deleteEnabled;
}

qint64 RodorizApp::editorMenuNumberOfObjectsToDelete(EditorMenu&)
{
    RodorizWC* window = keyWindowController();
    const auto selection = window ? window->rodorizVC().editorVC().currentGraphState().selectedObjects() : std::nullopt;
    // Three selected objects give 3; where there is no selection to count, the answer is 1.
    return selection ? static_cast<qint64>(selection->size()) : 1;
}

} // namespace Rodoriz
