/*
 * Runs a main window that shows either the project picker or the editor. openProject asks the
 * delegate for a stack provider, and the provider's callback leads to showEditor or to an alert.
 * The ways back to the picker pass through confirmLeavingProject, which asks about unsaved changes
 * before showPicker runs. _pendingProvider marks the opening that is still wanted, so an answer
 * that comes after the window has closed changes nothing on screen.
 */
#include "RodorizWC.h"

#include "LoadingWindow.h"

#include <Loom/Alert.h>
#include <Loom/TextField.h>

#include <QMainWindow>

namespace Rodoriz {

using Loom::Alert;

namespace {

constexpr QSize initialSize(700, 500);

// The values follow the order in which unsavedChangesAlert adds its buttons: Save is 0, Cancel 1,
// DontSave 2. confirmLeavingProject compares the sheet's answer with them, so the two orders must
// change together.
enum UnsavedChangesAnswer { Save, Cancel, DontSave };

Alert unsavedChangesAlert(const QString& projectTitle)
{
    // A project titled Shop is asked about as “Shop”, in quotes; an empty title would leave bare
    // quotes, so plain words take its place.
    const QString project = projectTitle.isEmpty() ? "this project" : "“" + projectTitle + "”";
    return Alert::alertWith("Do you want to save the changes to " + project + "?",
                            "Your changes will be lost if you don't save them.")
        .addButton("Save")
        .addButton("Cancel")
        .addButton("Don't Save", Loom::Button::Role::Destructive);
}

Alert noStackAlert(const QString& message)
{
    return Alert::critical("Unable to create Core Data Stack", message);
}

} // namespace

RodorizWC::RodorizWC()
{
    window();
}

RodorizWC::~RodorizWC()
{
    // Comes before the members are destroyed, which happens after the destructor's body.
    dropWeakReferences();
}

void RodorizWC::didCreateWindow(QMainWindow* window)
{
    WindowController::didCreateWindow(window);
    _toolbar = new Toolbar;
    _editingToolbar = makeEditingToolbar();
    connectEditingToolbar();
    // setCentralWidget deletes the widget it replaces, so the old one is taken out first and goes
    // back in below the toolbars, as the part that stretches.
    window->setCentralWidget(
        Loom::Column{_toolbar, _editingToolbar, Loom::stretched(window->takeCentralWidget())}.spacing(0).makeView());

    // The delegate base is private, so the conversion is made here, where it is accessible.
    _rodorizVC.delegate = static_cast<RodorizVCDelegate*>(this);
    setContentViewController(&_rodorizVC);
    window->resize(initialSize);
    centerWindow();
    // Needs both toolbars, as it hides one and shows the other.
    showPicker();
}

void RodorizWC::setPickerConfiguration(ProjectsListVC::Configuration configuration)
{
    _rodorizVC.setPickerConfiguration(std::move(configuration));
}

void RodorizWC::appendProject(const RodorizProjectMetadata& project)
{
    // A copy, since pickerConfiguration() returns a const reference. The edited copy replaces the
    // stored configuration, and the list is told of the same change separately.
    auto configuration = pickerConfiguration();
    configuration.appendProject(project);
    setPickerConfiguration(std::move(configuration));
    _rodorizVC.pickerVC().listVC().appendProject(project);
}

void RodorizWC::deleteProject(const RodorizProjectMetadata& project)
{
    auto configuration = pickerConfiguration();
    configuration.deleteProject(project.id);
    setPickerConfiguration(std::move(configuration));
    _rodorizVC.pickerVC().listVC().deleteProject(project.id);
}

void RodorizWC::updateTitle(const QString& title, const RodorizProjectMetadata& project)
{
    auto configuration = pickerConfiguration();
    configuration.updateTitle(title, project.id);
    setPickerConfiguration(std::move(configuration));
    _rodorizVC.pickerVC().updateTitle(title, project.id);
}

void RodorizWC::openProject(const RodorizProjectMetadata& project)
{
    // A window without a delegate is treated like a project without a provider: the alert appears,
    // with no informative text.
    const auto provider = delegate ? delegate->rodorizWCStackProviderFor(*this, project) : nullptr;
    if (!provider) {
        noStackAlert("Your Orvel project is probably not configured correctly. Fix the configuration and try again.")
            .withInformativeText(delegate ? delegate->rodorizWCReasonItCannotOpen(*this, project) : QString())
            .beginSheetModal(window());
        return;
    }

    // The window owns the sheet. It is not shown when the stack comes at once, which would only make it flicker.
    const QPointer<LoadingWindow> loading = new LoadingWindow;
    const auto isPending = std::make_shared<bool>(true);
    // Set before the request, because the callback may run before provideCoreDataStack returns and
    // compares its provider with this one.
    _pendingProvider = provider;
    // The callback may outlive this object, so self is checked before a member is touched. The raw
    // pointer requested serves for comparison and is not dereferenced.
    provider->provideCoreDataStack([=, this, self = QPointer(this), requested = provider.get()](
                                       std::shared_ptr<OrvKit::CoreDataStack> stack, const QString& reason) {
        if (!self)
            return;
        *isPending = false;
        if (loading)
            loading->end(stack ? 1 : 0);
        // The window has been closed since.
        if (_pendingProvider.get() != requested)
            return;
        // Cleared so that windowWillClose does not cancel a request that has been answered.
        _pendingProvider = nullptr;
        if (stack)
            return showEditor({std::move(stack), project});
        noStackAlert("Your Orvel project is probably misconfigured. "
                     "You can fix the configuration and continue to use this project.")
            .withInformativeText(reason)
            .addButton("Dismiss")
            .beginSheetModal(window());
    });
    if (*isPending)
        loading->begin(window());
}

void RodorizWC::showEditor(RodorizVC::Editing editing)
{
    // Read here because editing is moved from further down.
    window()->setWindowTitle(editing.project.title);
    // The editor shows its first page as it is configured, and that page's state must be the last word.
    _editingToolbar->apply({});
    _rodorizVC.setConfiguration(std::move(editing));
    _toolbar->hide();
    _editingToolbar->show();
}

void RodorizWC::showPicker()
{
    _rodorizVC.setConfiguration(RodorizVC::Browsing());
    _editingToolbar->hide();
    _editingToolbar->items().historyItem->historyView().reset(); // Its pages would keep the store open.
    _toolbar->show();
    window()->setWindowTitle("Orvel");
}

void RodorizWC::back()
{
    // Moving between pages keeps the project open, so the question about unsaved changes comes up
    // just for the step to the picker.
    if (_rodorizVC.editorVC().canGoBack())
        _rodorizVC.editorVC().back();
    else
        confirmLeavingProject([this] { showPicker(); });
}

void RodorizWC::toggleInspector()
{
    // Must be read before the toggle. With the inspector open, inspectorIsCollapsed() is false, so
    // the items are hidden and the next line then collapses the inspector.
    _editingToolbar->setInspectorItemsHidden(!_rodorizVC.editorVC().inspectorIsCollapsed());
    _rodorizVC.editorVC().toggleInspector();
}

void RodorizWC::insertObject()
{
    Loom::endEditing(window());
    _rodorizVC.insertObject();
}

void RodorizWC::deleteObjects()
{
    Loom::endEditing(window());
    _rodorizVC.deleteObjects();
}

void RodorizWC::closeAndThen(std::function<void()> onClosed)
{
    confirmLeavingProject([this, onClosed = std::move(onClosed)] {
        // Leaves the project before closing. After "Don't Save" the changes are still unsaved, and
        // with the project still open windowShouldClose would ask about them again.
        showPicker();
        close();
        if (onClosed)
            onClosed();
    });
}

bool RodorizWC::windowShouldClose()
{
    if (!_rodorizVC.hasUnsavedChanges())
        return true;
    // The answer comes after this function has to return, so this attempt is refused and
    // closeAndThen closes the window itself once the user has agreed.
    closeAndThen({});
    return false;
}

void RodorizWC::windowWillClose()
{
    // The member is emptied before cancel(), so a callback that still arrives fails the comparison
    // in openProject. The local pointer keeps the provider alive during the call.
    if (const auto provider = std::exchange(_pendingProvider, nullptr))
        provider->cancel();
    // A sheet that outlasted its window would keep the application from ending.
    for (QDialog* sheet : window()->findChildren<QDialog*>())
        sheet->hide();
}

void RodorizWC::confirmLeavingProject(std::function<void()> leave)
{
    // A new request replaces the one being asked about. Cancel matches neither branch of the
    // earlier callback, so the earlier work is dropped.
    if (_unsavedChangesAlert)
        _unsavedChangesAlert->end(Cancel);
    // Has to precede the check below, so that a change made by ending the edit is counted as
    // unsaved.
    Loom::endEditing(window());
    if (!_rodorizVC.hasUnsavedChanges())
        return leave();

    showWindow();
    _unsavedChangesAlert = new Loom::AlertSheet(unsavedChangesAlert(_rodorizVC.editing()->project.title));
    _unsavedChangesAlert->begin(window(), [this, leave = std::move(leave)](int answer) {
        // Cleared first, so that a later request does not try to end a sheet that has been
        // answered.
        _unsavedChangesAlert = nullptr;
        if (answer == DontSave)
            leave();
        else if (answer == Save)
            _rodorizVC.saveContextThen(leave);
    });
}

} // namespace Rodoriz
