/*
 * Builds the requests that identify pages, and tells which edits each allows and whether its
 * objects still exist. The factories for tables go through wrap(), which puts the specific request
 * into an ObjectGraphObjectsRequest; toOne() builds the other kind. Validity is not stored but
 * asked of the objects at each call, so the answer can change during the life of a request.
 */
#include "ObjectGraphRequest.h"

#include <Keel/Fatal.h>
#include <OrvKit/NSManagedObject+Relationships.h>

namespace OrvUIGraph {

using OrvUIObjectsCore::EntityRequest;
using OrvUIObjectsCore::FetchedPropertyRequest;
using OrvUIObjectsCore::FetchRequestTemplateRequest;
using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::OrderedToManyRelationshipRequest;
using OrvUIObjectsCore::ToManyRelationshipRequest;
using Persistence::ContextRef;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectRef;
using Persistence::Value;

// The factories pass shared pointers to specific requests, which convert implicitly to the
// ObjectsViewRequest taken here.
static ObjectsRequestRef wrap(const ObjectsViewRequest& request)
{
    return std::make_shared<ObjectGraphObjectsRequest>(request);
}

ObjectGraphRequest::ObjectGraphRequest(ContextRef context)
    : _context(std::move(context))
{}

GraphRequestRef ObjectGraphRequest::relationship(const NSRelationshipDescription* relationship, const ObjectRef& object,
                                                 const ContextRef& context)
{
    // To-one is settled first, since order matters just among to-many relationships.
    if (OrvKit::isToOne(relationship))
        return toOne(context, object, relationship);
    if (relationship->isOrdered())
        return orderedToMany(std::make_shared<OrderedToManyRelationshipRequest>(context, object, relationship));
    return toMany(std::make_shared<ToManyRelationshipRequest>(context, object, relationship));
}

ObjectsRequestRef ObjectGraphRequest::entity(std::shared_ptr<EntityRequest> request)
{
    return wrap(std::move(request));
}

ObjectsRequestRef ObjectGraphRequest::fetchedProperty(std::shared_ptr<FetchedPropertyRequest> request)
{
    return wrap(std::move(request));
}

ObjectsRequestRef ObjectGraphRequest::fetch(std::shared_ptr<FetchRequestTemplateRequest> request)
{
    return wrap(std::move(request));
}

ObjectsRequestRef ObjectGraphRequest::orderedToMany(std::shared_ptr<OrderedToManyRelationshipRequest> request)
{
    return wrap(std::move(request));
}

ObjectsRequestRef ObjectGraphRequest::toMany(std::shared_ptr<ToManyRelationshipRequest> request)
{
    return wrap(std::move(request));
}

ToOneRequestRef ObjectGraphRequest::toOne(ContextRef context, ObjectRef object,
                                          const NSRelationshipDescription* relationship)
{
    return std::make_shared<ObjectGraphToOneRelationshipRequest>(std::move(context), std::move(object), relationship);
}

// The base is initialized before the member, so the context is read before the request is moved
// from.
ObjectGraphObjectsRequest::ObjectGraphObjectsRequest(ObjectsViewRequest objectsViewRequest)
    : ObjectGraphRequest(objectsViewRequest.context())
    , _objectsViewRequest(std::move(objectsViewRequest))
{}

ObjectGraphRequest::Features ObjectGraphObjectsRequest::features() const
{
    using enum ObjectsViewRequest::Kind;
    const auto kind = _objectsViewRequest.kind();
    // Tables of an entity or a relationship take new objects; those filled by a fetch request or a
    // fetched property do not. Deletion is offered for all kinds.
    return {.insertions = kind != FetchRequest && kind != FetchedProperty, .deletions = true};
}

ObjectGraphRequest::ValidationStatus ObjectGraphObjectsRequest::validationStatus() const
{
    // A table is either valid or not; PartiallyValid comes from to-one requests.
    return _objectsViewRequest.isValid() ? ValidationStatus::Valid : ValidationStatus::Invalid;
}

ObjectGraphToOneRelationshipRequest::ObjectGraphToOneRelationshipRequest(ContextRef context, ObjectRef object,
                                                                         const NSRelationshipDescription* relationship)
    : ObjectGraphRequest(std::move(context))
    , _object(std::move(object))
    , _relationship(relationship)
{
    Keel::precondition(OrvKit::isToOne(relationship), "The relationship is not to-one");
    // The parameter has been moved from by now, so the member is read, and it must not be null.
    // isKindOf() also admits an object of a subentity, which inherits the relationship.
    Keel::precondition(_object->entity()->isKindOf(relationship->entity()), "The object has no such relationship");
}

ObjectRef ObjectGraphToOneRelationshipRequest::relatedObject() const
{
    const Value value = OrvKit::valueForRelationship(_object, _relationship);
    const ObjectRef related = value.object();
    // A deleted object counts as none, so validationStatus() then says PartiallyValid and ToOneVC
    // shows its placeholder.
    return related && !related->isDeleted() ? related : nullptr;
}

ObjectRef ObjectGraphToOneRelationshipRequest::addObject() const
{
    // The request itself stores nothing about the new object; relatedObject() finds it by reading
    // the relationship again.
    return OrvKit::addObject(_object, _relationship);
}

ObjectGraphRequest::ValidationStatus ObjectGraphToOneRelationshipRequest::validationStatus() const
{
    // Checked first, so that the relationship of a deleted object is not read. A living object
    // with an empty relationship falls through to PartiallyValid.
    if (_object->isDeleted())
        return ValidationStatus::Invalid;
    return relatedObject() ? ValidationStatus::Valid : ValidationStatus::PartiallyValid;
}

} // namespace OrvUIGraph
