#pragma once

#include "RodorizVC.h"
#include "toolbar/EditingToolbar.h"

#include <Keel/Weak.h>
#include <Loom/Sheet.h>
#include <Loom/WindowController.h>
#include <OrvKit/CoreDataStackProvider.h>

#include <QPointer>

namespace Rodoriz {

class RodorizWC;

/// What only the application can give a window.
class RodorizWCDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// Null for a project that cannot be opened.
    virtual std::shared_ptr<OrvKit::CoreDataStackProviding>
    rodorizWCStackProviderFor(RodorizWC& window, const RodorizProjectMetadata& project) = 0;
    /// For the alert about a project that has no stack provider. Empty when there is nothing more to say.
    virtual QString rodorizWCReasonItCannotOpen(RodorizWC&, const RodorizProjectMetadata&) { return {}; }
};

/// One main window. It opens and leaves projects and keeps its toolbar in step with the navigator; what it cannot
/// decide alone goes to its delegate. It never drops unsaved changes without asking.
class RodorizWC final : public Loom::WindowController, private RodorizVCDelegate {
public:
    RodorizWC();
    ~RodorizWC() override;

    Keel::Weak<RodorizWCDelegate> delegate;

    RodorizVC& rodorizVC() { return _rodorizVC; }
    Toolbar& toolbar() { return *_toolbar; }
    EditingToolbar& editingToolbar() { return *_editingToolbar; }
    /// Nothing while the picker shows.
    std::optional<EditingToolbar::State> editingToolbarState() const;

    const ProjectsListVC::Configuration& pickerConfiguration() const { return _rodorizVC.pickerConfiguration(); }
    void setPickerConfiguration(ProjectsListVC::Configuration configuration);
    void appendProject(const RodorizProjectMetadata& project);
    void deleteProject(const RodorizProjectMetadata& project);
    void updateTitle(const QString& title, const RodorizProjectMetadata& project);

    /// Shows the editor once the stack is there, or an alert when there is none.
    void openProject(const RodorizProjectMetadata& project);
    /// By one page, and from the root page to the picker.
    void back();
    void toggleInspector();
    void insertObject();
    void deleteObjects();

    /// Like close(). The callback runs if the window does close, now or once the user has answered.
    void closeAndThen(std::function<void()> onClosed);

protected:
    void didCreateWindow(QMainWindow* window) override;
    bool windowShouldClose() override;
    void windowWillClose() override;

private:
    void rodorizVCDidChangeState(RodorizVC&, const OrvUIGraph::GraphState& state,
                                 const std::vector<OrvUIGraph::GraphRequestRef>& requests) override;
    void rodorizVCDidRequestOpeningOf(RodorizVC&, const RodorizProjectMetadata& project) override;

    EditingToolbar* makeEditingToolbar();
    void connectEditingToolbar();
    void showEditor(RodorizVC::Editing editing);
    void showPicker();
    /// Runs the work at once when nothing is unsaved; otherwise after "Don't Save" or a save that succeeded.
    void confirmLeavingProject(std::function<void()> leave);

    RodorizVC _rodorizVC;
    // Owned by the window, which shows one of the two.
    Toolbar* _toolbar = nullptr;
    EditingToolbar* _editingToolbar = nullptr;
    QPointer<Loom::Sheet> _unsavedChangesAlert;
    /// The one that is opening a project.
    std::shared_ptr<OrvKit::CoreDataStackProviding> _pendingProvider;
};

} // namespace Rodoriz
