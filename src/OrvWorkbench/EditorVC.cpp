/*
 * Joins the sidebar, the navigator and the inspector into one editor for a configuration's
 * context. A sidebar choice becomes the navigator's root request, and following a relationship or
 * fetched property pushes a further one. When the navigator's top state changes, its selection
 * goes to the inspector and its state to the delegate. Two observers pass the context's changes
 * and saves on to the navigator and the inspector. The context in use is read back from the
 * inspector's configuration, which must therefore be kept current.
 */
#include "EditorVC.h"

#include <OrvUIObjectsCore/NSEntityDescription+Properties.h>

namespace OrvWorkbench {

using OrvKit::ContextObserver;
using OrvUIGraph::GraphController;
using OrvUIGraph::GraphRequestRef;
using OrvUIGraph::ObjectGraphRequest;

namespace {

constexpr int minimumPaneWidth = 200;

// Nothing can be inspected without an entity, as the supported properties come from it. An empty
// object list is still a selection: the inspector then knows the entity but has no objects.
std::optional<OrvUIInspector::SelectedObjects> selectionOf(const NSEntityDescription* entity, ObjectList objects)
{
    if (!entity)
        return std::nullopt;
    return {{entity, std::move(objects), OrvUIObjectsCore::supportedProperties(entity)}};
}

/// Null for a template that names no entity.
OrvUIGraph::ObjectsRequestRef rootRequest(const Plinth::Selection& selection, const ContextRef& context)
{
    using OrvUIObjectsCore::EntityRequest;
    using OrvUIObjectsCore::FetchRequestTemplateRequest;
    using Persistence::NSEntityDescription;
    if (const auto* entity = std::get_if<const NSEntityDescription*>(&selection))
        return ObjectGraphRequest::entity(std::make_shared<EntityRequest>(context, *entity));
    // A selection that is not an entity must be a template here; std::get throws for anything
    // else.
    const auto& [name, request] = std::get<Plinth::FetchRequestTemplate>(selection);
    // Checked before the request is made, because the constructor of FetchRequestTemplateRequest
    // insists on an entity.
    if (!request.entity)
        return nullptr;
    return ObjectGraphRequest::fetch(std::make_shared<FetchRequestTemplateRequest>(name, context, request));
}

} // namespace

EditorVC::~EditorVC()
{
    // Runs while the panes and the other members still exist, since members are destroyed only
    // after the destructor's body.
    dropWeakReferences();
}

void EditorVC::setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter)
{
    _contentController.setUtilsPresenter(presenter);
    _inspectorVC.setUtilsPresenter(presenter);
}

void EditorVC::setDelegate(EditorVCDelegate* delegate)
{
    _delegate = delegate;
    // A new delegate hears of the present state at once and need not wait for the next change.
    if (delegate)
        delegate->editorVCDidChangeState(*this, currentGraphState(), navigator().graphRequests());
}

void EditorVC::setConfiguration(std::optional<Configuration> configuration)
{
    // Keeps the old model alive until every pane has let go of its descriptions.
    const auto previous = std::exchange(_configuration, std::move(configuration));
    // Before the view is loaded the configuration is only stored, and viewDidLoad() applies it.
    // The content pane cannot switch its child view any earlier.
    if (isViewLoaded())
        configure();
}

void EditorVC::viewDidLoad()
{
    using Behavior = Loom::SplitViewItem::Behavior;

    SplitViewController::viewDidLoad();
    _inspectorVC.setInspector(OrvUIInspector::Inspector::Objects);
    addSplitViewItem({&_sidebarVC, Behavior::Sidebar, minimumPaneWidth});
    addSplitViewItem({&_contentController, Behavior::Content});
    addSplitViewItem({&_inspectorVC, Behavior::Inspector, minimumPaneWidth});
    // The signals are connected before the first configuration, so an entry chosen in the course
    // of it reaches showSelection().
    connectPanes();
    configure();
}

void EditorVC::connectPanes()
{
    using OrvUIGraph::GraphController;
    using OrvUIInspector::InspectorVC;
    // The generic lambda picks the follow() overload by the static type of the property, so one
    // lambda serves relationships and fetched properties alike.
    const auto followProperty = [this](const ObjectRef& object, const auto* property) { follow(object, property); };

    navigator().setDelegate(this);
    // This signal passes the relationship first and the object second, unlike the others, so the
    // arguments are swapped here.
    connect(&navigator(), &GraphController::relationshipChosen, this,
            [=](const NSRelationshipDescription* relationship, const ObjectRef& object) {
                followProperty(object, relationship);
            });
    connect(&navigator(), &GraphController::fetchedPropertyChosen, this, followProperty);
    connect(&navigator(), &GraphController::deleteCurrentlyDisplayedObjectRequested, this, &EditorVC::deleteAndGoBack);
    connect(&_inspectorVC, &InspectorVC::relationshipChosen, this, followProperty);
    connect(&_inspectorVC, &InspectorVC::fetchedPropertyChosen, this, followProperty);
    connect(&_sidebarVC, &SidebarVC::entryChosen, this, &EditorVC::showSelection);
}

