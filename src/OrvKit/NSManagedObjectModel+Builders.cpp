/*
 * Builds models, entities, attributes and relationships from plain arguments, so that a caller
 * need not set each property by hand. A relationship's kind is turned into a maximum and a minimum
 * count, and one overload sets these for all the others. The overload that takes two entities
 * makes both directions, links them and adds them to their entities.
 */
#include "NSManagedObjectModel+Builders.h"

namespace OrvKit {

int maxCount(RelationshipKind kind)
{
    return kind == RelationshipKind::ToOne ? 1 : 0;
}

int minCount(RelationshipKind)
{
    // Zero for both kinds, so a relationship made from a kind may be empty. A caller that needs a
    // minimum passes the counts itself.
    return 0;
}

RelationshipKind relationshipKind(BidirectionalRelationship shape)
{
    using enum BidirectionalRelationship;
    // The second word of the shape decides: with ManyToOne, each owner has one destination, so
    // this side is to-one with a maximum count of 1.
    return shape == OneToOne || shape == ManyToOne ? RelationshipKind::ToOne : RelationshipKind::ToMany;
}

RelationshipKind inverseRelationshipKind(BidirectionalRelationship shape)
{
    using enum BidirectionalRelationship;
    // Here the first word decides: the inverse of ManyToOne is to-many, with a maximum count of 0,
    // and that of OneToMany is to-one.
    return shape == OneToOne || shape == OneToMany ? RelationshipKind::ToOne : RelationshipKind::ToMany;
}

std::shared_ptr<NSManagedObjectModel> makeModel(std::vector<std::shared_ptr<NSEntityDescription>> entities)
{
    auto model = std::make_shared<NSManagedObjectModel>();
    model->setEntities(std::move(entities));
    return model;
}

std::shared_ptr<NSEntityDescription> makeEntity(const QString& name,
                                                std::vector<std::shared_ptr<NSEntityDescription>> subentities,
                                                const std::vector<std::shared_ptr<NSPropertyDescription>>& properties)
{
    auto entity = std::make_shared<NSEntityDescription>(name);
    entity->setSubentities(std::move(subentities));
    // The properties are added in the order given.
    for (const auto& property : properties)
        entity->addProperty(property);
    return entity;
}

std::shared_ptr<NSAttributeDescription> makeAttribute(const QString& name, NSAttributeType type,
                                                      Optionality optionality)
{
    auto attribute = std::make_shared<NSAttributeDescription>();
    attribute->setName(name);
    attribute->setAttributeType(type);
    attribute->setOptional(optionality == Optionality::Optional);
    return attribute;
}

std::shared_ptr<NSRelationshipDescription> makeRelationship(const QString& name, const NSEntityDescription* destination,
                                                            const NSRelationshipDescription* inverse,
                                                            RelationshipKind kind)
{
    // ToOne gives the counts 1 and 0, ToMany 0 and 0.
    return makeRelationship(name, destination, inverse, maxCount(kind), minCount(kind));
}

std::shared_ptr<NSRelationshipDescription> makeRelationship(const QString& name, const NSEntityDescription* destination,
                                                            const NSRelationshipDescription* inverse, int maxCount,
                                                            int minCount)
{
    auto relationship = std::make_shared<NSRelationshipDescription>();
    relationship->setName(name);
    relationship->setDestinationEntity(destination);
    // Only the new relationship is told of its inverse here; the overload for two entities also
    // does so for the other side.
    relationship->setInverseRelationship(inverse);
    relationship->setMaxCount(maxCount);
    relationship->setMinCount(minCount);
    return relationship;
}

RelationshipPair makeRelationship(NSEntityDescription& entity, BidirectionalRelationship shape, const QString& name,
                                  NSEntityDescription& destination, const QString& inverseName)
{
    // Each side needs the address of the other, so the first is made without an inverse and gets
    // it once the second exists.
    const auto relationship = makeRelationship(name, &destination, nullptr, relationshipKind(shape));
    const auto inverse = makeRelationship(inverseName, &entity, relationship.get(), inverseRelationshipKind(shape));
    relationship->setInverseRelationship(inverse.get());
    // When both arguments are the same entity, as for a parent and its children, it gets both
    // properties, the relationship before its inverse.
    entity.addProperty(relationship);
    destination.addProperty(inverse);
    return {relationship, inverse};
}

} // namespace OrvKit
