#pragma once

#include "NSManagedObjectModel.h"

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
    /// Where the model's inverse does not name this end back: the end of that inverse, which follows this one as it
    /// would where the application runs. The inverse above is then a hidden one.
    const RelationshipEnd* namedInverse = nullptr;
    /// The hidden inverses of the to-one ends that name this to-one end as their inverse without being named back.
    /// Their links hold only while this end leads back, so they are broken when it leads elsewhere.
    std::vector<const RelationshipEnd*> followers;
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
    void addNamedInverse(RelationshipEnd& end);
    void addToFamily(const NSEntityDescription* entity, const RelationshipEnd* end);

    std::deque<RelationshipEnd> _ends;
    QHash<const NSPropertyDescription*, RelationshipEnd*> _byProperty;
    std::vector<std::vector<const RelationshipEnd*>> _byEntity;
};

} // namespace Persistence