void EditorVC::configure()
{
    // The old observers go first, so that no change of the previous context reaches panes that are
    // being set up for the next one.
    _didChangeObjectsObserver.reset();
    _didSaveObserver.reset();

    // The entity and the selection go with the context whose model they belong to.
    const ContextRef context = _configuration ? _configuration->stack->context() : nullptr;
    // With the same context, for instance when only the base ID differs, the inspector and the
    // navigator keep what they show.
    if (context != _inspectorVC.configuration().context) {
        _inspectorVC.setConfiguration({.context = context});
        _contentController.showNoSelection();
    }

    // Without a configuration the context is null, so the step above has already emptied the other
    // panes unless they had no context before.
    if (!_configuration) {
        _sidebarVC.setConfiguration(std::nullopt);
        return;
    }
    // Observing starts before the sidebar is filled, as that may already lead to a selection.
    observe(context);
    _sidebarVC.setConfiguration({{context, _configuration->stack->model(), _configuration->selectFirstModelEntry}});
}

void EditorVC::observe(const ContextRef& context)
{
    using Notification = ContextObserver::HandledNotification;

    _didChangeObjectsObserver = std::make_unique<ContextObserver>(context, Notification::DidChangeObjects);
    connect(_didChangeObjectsObserver.get(), &ContextObserver::changed, this,
            [this](const ContextObserver::ChangedObjects& objects) {
                const OrvKit::CoreDataChanges changes(objects);
                // Notifications that change nothing are dropped here. Saves are passed on without
                // this test.
                if (!changes.hasChanges())
                    return;
                navigator().contextDidChange(changes);
                _inspectorVC.contextDidChange(changes);
            });
    _didSaveObserver = std::make_unique<ContextObserver>(context, Notification::DidSave);
    connect(_didSaveObserver.get(), &ContextObserver::changed, this,
            [this](const ContextObserver::ChangedObjects& objects) {
                const OrvKit::CoreDataChanges changes(objects);
                navigator().contextDidSave(changes);
                _inspectorVC.contextDidSave(changes);
            });
    // Resumed only after both are connected, so that no notification goes unheard.
    _didChangeObjectsObserver->resume();
    _didSaveObserver->resume();
}

// There are three outcomes. No selection empties the inspector and the navigator but keeps the
// context, a usable one shows its root request, and a template without an entity leaves both as
// they are.
void EditorVC::showSelection(const std::optional<Plinth::Selection>& selection)
{
    const ContextRef context = _inspectorVC.configuration().context;
    if (!selection || !_configuration) {
        _inspectorVC.setConfiguration({.context = context});
        _contentController.showNoSelection();
    } else if (const auto request = rootRequest(*selection, context)) {
        const auto* entity = request->objectsViewRequest().entity();
        // Selects the entity with no objects yet. graphControllerDidChangeTopState() later
        // replaces only the selection and keeps this context and entity.
        _inspectorVC.setConfiguration({context, entity, selectionOf(entity, {})});
        _contentController.showNavigator({_configuration->baseId, request});
    }
}

void EditorVC::follow(const ObjectRef& object, const NSRelationshipDescription* relationship)
{
    // An object that no longer belongs to a context cannot be followed, and the call then does
    // nothing. The request uses the object's own context, not the inspector's.
    if (const auto context = object->managedObjectContext())
        navigator().push(ObjectGraphRequest::relationship(relationship, object, context));
}

void EditorVC::follow(const ObjectRef& object, const NSFetchedPropertyDescription* property)
{
    if (const auto context = object->managedObjectContext()) {
        // The request's constructor requires that the object's entity has or inherits the
        // property.
        navigator().push(ObjectGraphRequest::fetchedProperty(
            std::make_shared<OrvUIObjectsCore::FetchedPropertyRequest>(context, object, property)));
    }
}

void EditorVC::deleteAndGoBack(const ObjectRef& object)
{
    if (const auto context = object->managedObjectContext()) {
        context->deleteObject(object);
        // Handles the deletion now and not at some later point, so that the panes learn of it
        // before the navigator leaves the object.
        context->processPendingChanges();
        back();
    }
}

void EditorVC::graphControllerDidChangeTopState(GraphController&, const OrvUIGraph::GraphState& state)
{
    // Works on a copy of the current configuration, so the context and the entity chosen in the
    // sidebar stay while the selection follows the navigator. A state without selected objects
    // gives an empty list.
    auto inspected = _inspectorVC.configuration();
    inspected.selectedObjects = selectionOf(state.entity(), state.selectedObjects().value_or(ObjectList()));
    _inspectorVC.setConfiguration(std::move(inspected));
    if (_delegate)
        _delegate->editorVCDidChangeState(*this, state, navigator().graphRequests());
}

std::optional<Loom::ColumnConfiguration> EditorVC::graphControllerColumnConfigurationFor(GraphController&,
                                                                                         const GraphRequestRef& request)
{
    // Without a delegate there is no stored column configuration to offer.
    return _delegate ? _delegate->editorVCColumnConfigurationFor(*this, request) : std::nullopt;
}

void EditorVC::graphControllerDidChangeColumnConfiguration(GraphController&,
                                                           const Loom::ColumnConfiguration& configuration,
                                                           const GraphRequestRef& request)
{
    if (_delegate)
        _delegate->editorVCDidChangeColumnConfiguration(*this, configuration, request);
}

} // namespace OrvWorkbench
