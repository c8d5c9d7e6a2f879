#pragma once

// Short ways to make a model in code.

#include "Forward.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace OrvKit {

using Persistence::NSAttributeType;

enum class Optionality { Required, Optional };

enum class RelationshipKind { ToOne, ToMany };

/// 1, or 0 for no upper bound.
int maxCount(RelationshipKind kind);
int minCount(RelationshipKind kind);

/// The shape of a pair of inverse relationships, seen from the entity that owns the first.
enum class BidirectionalRelationship { OneToOne, OneToMany, ManyToOne, ManyToMany };

RelationshipKind relationshipKind(BidirectionalRelationship shape);
RelationshipKind inverseRelationshipKind(BidirectionalRelationship shape);

std::shared_ptr<NSManagedObjectModel> makeModel(std::vector<std::shared_ptr<NSEntityDescription>> entities);

template <std::same_as<std::shared_ptr<NSEntityDescription>>... Entities>
std::shared_ptr<NSManagedObjectModel> makeModel(const Entities&... entities)
{
    return makeModel(std::vector<std::shared_ptr<NSEntityDescription>>{entities...});
}

std::shared_ptr<NSEntityDescription> makeEntity(const QString& name,
                                                std::vector<std::shared_ptr<NSEntityDescription>> subentities,
                                                const std::vector<std::shared_ptr<NSPropertyDescription>>& properties);

std::shared_ptr<NSAttributeDescription> makeAttribute(const QString& name, NSAttributeType type,
                                                      Optionality optionality);

/// The destination and the inverse may be null.
std::shared_ptr<NSRelationshipDescription> makeRelationship(const QString& name, const NSEntityDescription* destination,
                                                            const NSRelationshipDescription* inverse,
                                                            RelationshipKind kind);
std::shared_ptr<NSRelationshipDescription> makeRelationship(const QString& name, const NSEntityDescription* destination,
                                                            const NSRelationshipDescription* inverse, int maxCount,
                                                            int minCount);

struct RelationshipPair {
    std::shared_ptr<NSRelationshipDescription> relationship;
    std::shared_ptr<NSRelationshipDescription> inverse;
};

/// Appends a relationship to the entity, and its inverse to the destination.
RelationshipPair makeRelationship(NSEntityDescription& entity, BidirectionalRelationship shape, const QString& name,
                                  NSEntityDescription& destination, const QString& inverseName);

} // namespace OrvKit
