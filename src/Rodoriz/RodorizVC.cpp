/*
 * Switches a window's content between the projects picker and the editor of one open project, and
 * saves and reloads that project. The configuration decides which child is shown, and its stack
 * supplies the context that saving, reloading and the alerts for refused edits work on. What the
 * children report goes to one of two weak delegates: project matters and column layouts to
 * projectsDelegate, navigation and requests to open a project to delegate.
 */
#include "RodorizVC.h"

#include <Keel/Fatal.h>
#include <Loom/Alert.h>
#include <Loom/TextField.h>
#include <OrvUIControls/UtilsProvider.h>
#include <OrvUIGraph/ObjectGraphRequest.h>

namespace Rodoriz {

using OrvUIGraph::GraphRequestRef;
using OrvWorkbench::EditorVC;
using Persistence::ContextRef;
using Persistence::NSError;

namespace {

/// What to do about a save that was refused.
QString adviceFor(const Keel::ExceptionError& error)
{
    // The cast gives null for an error of another type. Such an error gets no advice, and neither
    // does an NSError with a different code.
    const auto* refusal = dynamic_cast<const NSError*>(&error);
    if (refusal && refusal->code == Persistence::NSManagedObjectMergeError)
        return "Choose Reload to keep your edits and take everything else from the file, then save again.";
    return {};
}

/// Only a page with a table has a column layout.
std::optional<QString> viewNameOf(const GraphRequestRef& request)
{
    // Pages that list objects of the same entity yield the same name, so they share one column
    // layout.
    const auto* objects = request->asObjects();
    return objects ? std::optional(objects->objectsViewRequest().entity()->name()) : std::nullopt;
}

} // namespace

RodorizVC::RodorizVC()
    : _utilsPresenter(std::make_shared<OrvUIControls::UtilsProvider>())
{}

RodorizVC::~RodorizVC()
{
    // The body of a destructor runs before the members are destroyed, so this happens while the
    // picker and the editor, which have this object as their delegate, still exist.
    dropWeakReferences();
}

void RodorizVC::setPickerConfiguration(ProjectsListVC::Configuration configuration)
{
    // Kept here as well, because viewDidLoad() hands it to the picker if the view is not loaded
    // yet.
    _pickerConfiguration = std::move(configuration);
    if (isViewLoaded())
        _pickerVC.setConfiguration(_pickerConfiguration);
}

bool RodorizVC::saveContextThen(std::function<void()> next)
{
    // saveContext() passes an empty function, and calling one would throw std::bad_function_call.
    if (!next)
        next = [] {};
    // With no open project there is nothing to write, which counts as success, so a caller that
    // waits for `next` still goes on.
    if (!editing()) {
        next();
        return true;
    }
    // Has to come before the save, or the text still in a field would not be part of it.
    Loom::commitEditing(view());
    const ContextRef context = editing()->stack->context();
    QString triggerNote;
    // The handler writes to triggerNote by reference while save() runs. `saves` is declared after
    // the string and so is destroyed before it, on the failing path too.
    const auto saves = context->didSaveObjects().subscribe(
        [&](const Persistence::SaveNotification& saved) { triggerNote = saved.triggerNote; });
    try {
        context->save();
    } catch (const Keel::ExceptionError& error) {
        // After a refusal `next` is dropped without being called, so a step such as closing the
        // window does not follow.
        Loom::Alert::critical("Your changes could not be saved", error.message())
            .withInformativeText(adviceFor(error))
            .beginSheetModal(view());
        return false;
    }
    // What the store's own triggers did besides is not the user's doing, and the user should know of it, even when
    // the window is about to close.
    if (triggerNote.isEmpty()) {
        next();
    } else {
        Loom::Alert::alertWith("Your changes were saved", triggerNote)
            .withInformativeText("The window shows what the file holds now.")
            .beginSheetModal(view(), [next = std::move(next)](int) { next(); });
    }
    // True means that the changes were saved, not that `next` has run: with a trigger note it
    // still waits for the alert to close.
    return true;
}

void RodorizVC::reload()
{
    if (!editing())
        return;
    // Text still in a field becomes one of the unsaved changes first, so that it is kept with
    // them.
    Loom::commitEditing(view());
    const ContextRef context = editing()->stack->context();
    try {
        context->refreshAllObjects();
    } catch (const Keel::ExceptionError& error) {
        // Returning here skips the fetch below, so the page is not fetched again from a store that
        // could not be read.
        Loom::Alert::critical("The store could not be read again", error.message()).beginSheetModal(view());
        return;
    }
    // The tables let go of the objects that are gone before they fetch.
    context->processPendingChanges();
    refresh();
}

void RodorizVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void RodorizVC::viewDidLoad()
{
    _pickerVC.delegate = static_cast<RodorizProjectsPickerVCDelegate*>(this);
    _editorVC.setDelegate(this);
    _editorVC.setUtilsPresenter(&_utilsPresenter);
    _pickerVC.setConfiguration(_pickerConfiguration);
    // Does nothing while the picker's own view is not loaded. Its viewDidLoad() then shows the
    // configuration set above.
    updatePickerUI();
}

void RodorizVC::applyConfiguration()
{
    // The subscription follows the open project: each new configuration replaces it, and without a
    // project an empty one takes its place.
    _refusedEdits = editing() ? editing()->stack->context()->didRefuseEdit().subscribe(
                        [this](const NSError& error) { alertRefusedEdit(error); })
                              : Keel::Subscription();
    if (!configuration()) {
        _container->removeChild();
    } else if (editing()) {
        _editorVC.setConfiguration({{Loom::identifierPrefix + ".orv6", editing()->stack, true}});
        _container->showChild(&_editorVC);
    } else {
        // The picker takes the container before the editor loses its configuration, so the editor
        // is not emptied while it is on show.
        _container->showChild(&_pickerVC);
        _editorVC.setConfiguration(std::nullopt);
    }
}

// Shows one alert at a time. _refusalAlert is a QPointer, which becomes null when the sheet is
// deleted. If three refusals arrive while the sheet exists, only the first is shown; one that
// comes after the sheet is gone gets its own alert.
void RodorizVC::alertRefusedEdit(const NSError& error)
{
    // A delete of many objects may be refused for each.
    if (_refusalAlert)
        return;
    const bool isGone = error.code == Persistence::NSManagedObjectMergeError;
    _refusalAlert = new Loom::AlertSheet(
        Loom::Alert::critical("Your change could not be made", error.message())
            .withInformativeText(isGone ? "Choose Reload to see what the file holds now." : QString()));
    _refusalAlert->begin(view());
}

void RodorizVC::editorVCDidChangeState(EditorVC&, const OrvUIGraph::GraphState& state,
                                       const std::vector<GraphRequestRef>& requests)
{
    if (delegate)
        delegate->rodorizVCDidChangeState(*this, state, requests);
}

std::optional<Loom::ColumnConfiguration> RodorizVC::editorVCColumnConfigurationFor(EditorVC&,
                                                                                   const GraphRequestRef& request)
{
    const auto viewName = viewNameOf(request);
    // A page without a table and a missing delegate both give no layout.
    return projectsDelegate && viewName ? projectsDelegate->rodorizVCColumnConfigurationForView(*this, *viewName)
                                        : std::nullopt;
}

void RodorizVC::editorVCDidChangeColumnConfiguration(EditorVC&, const Loom::ColumnConfiguration& layout,
                                                     const GraphRequestRef& request)
{
    if (const auto viewName = viewNameOf(request); projectsDelegate && viewName)
        projectsDelegate->rodorizVCDidChangeColumnConfiguration(*this, layout, *viewName);
}

ConfiguratorRef RodorizVC::projectsPickerVCProjectConfiguratorFor(RodorizProjectsPickerVC&,
                                                                  const RodorizProjectMetadata& project)
{
    // The other reports are dropped when their delegate is missing, but this one needs an answer.
    // projectsDelegate must therefore be set before the picker shows a selected project. The
    // answer itself may be null, which leaves the detail pane without a project.
    Keel::precondition(projectsDelegate.get(), "only a delegate knows a project's configurator");
    return projectsDelegate->rodorizVCProjectConfiguratorFor(*this, project);
}

void RodorizVC::projectsPickerVCDidChangeTitle(RodorizProjectsPickerVC&, const QString& title,
                                               const RodorizProjectMetadata& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidChangeTitle(*this, title, project);
}

void RodorizVC::projectsPickerVCDeleteProjectFor(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDeleteProjectFor(*this, project);
}

void RodorizVC::projectsPickerVCDidSelect(RodorizProjectsPickerVC&,
                                          const std::optional<RodorizProjectMetadata>& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidSelect(*this, project);
}

void RodorizVC::projectsPickerVCDidRequestCreationOfProject(RodorizProjectsPickerVC&)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidRequestCreationOfProject(*this);
}

void RodorizVC::projectsPickerVCDidRequestOpeningOf(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project)
{
    // Goes to the window's delegate and not to projectsDelegate, because opening a project is up
    // to the window.
    if (delegate)
        delegate->rodorizVCDidRequestOpeningOf(*this, project);
}

} // namespace Rodoriz
