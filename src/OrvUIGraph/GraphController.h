#pragma once

#include "GraphNavigationController.h"
#include "GraphState.h"
#include "ObjectGraphRequest.h"

#include <Keel/Weak.h>
#include <Loom/ColumnConfiguration.h>
#include <OrvUIControls/UtilsPresenting.h>
#include <OrvUIObjects/TableOptions.h>

namespace OrvUIGraph {

class GraphControllerDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// When another page comes to the top, when its selection changes, and whenever a to-one page on top updates.
    virtual void graphControllerDidChangeTopState(GraphController& controller, const GraphState& state) = 0;
    /// The stored layout for a table that is about to be made.
    virtual std::optional<Loom::ColumnConfiguration>
    graphControllerColumnConfigurationFor(GraphController& controller, const GraphRequestRef& request) = 0;
    virtual void graphControllerDidChangeColumnConfiguration(GraphController& controller,
                                                             const Loom::ColumnConfiguration& configuration,
                                                             const GraphRequestRef& request) = 0;
};

/// Where the navigator starts.
struct GraphConfiguration {
    /// What the identifiers in every table start with.
    Loom::ItemIdentifier baseId;
    /// The root page.
    ObjectsRequestRef request;
};

/// The navigator: a stack of pages that starts from an entity or a fetch-request template and follows relationships.
/// It only reports a click on a relationship; its owner makes the request and pushes it.
class GraphController final : public Loom::ConfiguredViewController<GraphConfiguration>,
                              public ContextChangesConsuming,
                              private GraphNavigationControllerDelegate {
    Q_OBJECT

public:
    using Options = OrvUIObjects::TableOptions;

    GraphController();
    ~GraphController() override;

    /// Each to-one page gets the presenter that is set when it is made.
    Keel::Weak<OrvUIControls::UtilsPresenting> utilsPresenter;

    GraphControllerDelegate* delegate() const { return _delegate.get(); }
    /// Held weakly. It hears the current state at once.
    void setDelegate(GraphControllerDelegate* delegate);

    const Options& options() const { return _options; }
    void setOptions(const Options& options);

    /// A table needs the navigator to be configured.
    void push(const GraphRequestRef& request);
    /// The root page stays.
    void back() { _navController.pop(); }
    void popTo(const GraphRequestRef& request) { _navController.popTo(request); }
    /// Removes all pages. The configuration stays, and keeps its context alive until another is set.
    void reset() { _navController.setInitial(nullptr); }

    /// From bottom to top.
    std::vector<GraphRequestRef> graphRequests() const;
    GraphState currentState() const;

    // The commands and actions work on the top page, and do nothing on a page that they do not serve.
    // What they change shows with the context's next change report.

    void insertObject();
    void deleteObjects();
    void applyFilter(const std::optional<QString>& filter);
    void refresh();

    void onEntityInsertObject();
    void onEntityDeleteObject();
    void onToManyCreateAndAssignObject() { onEntityInsertObject(); }
    void onToManyDeleteObjects() { onEntityDeleteObject(); }
    void onToManyUnassignObjects();
    /// Serves to-one pages too. Like onToOneAssignExistingObject() it blocks while the user picks objects.
    void onToManyAssignExistingObject();
    void onToOneAssignExistingObject();
    void onToOneCreateAndAssignObject();
    void onToOneDeleteObject();
    void onToOneUnassignObject();

    /// Each updates every page, and then pops back to the first one whose request is no longer fully valid.
    void contextDidChange(const CoreDataChanges& changes) override;
    void contextDidSave(const CoreDataChanges& changes) override;

Q_SIGNALS:
    void relationshipChosen(const OrvUIGraph::NSRelationshipDescription* relationship,
                            const OrvUIGraph::ObjectRef& object);
    void fetchedPropertyChosen(const OrvUIGraph::ObjectRef& object,
                               const OrvUIGraph::NSFetchedPropertyDescription* property);
    /// Kept for the owner: deletions go straight to the context, so the navigator never reports this.
    void deleteCurrentlyDisplayedObjectRequested(const OrvUIGraph::ObjectRef& object);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void navigationControllerDidMakeTop(GraphNavigationController&, const std::optional<GraphContent>&) override;

    /// Starts again from the root page.
    void applyConfiguration() override;
    std::unique_ptr<GraphObjectsController> makeObjectsController(const ObjectsRequestRef& request);
    std::unique_ptr<ToOneVC> makeToOneController(const ToOneRequestRef& request);
    static void assignExistingObjects(ObjectRef object, const NSRelationshipDescription* relationship);

    /// Null without pages.
    GraphRequestRef topRequest() const;
    void reportState();
    void reportStateIfTop(const GraphRequestRef& request);
    void popToFirstInvalidPage();

    Keel::Weak<GraphControllerDelegate> _delegate;
    Options _options;
    GraphNavigationController _navController;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIGraph
