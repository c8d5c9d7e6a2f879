#pragma once

#include "RodorizProjectsPickerVC.h"

#include <Keel/Weak.h>
#include <Loom/Sheet.h>
#include <OrvUIControls/UtilsPresenter.h>
#include <OrvWorkbench/EditorVC.h>

namespace Rodoriz {

class RodorizVC;

/// What the content of a main window asks and tells about projects. The application answers for every window.
class RodorizProjectsDelegate : public virtual Keel::WeaklyReferenced {
public:
    virtual ConfiguratorRef rodorizVCProjectConfiguratorFor(RodorizVC& content,
                                                            const RodorizProjectMetadata& project) = 0;
    virtual void rodorizVCDidChangeTitle(RodorizVC& content, const QString& title,
                                         const RodorizProjectMetadata& project) = 0;
    virtual void rodorizVCDeleteProjectFor(RodorizVC& content, const RodorizProjectMetadata& project) = 0;
    /// A view is named after the entity whose objects it lists.
    virtual void rodorizVCDidChangeColumnConfiguration(RodorizVC& content, const Loom::ColumnConfiguration& layout,
                                                       const QString& viewName) = 0;
    virtual std::optional<Loom::ColumnConfiguration> rodorizVCColumnConfigurationForView(RodorizVC& content,
                                                                                         const QString& viewName) = 0;
    virtual void rodorizVCDidSelect(RodorizVC& content, const std::optional<RodorizProjectMetadata>& project) = 0;
    virtual void rodorizVCDidRequestCreationOfProject(RodorizVC& content) = 0;
};

/// What the content of a main window tells the window.
class RodorizVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// The requests are those of the navigator's pages, from bottom to top.
    virtual void rodorizVCDidChangeState(RodorizVC& content, const OrvUIGraph::GraphState& state,
                                         const std::vector<OrvUIGraph::GraphRequestRef>& requests) = 0;
    virtual void rodorizVCDidRequestOpeningOf(RodorizVC& content, const RodorizProjectMetadata& project) = 0;
};

/// What a window's content shows: one open project, or the projects picker.
struct RodorizEditing {
    std::shared_ptr<OrvKit::CoreDataStack> stack;
    RodorizProjectMetadata project;
};
struct RodorizBrowsing {};

/// The content of a main window: the projects picker, or the editor of one open project.
/// It passes what both report on to its delegates.
class RodorizVC final : public Loom::ConfiguredViewController<std::variant<RodorizEditing, RodorizBrowsing>>,
                        public OrvWorkbench::NavigatorCommands,
                        private OrvWorkbench::EditorVCDelegate,
                        private RodorizProjectsPickerVCDelegate {
public:
    using Editing = RodorizEditing;
    using Browsing = RodorizBrowsing;

    RodorizVC();
    ~RodorizVC() override;

    Keel::Weak<RodorizVCDelegate> delegate;
    Keel::Weak<RodorizProjectsDelegate> projectsDelegate;

    RodorizProjectsPickerVC& pickerVC() { return _pickerVC; }
    OrvWorkbench::EditorVC& editorVC() { return _editorVC; }
    OrvUIGraph::GraphController& navigator() override { return _editorVC.navigator(); }

    // Both configurations take effect at once or when the view loads.

    const ProjectsListVC::Configuration& pickerConfiguration() const { return _pickerConfiguration; }
    void setPickerConfiguration(ProjectsListVC::Configuration configuration);
    /// Null unless a project is open.
    const Editing* editing() const { return configuration() ? std::get_if<Editing>(&*configuration()) : nullptr; }

    void updatePickerUI() { _pickerVC.updateUI(); }

    bool hasUnsavedChanges() const { return editing() && editing()->stack->context()->hasChanges(); }
    /// Commits a field that is being edited, then saves the open project, if there is one.
    /// False when the save is refused: an alert says which object and why, and the changes stay. When the store's own
    /// triggers changed more than the save wrote, an alert says what.
    bool saveContext() { return saveContextThen({}); }
    /// The same, and after a save that succeeded, `next` runs once that alert is closed, or at once if there is none.
    bool saveContextThen(std::function<void()> next);
    /// Reads the store again and keeps the unsaved changes, then fetches the page again. After a save was refused
    /// because another program changed an object, the next save writes the edits over its version.
    void reload();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void editorVCDidChangeState(OrvWorkbench::EditorVC&, const OrvUIGraph::GraphState& state,
                                const std::vector<OrvUIGraph::GraphRequestRef>& requests) override;
    std::optional<Loom::ColumnConfiguration>
    editorVCColumnConfigurationFor(OrvWorkbench::EditorVC&, const OrvUIGraph::GraphRequestRef& request) override;
    void editorVCDidChangeColumnConfiguration(OrvWorkbench::EditorVC&, const Loom::ColumnConfiguration& layout,
                                              const OrvUIGraph::GraphRequestRef& request) override;

    ConfiguratorRef projectsPickerVCProjectConfiguratorFor(RodorizProjectsPickerVC&,
                                                           const RodorizProjectMetadata& project) override;
    void projectsPickerVCDidChangeTitle(RodorizProjectsPickerVC&, const QString& title,
                                        const RodorizProjectMetadata& project) override;
    void projectsPickerVCDeleteProjectFor(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project) override;
    void projectsPickerVCDidSelect(RodorizProjectsPickerVC&,
                                   const std::optional<RodorizProjectMetadata>& project) override;
    void projectsPickerVCDidRequestCreationOfProject(RodorizProjectsPickerVC&) override;
    void projectsPickerVCDidRequestOpeningOf(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project) override;

    void applyConfiguration() override;
    void alertRefusedEdit(const Persistence::NSError& error);

    ProjectsListVC::Configuration _pickerConfiguration;
    OrvUIControls::UtilsPresenter _utilsPresenter;
    RodorizProjectsPickerVC _pickerVC;
    OrvWorkbench::EditorVC _editorVC;
    Loom::ContainerView* _container = nullptr; // The view.
    Keel::Subscription _refusedEdits;
    QPointer<Loom::Sheet> _refusalAlert;
};

} // namespace Rodoriz
