/*
 * Builds the ends of a model's relationships in three passes that depend on their order. The first
 * makes an end for each declared relationship, the second pairs the ends or adds hidden inverses,
 * and the third lists for each entity the ends that apply to it.
 */
#include "RelationshipEnds.h"

namespace Persistence {

namespace {

/// The inverse, if the two agree with each other and are both stored or both transient.
const NSRelationshipDescription* partnerOf(const NSRelationshipDescription* relationship)
{
    const NSRelationshipDescription* inverse = relationship->inverseRelationship();
    // The kind checks let either side be declared on a super-entity of the other's destination.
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
            // An inherited relationship also turns up under sub-entities, but gets its one end
            // from the entity that declares it.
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

    // The count is taken before hidden ends are appended: they have their inverse already, and no
    // relationship for partnerOf() to read.
    for (size_t index = 0, visibleCount = _ends.size(); index < visibleCount; ++index) {
        // The reference outlasts the emplace_back() below, since a deque does not move its
        // elements when it grows at the end.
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

    // Entities must come in the order of their index(), by which of() looks up the list.
    for (const auto* entity : model.entities()) {
        auto& ends = _byEntity.emplace_back();
        for (const RelationshipEnd& end : _ends) {
            if (entity->isKindOf(end.entity))
                ends.push_back(&end);
        }
    }
}

} // namespace Persistence
