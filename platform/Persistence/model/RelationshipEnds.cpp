/*
 * Gives each relationship that has a destination an end, links it to an inverse end and lists the
 * ends by entity. The constructor works in passes that build on each other: visible ends first,
 * then inverses, with hidden ends appended where none fits, then named inverses, and last the
 * lists by entity. The ends point at each other inside one deque that grows only at its back, so
 * their addresses stay valid.
 */
#include "RelationshipEnds.h"

namespace Persistence {

namespace {

/// The inverse, if the two agree with each other and are both stored or both transient.
const NSRelationshipDescription* partnerOf(const NSRelationshipDescription* relationship)
{
    const NSRelationshipDescription* inverse = relationship->inverseRelationship();
    // isKindOf allows for inheritance: the destination may be a subentity of the entity that
    // declares the inverse.
    const bool agrees = inverse && inverse->inverseRelationship() == relationship
                        && inverse->isTransient() == relationship->isTransient()
                        && relationship->destinationEntity()->isKindOf(inverse->entity())
                        && inverse->destinationEntity()->isKindOf(relationship->entity());
    return agrees ? inverse : nullptr;
}

} // namespace

RelationshipEnds::RelationshipEnds(const NSManagedObjectModel& model)
{
    for (const auto* entity : model.entities()) {
        for (const auto& [name, relationship] : entity->relationshipsByName()) {
            // A relationship listed under an entity other than its own is skipped, so it gets a
            // single end, at the entity that declares it.
            if (relationship->entity() != entity || !relationship->destinationEntity())
                continue;
            _byProperty[relationship] = &_ends.emplace_back(RelationshipEnd{
                .relationship = relationship,
                .entity = entity,
                .destination = relationship->destinationEntity(),
                .isToMany = relationship->isToMany(),
                .isOrdered = relationship->isToMany() && relationship->isOrdered(),
                .isTransient = relationship->isTransient(),
            });
        }
    }

    // Taken before the loop, which appends hidden ends to the same deque. Those have their inverse
    // already and no relationship to look at.
    const size_t visibleCount = _ends.size();
    for (size_t index = 0; index < visibleCount; ++index) {
        // The reference outlives the emplace_back below because a deque does not move its elements
        // when it grows at an end. A vector could.
        RelationshipEnd& end = _ends[index];
        // A store gives each member of a to-many relationship without inverse one owner at most.
        const RelationshipEnd hidden{.entity = end.destination,
                                     .destination = end.entity,
                                     .inverse = &end,
                                     .isToMany = !end.isToMany || end.isTransient,
                                     .isTransient = end.isTransient};
        const auto* partner = partnerOf(end.relationship);
        end.inverse = partner ? of(partner) : &_ends.emplace_back(hidden);
    }

    // Has to follow the loop above, since addNamedInverse looks at the inverse of the end.
    for (size_t index = 0; index < visibleCount; ++index)
        addNamedInverse(_ends[index]);

    // Each end goes to its entity and all below it, which keeps each list in the order of the ends.
    _byEntity.resize(model.entities().size());
    for (const RelationshipEnd& end : _ends)
        addToFamily(end.entity, &end);
}

// An end of an entity with two direct subentities and none below them is listed three times, as
// the same pointer.
void RelationshipEnds::addToFamily(const NSEntityDescription* entity, const RelationshipEnd* end)
{
    _byEntity[entity->index()].push_back(end);
    for (const auto* subentity : entity->subentities())
        addToFamily(subentity, end);
}

void RelationshipEnds::addNamedInverse(RelationshipEnd& end)
{
    const NSRelationshipDescription* named = end.relationship->inverseRelationship();
    // The end needs a named inverse to which it is not linked already, and both must be stored or
    // both transient.
    if (!named || !end.inverse->isHidden() || named->isTransient() != end.isTransient)
        return;
    RelationshipEnd* namedEnd = _byProperty.value(named);
    if (!namedEnd)
        return;
    end.namedInverse = namedEnd;
    // Say A.b names B.a, which names another relationship: the hidden inverse of A.b then joins
    // the followers of B.a, provided both are to-one.
    if (!end.isToMany && !namedEnd->isToMany)
        namedEnd->followers.push_back(end.inverse);
}

} // namespace Persistence
