/*
 * Turns a request into the configuration of an embedded objects table and keeps that table in step
 * with the request's context. A request may be set before or after the view loads, as
 * applyRequest() runs at either point. Each run drops the old observer, configures the table and
 * then starts a new observer, so reports come from the current context alone.
 */
#include "ObjectsSelectorVC.h"

#include <Keel/Fatal.h>
#include <OrvKit/CoreDataChanges.h>

namespace OrvUIObjects {

namespace {

// Without an inverse, or with a to-many one, every object of the destination qualifies. For a
// to-one inverse "owner" of object A, those whose owner is B or nil stay and those whose owner is
// A drop out.
PredicateRef candidatesPredicate(const ObjectRef& object, const NSRelationshipDescription* relation)
{
    const auto* inverse = relation->inverseRelationship();
    if (!inverse || inverse->isToMany())
        return NSPredicate::truePredicate();
    // The nil case is spelled out so that objects related to nothing are certain to stay.
    return NSPredicate::withFormat("%K != %@ OR %K == nil", {inverse->name(), object, inverse->name()});
}

} // namespace

ObjectsSelectorVC::Request::Request(ContextRef context, const NSEntityDescription* entity, PredicateRef predicate,
                                    Selection selection)
    : context(std::move(context))
    , entity(entity)
    , predicate(std::move(predicate))
    , allowsMultipleSelection(selection == Selection::Multiple)
{
    Keel::precondition(this->context != nullptr, "The candidates have no context");
}

ObjectsSelectorVC::Request::Request(const ObjectRef& object, const NSRelationshipDescription* relation)
    : Request(object->managedObjectContext(), relation->destinationEntity(), candidatesPredicate(object, relation),
              relation->isToMany() ? Selection::Multiple : Selection::Single)
{}

void ObjectsSelectorVC::setRequest(std::optional<Request> request)
{
    _request = std::move(request);
    if (isViewLoaded())
        applyRequest();
}

void ObjectsSelectorVC::loadView()
{
    _objectsContainer = setView(new Loom::ContainerView);
}

void ObjectsSelectorVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    applyRequest();
    _objectsContainer->showChild(&_objectsController);
    _objectsContainer->setFocusProxy(_objectsController.view());
}

void ObjectsSelectorVC::applyRequest()
{
    // Stops the old context's reports before the table changes over. Without a request, no
    // observer takes its place.
    _observer.reset();
    if (!_request) {
        _objectsController.setConfiguration(std::nullopt);
        return;
    }

    const auto candidates = std::make_shared<OrvUIObjectsCore::EntityRequest>(_request->context, _request->entity);
    candidates->setPredicate(_request->predicate);
    _objectsController.setConfiguration(ObjectsTableView::Configuration{
        .baseId = Loom::identifierPrefix + ".orv.objectsselector.objectscontroller",
        .request = candidates,
        .isEditable = false,
        .allowsMultipleSelection = _request->allowsMultipleSelection,
    });

    // Created after the configuration, so that a report finds the table already set up for this
    // context.
    _observer.emplace(_request->context, OrvKit::ContextObserver::HandledNotification::DidChangeObjects);
    connect(&*_observer, &OrvKit::ContextObserver::changed, this,
            [this](const auto& objects) { _objectsController.contextDidChange(CoreDataChanges(objects)); });
    // Resumed last, once the handler is connected.
    _observer->resume();
}

} // namespace OrvUIObjects
