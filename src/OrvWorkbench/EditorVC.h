#pragma once

#include "EditorContentVC.h"
#include "Forward.h"
#include "NavigatorCommands.h"
#include "SidebarVC.h"

#include <Keel/Weak.h>
#include <Loom/SplitViewController.h>
#include <OrvKit/ContextObserver.h>
#include <OrvKit/CoreDataStack.h>
#include <OrvUIInspector/InspectorVC.h>

namespace OrvWorkbench {

class EditorVC;

class EditorVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// The requests are those of the navigator's pages, from bottom to top.
    virtual void editorVCDidChangeState(EditorVC& editor, const OrvUIGraph::GraphState& state,
                                        const std::vector<OrvUIGraph::GraphRequestRef>& requests) = 0;
    virtual std::optional<Loom::ColumnConfiguration>
    editorVCColumnConfigurationFor(EditorVC& editor, const OrvUIGraph::GraphRequestRef& request) = 0;
    virtual void editorVCDidChangeColumnConfiguration(EditorVC& editor, const Loom::ColumnConfiguration& configuration,
                                                      const OrvUIGraph::GraphRequestRef& request) = 0;
};

/// The editor of an open project: model tree, navigator and inspector side by side.
/// It observes the project's context and passes every change on to the navigator and then to the inspector.
/// Not a configured controller: it is a split view controller, and keeps the old stack until the panes let go of it.
class EditorVC final : public Loom::SplitViewController,
                       public NavigatorCommands,
                       private OrvUIGraph::GraphControllerDelegate {
public:
    using Options = OrvUIGraph::GraphController::Options;
    using SidebarVC = OrvWorkbench::SidebarVC;

    struct Configuration {
        Loom::ItemIdentifier baseId;
        std::shared_ptr<OrvKit::CoreDataStack> stack;
        bool selectFirstModelEntry = false;
    };

    EditorVC() = default;
    ~EditorVC() override;

    const Options& options() const { return _contentController.graphVC().options(); }
    void setOptions(const Options& options) { navigator().setOptions(options); }
    /// Held weakly.
    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter);
    /// Held weakly. It hears the current state at once.
    void setDelegate(EditorVCDelegate* delegate);

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Takes effect at once or when the view loads. With nothing, the editor lets go of the stack.
    void setConfiguration(std::optional<Configuration> configuration);

    SidebarVC& sidebarVC() { return _sidebarVC; }
    EditorContentVC& contentController() { return _contentController; }
    OrvUIInspector::InspectorVC& inspectorVC() { return _inspectorVC; }
    OrvUIGraph::GraphController& navigator() override { return _contentController.graphVC(); }

    OrvUIGraph::GraphState currentGraphState() const { return _contentController.graphVC().currentState(); }
    void applyFilter(const std::optional<QString>& filter) { navigator().applyFilter(filter); }
    bool canGoBack() const { return _contentController.graphVC().graphRequests().size() > 1; }
    void back() { navigator().back(); }

    void switchToInspector(OrvUIInspector::Inspector inspector) { _inspectorVC.setInspector(inspector); }
    /// These two need the view to be loaded.
    bool inspectorIsCollapsed() const { return isCollapsed(&_inspectorVC); }
    void toggleInspector() { setCollapsed(&_inspectorVC, !inspectorIsCollapsed()); }

protected:
    void viewDidLoad() override;

private:
    void graphControllerDidChangeTopState(OrvUIGraph::GraphController&, const OrvUIGraph::GraphState& state) override;
    std::optional<Loom::ColumnConfiguration>
    graphControllerColumnConfigurationFor(OrvUIGraph::GraphController&,
                                          const OrvUIGraph::GraphRequestRef& request) override;
    void graphControllerDidChangeColumnConfiguration(OrvUIGraph::GraphController&,
                                                     const Loom::ColumnConfiguration& configuration,
                                                     const OrvUIGraph::GraphRequestRef& request) override;

    void connectPanes();
    void configure();
    void observe(const ContextRef& context);
    void showSelection(const std::optional<Plinth::Selection>& selection);
    void follow(const ObjectRef& object, const NSRelationshipDescription* relationship);
    void follow(const ObjectRef& object, const NSFetchedPropertyDescription* property);
    void deleteAndGoBack(const ObjectRef& object);

    std::optional<Configuration> _configuration;
    Keel::Weak<EditorVCDelegate> _delegate;
    SidebarVC _sidebarVC;
    EditorContentVC _contentController;
    OrvUIInspector::InspectorVC _inspectorVC;
    std::unique_ptr<OrvKit::ContextObserver> _didChangeObjectsObserver;
    std::unique_ptr<OrvKit::ContextObserver> _didSaveObserver;
};

} // namespace OrvWorkbench
