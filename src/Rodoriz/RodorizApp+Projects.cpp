// What the windows ask of the application object about projects and their records.

#include "ProjectRecords.h"
#include "RodorizApp.h"
#include "RodorizProjectConfigurator.h"

#include <Keel/Fatal.h>
#include <Loom/Alert.h>
#include <Loom/TableView.h>
#include <Loom/TextField.h>

#include <QMainWindow>

namespace Rodoriz {

using Loom::Alert;

void RodorizApp::setStore(std::shared_ptr<Cabinet::Store> store)
{
    _store = std::move(store);
    // Cancelled even when the new store is null, so that a store that has been replaced no longer
    // raises alerts here.
    _failedSavesSubscription.cancel();
    if (_store) {
        _failedSavesSubscription =
            _store->didFailToSave().subscribe([this](const QString& reason) { reportFailedSaveOfStore(reason); });
    }
}

Cabinet::Store& RodorizApp::requiredStore() const
{
    Keel::precondition(_store != nullptr, "the application has no project store");
    return *_store;
}

void RodorizApp::reportFailedSaveOfStore(const QString& reason)
{
    // The alert belongs to the active main window, else to the one made last, and has no parent
    // when no window is open.
    RodorizWC* window = keyWindowController();
    if (!window && !_windowControllers.empty())
        window = _windowControllers.back().get();
    Alert::critical("Your project settings could not be saved", reason)
        .beginSheetModal(window ? window->window() : nullptr);
}

std::shared_ptr<OrvKit::CoreDataStackProviding>
RodorizApp::rodorizWCStackProviderFor(RodorizWC&, const RodorizProjectMetadata& project)
{
    return delegate ? delegate->rodorizAppStackProviderFor(*this, project) : nullptr;
}

QString RodorizApp::rodorizWCReasonItCannotOpen(RodorizWC&, const RodorizProjectMetadata& project)
{
    // Having no reason turns into the empty string, which is also the answer without a delegate.
    const ConfiguratorRef configurator = delegate ? delegate->rodorizAppConfiguratorFor(*this, project) : nullptr;
    return configurator ? configurator->reasonItCannotOpen().value_or(QString()) : QString();
}

ConfiguratorRef RodorizApp::rodorizVCProjectConfiguratorFor(RodorizVC&, const RodorizProjectMetadata& project)
{
    Keel::precondition(delegate.get(), "only a delegate knows a project's configurator");
    return delegate->rodorizAppConfiguratorFor(*this, project);
}

void RodorizApp::rodorizVCDidRequestCreationOfProject(RodorizVC& content)
{
    // Every window is told of the project before this returns, the asking one included, so the
    // lookup below can find its row. Only the asking window then selects it and starts the editing
    // of its title.
    const RodorizProjectMetadata project = createProjectAndNotifyWindowControllers();

    RodorizProjectsPickerVC& picker = content.pickerVC();
    if (const auto row = picker.listVC().configuration().indexOfProject(project.id)) {
        picker.listVC().table()->selectRows({*row});
        picker.listVC().table()->scrollRowToVisible(*row);
    }
    picker.showDetail(project);
    // Comes after showDetail(), so that the title being edited is that of the new project and not
    // of the one shown before.
    picker.detailVC().detailVC().titleLabel()->beginEditing();
}

RodorizProjectMetadata RodorizApp::createProjectAndNotifyWindowControllers()
{
    // The record is made first, because the windows need the identity that it comes with.
    RodorizProjectMetadata project = createProject(requiredStore());
    for (const auto& window : _windowControllers)
        window->appendProject(project);
    return project;
}

void RodorizApp::rodorizVCDidChangeTitle(RodorizVC&, const QString& title, const RodorizProjectMetadata& project)
{
    // The delegate is called before the windows change, since it is promised a project that still
    // has its old title.
    if (delegate)
        delegate->rodorizAppDidChangeTitle(*this, title, project);
    for (const auto& window : _windowControllers)
        window->updateTitle(title, project);
}

void RodorizApp::rodorizVCDeleteProjectFor(RodorizVC& content, const RodorizProjectMetadata& project)
{
    // The answer may come after this function has returned, so the callback holds the project by
    // value and the application through a pointer that turns null with it. Only button 0, the
    // first one added, deletes; Cancel changes nothing.
    const auto deleteIfConfirmed = [app = QPointer(this), project](int button) {
        if (app && button == 0)
            app->deleteProject(project);
    };
    Alert::alertWith("Are you sure you want to permanently delete the project?",
                     "The model and store files referenced by this project won't be deleted. "
                     "Only the actual project configuration. You can’t undo this action.")
        .addButton("Delete Project", Loom::Button::Role::Destructive)
        .addButton("Cancel")
        .beginSheetModal(content.view(), deleteIfConfirmed);
}

void RodorizApp::deleteProject(const RodorizProjectMetadata& project)
{
    // The qualified name picks the function that removes the record; unqualified, the call would
    // find this method. Without a store the windows are still told.
    if (_store)
        Rodoriz::deleteProject(*_store, project);
    for (const auto& window : _windowControllers)
        window->deleteProject(project);
}

std::optional<Cabinet::SBProject> RodorizApp::openRecord(RodorizVC& content) const
{
    // The record is looked up on each call and not kept, and by identity alone, so a title changed
    // since the project was opened does not matter. The store is required only once a project is
    // being edited.
    const RodorizVC::Editing* editing = content.editing();
    return editing ? findProject(requiredStore(), editing->project) : std::nullopt;
}

std::optional<Loom::ColumnConfiguration> RodorizApp::rodorizVCColumnConfigurationForView(RodorizVC& content,
                                                                                         const QString& viewName)
{
    const auto record = openRecord(content);
    return record ? readColumnLayout(*record, viewName) : std::nullopt;
}

void RodorizApp::rodorizVCDidChangeColumnConfiguration(RodorizVC& content, const Loom::ColumnConfiguration& layout,
                                                       const QString& viewName)
{
    // Without an open record the layout is dropped, as there is nowhere to keep it.
    if (const auto record = openRecord(content))
        writeColumnLayout(layout, *record, viewName);
}

} // namespace Rodoriz
