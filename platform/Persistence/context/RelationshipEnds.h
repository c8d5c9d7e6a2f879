#pragma once

#include <Persistence/model/NSManagedObjectModel.h>

#include <deque>

namespace Persistence {

/// One end of a relationship. Every end has an inverse: where the model has none there is a hidden one, so that
/// keeping both sides in step, and finding what leads to a deleted object, work alike for all relationships.
struct RelationshipEnd {
    /// Null for a hidden end.
    const NSRelationshipDescription* relationship = nullptr;
    const NSEntityDescription* entity = nullptr;
    const NSEntityDescription* destination = nullptr;
    /// May be the end itself.
    const RelationshipEnd* inverse = nullptr;
    bool isToMany = false;
    bool isOrdered = false;
    bool isTransient = false;

    bool isHidden() const { return !relationship; }
};

/// The ends of all relationships of a model.
class RelationshipEnds {
public:
    explicit RelationshipEnds(const NSManagedObjectModel& model);
    RelationshipEnds(const RelationshipEnds&) = delete;
    RelationshipEnds& operator=(const RelationshipEnds&) = delete;

    /// Null for anything but a relationship.
    const RelationshipEnd* of(const NSPropertyDescription* property) const { return _byProperty.value(property); }
    /// Inherited and hidden ones included.
    const std::vector<const RelationshipEnd*>& of(const NSEntityDescription* entity) const
    {
        return _byEntity[entity->index()];
    }

private:
    std::deque<RelationshipEnd> _ends;
    QHash<const NSPropertyDescription*, const RelationshipEnd*> _byProperty;
    std::vector<std::vector<const RelationshipEnd*>> _byEntity;
};

} // namespace Persistence
