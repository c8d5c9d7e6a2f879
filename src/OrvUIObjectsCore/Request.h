#pragma once

#include "Forward.h"

#include <Persistence/context/NSManagedObjectContext.h>
#include <Persistence/model/NSEntityDescription.h>
#include <Persistence/predicate/NSPredicate.h>

namespace OrvUIObjectsCore {

/// What one objects table shows. Requests are shared, and never compared by value.
class Request {
public:
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    virtual ~Request() = default;

    const ContextRef& context() const { return _context; }
    /// Of the rows; never null.
    virtual const NSEntityDescription* entity() const = 0;
    /// What a fetch of the rows asks for. Always true where the rows do not come from a fetch of their own.
    virtual PredicateRef predicate() const { return NSPredicate::truePredicate(); }
    /// Whether the request still makes sense after the context has changed.
    virtual bool isValid() const { return true; }
    /// Makes and connects a new object. Asking a template or a fetched property is a programming error.
    virtual ObjectRef addObject();

protected:
    explicit Request(ContextRef context);

private:
    ContextRef _context;
};

/// All objects of an entity.
class EntityRequest final : public Request {
public:
    EntityRequest(ContextRef context, const NSEntityDescription* entity);

    const NSEntityDescription* entity() const override { return _entity; }
    PredicateRef predicate() const override { return _predicate; }
    void setPredicate(PredicateRef predicate) { _predicate = std::move(predicate); }
    ObjectRef addObject() override;

private:
    const NSEntityDescription* _entity;
    PredicateRef _predicate = NSPredicate::truePredicate();
};

/// The results of one of the model's fetch-request templates, which must have an entity.
class FetchRequestTemplateRequest final : public Request {
public:
    FetchRequestTemplateRequest(QString name, ContextRef context, NSFetchRequest fetchRequest);

    const QString& name() const { return _name; }
    /// As the model holds it, with its variables unbound.
    const NSFetchRequest& fetchRequest() const { return _fetchRequest; }
    const NSEntityDescription* entity() const override { return _fetchRequest.entity; }
    PredicateRef predicate() const override;

private:
    QString _name;
    NSFetchRequest _fetchRequest;
};

/// What a property of one object leads to. The object's entity must have or inherit the property.
class PropertyRequest : public Request {
public:
    const ObjectRef& object() const { return _object; }
    bool isValid() const override { return !_object->isDeleted(); }

protected:
    PropertyRequest(ContextRef context, ObjectRef object, const NSPropertyDescription* property);

private:
    ObjectRef _object;
};

/// The members of a to-many relationship of one object.
class RelationshipRequest : public PropertyRequest {
public:
    const NSRelationshipDescription* relationship() const { return _relationship; }
    const NSEntityDescription* entity() const override { return _relationship->destinationEntity(); }
    /// The new object comes last in an ordered relationship.
    ObjectRef addObject() override;
    /// As they are now; the list does not follow later changes.
    ObjectList members() const;

protected:
    RelationshipRequest(ContextRef context, ObjectRef object, const NSRelationshipDescription* relationship);

private:
    const NSRelationshipDescription* _relationship;
};

/// Members that are fetched, so that they can be sorted and filtered.
class ToManyRelationshipRequest final : public RelationshipRequest {
public:
    ToManyRelationshipRequest(ContextRef context, ObjectRef object, const NSRelationshipDescription* relationship);

    /// Selects by the inverse relationship. Without one it names the present members.
    PredicateRef predicate() const override;
};

/// Members in the relationship's own order.
class OrderedToManyRelationshipRequest final : public RelationshipRequest {
public:
    OrderedToManyRelationshipRequest(ContextRef context, ObjectRef object,
                                     const NSRelationshipDescription* relationship);

    ObjectList orderedObjects() const { return members(); }
};

/// The results of a fetched property of one object.
class FetchedPropertyRequest final : public PropertyRequest {
public:
    FetchedPropertyRequest(ContextRef context, ObjectRef object, const NSFetchedPropertyDescription* fetchedProperty);

    const NSFetchedPropertyDescription* fetchedProperty() const { return _fetchedProperty; }
    /// Where the model names none, the entity that has the property stands in; fetching then fails.
    const NSEntityDescription* entity() const override;

private:
    const NSFetchedPropertyDescription* _fetchedProperty;
};

} // namespace OrvUIObjectsCore
