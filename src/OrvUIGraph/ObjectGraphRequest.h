#pragma once

#include "Forward.h"

#include <OrvUIObjectsCore/ObjectsViewRequest.h>

namespace OrvUIGraph {

/// What one page of the navigator shows. Requests are shared, and never compared by value.
class ObjectGraphRequest {
public:
    /// The edits that a page allows.
    struct Features {
        bool insertions = false;
        bool deletions = false;

        bool operator==(const Features&) const = default;
    };

    enum class ValidationStatus {
        Valid,
        /// The object lives, but its to-one relationship is empty.
        PartiallyValid,
        /// The object that the page starts from has been deleted.
        Invalid,
    };

    ObjectGraphRequest(const ObjectGraphRequest&) = delete;
    ObjectGraphRequest& operator=(const ObjectGraphRequest&) = delete;
    virtual ~ObjectGraphRequest() = default;

    /// Of the kind that suits the relationship.
    static GraphRequestRef relationship(const NSRelationshipDescription* relationship, const ObjectRef& object,
                                        const ContextRef& context);
    static ObjectsRequestRef entity(std::shared_ptr<OrvUIObjectsCore::EntityRequest> request);
    static ObjectsRequestRef fetchedProperty(std::shared_ptr<OrvUIObjectsCore::FetchedPropertyRequest> request);
    static ObjectsRequestRef fetch(std::shared_ptr<OrvUIObjectsCore::FetchRequestTemplateRequest> request);
    static ObjectsRequestRef orderedToMany(std::shared_ptr<OrvUIObjectsCore::OrderedToManyRelationshipRequest> request);
    static ObjectsRequestRef toMany(std::shared_ptr<OrvUIObjectsCore::ToManyRelationshipRequest> request);
    static ToOneRequestRef toOne(ContextRef context, ObjectRef object, const NSRelationshipDescription* relationship);

    const ContextRef& context() const { return _context; }
    virtual Features features() const = 0;
    virtual ValidationStatus validationStatus() const = 0;

    /// Whether it has the feature, and its object is still there to take a new member.
    bool allowsInsertionNow() const { return features().insertions && validationStatus() == ValidationStatus::Valid; }

    /// This request as one of the two kinds, or null when it is of the other.
    virtual const ObjectGraphObjectsRequest* asObjects() const { return nullptr; }
    virtual const ObjectGraphToOneRelationshipRequest* asToOne() const { return nullptr; }

protected:
    explicit ObjectGraphRequest(ContextRef context);

private:
    ContextRef _context;
};

/// A page with a table of objects.
class ObjectGraphObjectsRequest final : public ObjectGraphRequest {
public:
    explicit ObjectGraphObjectsRequest(OrvUIObjectsCore::ObjectsViewRequest objectsViewRequest);

    const OrvUIObjectsCore::ObjectsViewRequest& objectsViewRequest() const { return _objectsViewRequest; }

    Features features() const override;
    ValidationStatus validationStatus() const override;
    const ObjectGraphObjectsRequest* asObjects() const override { return this; }

private:
    OrvUIObjectsCore::ObjectsViewRequest _objectsViewRequest;
};

/// A page with the one object at the end of a to-one relationship.
class ObjectGraphToOneRelationshipRequest final : public ObjectGraphRequest {
public:
    /// The relationship must be to-one, and the object's entity must have or inherit it.
    ObjectGraphToOneRelationshipRequest(ContextRef context, ObjectRef object,
                                        const NSRelationshipDescription* relationship);

    /// The object that the relationship starts from.
    const ObjectRef& object() const { return _object; }
    const NSRelationshipDescription* relationship() const { return _relationship; }
    /// Null while the relationship is empty, or holds a deleted object, as it does under the Deny rule.
    ObjectRef relatedObject() const;
    const NSEntityDescription* destinationEntity() const { return _relationship->destinationEntity(); }

    /// Inserts an object and assigns it. Not for an invalid request.
    ObjectRef addObject() const;

    Features features() const override { return {}; }
    ValidationStatus validationStatus() const override;
    const ObjectGraphToOneRelationshipRequest* asToOne() const override { return this; }

private:
    ObjectRef _object;
    const NSRelationshipDescription* _relationship;
};

} // namespace OrvUIGraph
