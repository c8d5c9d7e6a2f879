/*
 * Gives the navigator one interface to two kinds of page. The constructor finds out the kind by
 * casting, and later calls go either to the base classes that both kinds share or to the one kind
 * that can serve them. A page's state is put together from its request and, for a table, from its
 * current selection and filter.
 */
#include "GraphContent.h"

#include "GraphObjectsController.h"
#include "GraphState.h"
#include "ToOneVC.h"

#include <Keel/Fatal.h>

namespace OrvUIGraph {

using OrvKit::CoreDataChanges;
using OrvUIObjectsCore::FetchedPropertyRequest;
using OrvUIObjectsCore::FetchRequestTemplateRequest;
using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::RelationshipRequest;
using Persistence::ObjectList;

// Tries the special request classes in turn; a request that is none of them falls through to the
// plain entity state. A fetched property's state takes the selection but no filter.
static GraphState stateOfTable(const ObjectsViewRequest& request, const ObjectList& selection,
                               const std::optional<QString>& filter)
{
    if (const auto members = request.as<RelationshipRequest>())
        return GraphState::ToMany{members->object(), members->relationship(), selection, filter};
    if (const auto results = request.as<FetchedPropertyRequest>())
        return GraphState::FetchedProperty{results->object(), results->fetchedProperty(), selection};
    if (const auto results = request.as<FetchRequestTemplateRequest>()) {
        // The state gets a request object of its own, made from the same name, context and fetch
        // request, and so does not share the page's.
        auto copy =
            std::make_shared<FetchRequestTemplateRequest>(results->name(), results->context(), results->fetchRequest());
        return GraphState::FetchRequest{std::move(copy), selection, filter};
    }
    return GraphState::Entity{request.entity(), selection, filter};
}

GraphContent::GraphContent(Loom::ViewController* controller)
    : _objects(dynamic_cast<GraphObjectsController*>(controller))
    , _toOne(dynamic_cast<ToOneVC*>(controller))
{
    Keel::precondition(_objects || _toOne, "The controller is not a page");
}

// Role must be a base of both page classes. The constructor's check means that _toOne is set
// whenever _objects is null. The cast gives both branches of the conditional the common type
// Role*.
template <typename Role>
Role* GraphContent::pageAs() const
{
    return _objects ? static_cast<Role*>(_objects) : _toOne;
}

Loom::ViewController* GraphContent::controller() const
{
    return pageAs<Loom::ViewController>();
}

GraphRequestRef GraphContent::graphRequest() const
{
    return pageAs<HasGraphRequest>()->graphRequest();
}

GraphState GraphContent::makeGraphState() const
{
    const auto request = graphRequest();
    Keel::precondition(request != nullptr, "A page without a request has no state");
    if (const auto* toOne = request->asToOne())
        return GraphState::ToOne{toOne->object(), toOne->relationship(), toOne->relatedObject()};
    // Relies on a request that is not to-one belonging to a table, the way GraphController::push()
    // pairs them; _objects is used without a test.
    return stateOfTable(request->asObjects()->objectsViewRequest(), _objects->selectedObjects(),
                        _objects->filterString());
}

void GraphContent::insertObject() const
{
    if (_objects)
        _objects->insertObject();
}

void GraphContent::deleteObjects() const
{
    if (_objects) {
        _objects->deleteObjects();
    } else if (const auto& request = _toOne->request()) {
        // An empty relationship has no related object, and then nothing is deleted. The context
        // comes from the request, since the page itself has no delete command here.
        if (const auto object = request->relatedObject())
            request->context()->deleteObject(object);
    }
}

void GraphContent::applyFilter(const std::optional<QString>& filter) const
{
    if (_objects)
        _objects->applyFilter(filter);
}

void GraphContent::refresh() const
{
    if (_objects)
        _objects->refresh();
}

void GraphContent::contextDidChange(const CoreDataChanges& changes)
{
    pageAs<ContextChangesConsuming>()->contextDidChange(changes);
}

void GraphContent::contextDidSave(const CoreDataChanges& changes)
{
    pageAs<ContextChangesConsuming>()->contextDidSave(changes);
}

} // namespace OrvUIGraph
