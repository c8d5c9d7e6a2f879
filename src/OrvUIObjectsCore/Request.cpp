/*
 * Answers, for each kind of request, which entity its rows have, which predicate selects them and
 * how a new object is made. Constructors check that the model parts fit the object, so later calls
 * can rely on it. The property requests build on one another: the base holds the object, the next
 * level the relationship and its members.
 */
#include "Request.h"

#include <Keel/Fatal.h>
#include <OrvKit/NSManagedObject+Relationships.h>
#include <OrvKit/NSManagedObjectContext+Objects.h>

namespace OrvUIObjectsCore {

Request::Request(ContextRef context)
    : _context(std::move(context))
{}

ObjectRef Request::addObject()
{
    // Reached by the requests that do not override it. EntityRequest and RelationshipRequest do.
    Keel::fatal("adding objects to those requests is not supported");
}

EntityRequest::EntityRequest(ContextRef context, const NSEntityDescription* entity)
    : Request(std::move(context))
    , _entity(entity)
{}

ObjectRef EntityRequest::addObject()
{
    return OrvKit::makeAndInsertObject(context(), _entity);
}

FetchRequestTemplateRequest::FetchRequestTemplateRequest(QString name, ContextRef context, NSFetchRequest fetchRequest)
    : Request(std::move(context))
    , _name(std::move(name))
    , _fetchRequest(std::move(fetchRequest))
{
    // entity() promises never to be null and returns this field, so callers must sort out
    // templates without an entity beforehand.
    Keel::precondition(_fetchRequest.entity != nullptr, "The template has no entity");
}

PredicateRef FetchRequestTemplateRequest::predicate() const
{
    // A template without a predicate selects everything, and callers get a predicate they can use
    // without a null check.
    return _fetchRequest.predicate ? _fetchRequest.predicate : NSPredicate::truePredicate();
}

PropertyRequest::PropertyRequest(ContextRef context, ObjectRef object, const NSPropertyDescription* property)
    : Request(std::move(context))
    , _object(std::move(object))
{
    // Checks the member, because the parameter has been moved from by now. An object of a
    // subentity passes for a property declared by its parent.
    Keel::precondition(_object->entity()->isKindOf(property->entity()), "The object does not have the property");
}

RelationshipRequest::RelationshipRequest(ContextRef context, ObjectRef object,
                                         const NSRelationshipDescription* relationship)
    : PropertyRequest(std::move(context), std::move(object), relationship)
    , _relationship(relationship)
{
    // members() expects a collection, which a to-one relationship would not give it.
    Keel::precondition(relationship->isToMany(), "The relationship is not to-many");
}

ObjectRef RelationshipRequest::addObject()
{
    return OrvKit::addObject(object(), _relationship);
}

ObjectList RelationshipRequest::members() const
{
    // Kept in a local so that the pointer taken from it stays usable until the list is copied out.
    // A value that holds no objects gives an empty list.
    const Value value = object()->value(_relationship);
    const auto* objects = value.objects();
    return objects ? *objects : ObjectList();
}

ToManyRelationshipRequest::ToManyRelationshipRequest(ContextRef context, ObjectRef object,
                                                     const NSRelationshipDescription* relationship)
    : RelationshipRequest(std::move(context), std::move(object), relationship)
{}

PredicateRef ToManyRelationshipRequest::predicate() const
{
    // An inverse that names another relationship back holds other links than these.
    const auto* inverse = relationship()->inverseRelationship();
    // The inverse can stand for this relationship only if the two name each other. Otherwise the
    // predicate lists the members of this moment, and has to be asked for again after they change.
    if (!inverse || inverse->inverseRelationship() != relationship())
        return NSPredicate::withFormat("SELF IN %@", {members()});
    // If the inverse is to-one and called "owner", this gives owner == object. If it is to-many,
    // ANY is needed, because one of several links has to match.
    return NSPredicate::withFormat(inverse->isToMany() ? "ANY %K == %@" : "%K == %@", {inverse->name(), object()});
}

OrderedToManyRelationshipRequest::OrderedToManyRelationshipRequest(ContextRef context, ObjectRef object,
                                                                   const NSRelationshipDescription* relationship)
    : RelationshipRequest(std::move(context), std::move(object), relationship)
{
    Keel::precondition(relationship->isOrdered(), "The relationship is not ordered");
}

FetchedPropertyRequest::FetchedPropertyRequest(ContextRef context, ObjectRef object,
                                               const NSFetchedPropertyDescription* fetchedProperty)
    : PropertyRequest(std::move(context), std::move(object), fetchedProperty)
    , _fetchedProperty(fetchedProperty)
{}

const NSEntityDescription* FetchedPropertyRequest::entity() const
{
    // The fetch request itself may be missing as well as its entity. Both cases fall back to the
    // entity that declares the property.
    const auto& request = _fetchedProperty->fetchRequest();
    return request && request->entity ? request->entity : _fetchedProperty->entity();
}

} // namespace OrvUIObjectsCore
