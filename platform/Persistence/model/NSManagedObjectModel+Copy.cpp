/*
 * Copies a model in passes. Entities are cloned one by one, linked into the same tree and handed
 * to a new model; only then can pointers into the original be exchanged for their counterparts,
 * because these are looked up by name in the new model. The original has to stay unchanged
 * meanwhile, as its indexes and pointers guide the work.
 */
#include "NSManagedObjectModel.h"

namespace Persistence {

namespace {

// The copy constructors also take over the declaring entity and the index of the original;
// addProperty() then overwrites both.
std::shared_ptr<NSPropertyDescription> clone(const NSPropertyDescription& property)
{
    if (const auto* attribute = property.asAttribute()) {
        // Has to be asked before the plain attribute copy, which would cut off the derived part.
        if (attribute->isDerived())
            return std::make_shared<NSDerivedAttributeDescription>(
                static_cast<const NSDerivedAttributeDescription&>(property));
        return std::make_shared<NSAttributeDescription>(*attribute);
    }
    if (const auto* relationship = property.asRelationship())
        return std::make_shared<NSRelationshipDescription>(*relationship);
    if (const auto* fetchedProperty = property.asFetchedProperty())
        return std::make_shared<NSFetchedPropertyDescription>(*fetchedProperty);
    return std::make_shared<NSPropertyDescription>(property);
}

/// Without its sub-entities, and with properties that still lead into the original's model.
std::shared_ptr<NSEntityDescription> clone(const NSEntityDescription& original)
{
    auto entity = std::make_shared<NSEntityDescription>(original.name());
    entity->setManagedObjectClassName(original.managedObjectClassName());
    entity->setAbstract(original.isAbstract());
    entity->setUniquenessConstraints(original.uniquenessConstraints());
    entity->setIndexes(original.indexes());
    entity->setUserInfo(original.userInfo());
    entity->setVersionHashModifier(original.versionHashModifier());
    for (const NSPropertyDescription* property : original.properties()) {
        // The list holds inherited properties too. They are left out here, since the clone gets
        // them from its parent's clone when setSubentities() links the two.
        if (property->entity() == &original)
            entity->addProperty(clone(*property));
    }
    return entity;
}

const NSEntityDescription* counterpart(const NSEntityDescription* entity, const NSManagedObjectModel& copy)
{
    return entity ? copy.entityNamed(entity->name()) : nullptr;
}

// Looks in the entity that declares the relationship, then for the name. The result is null when
// either is not found, or when the property of that name is of another kind.
const NSRelationshipDescription* counterpart(const NSRelationshipDescription* relationship,
                                             const NSManagedObjectModel& copy)
{
    const auto* entity = relationship ? counterpart(relationship->entity(), copy) : nullptr;
    const auto* property = entity ? entity->propertyNamed(relationship->name()) : nullptr;
    return property ? property->asRelationship() : nullptr;
}

NSFetchRequest counterpart(NSFetchRequest request, const NSManagedObjectModel& copy)
{
    request.entity = counterpart(request.entity, copy);
    return request;
}

// Until this runs, a cloned property still points to entities and relationships of the original.
// The casts are dynamic because the asRelationship() family gives only const access.
void redirect(NSPropertyDescription& property, const NSManagedObjectModel& copy)
{
    if (auto* relationship = dynamic_cast<NSRelationshipDescription*>(&property)) {
        relationship->setDestinationEntity(counterpart(relationship->destinationEntity(), copy));
        relationship->setInverseRelationship(counterpart(relationship->inverseRelationship(), copy));
    } else if (auto* fetchedProperty = dynamic_cast<NSFetchedPropertyDescription*>(&property)) {
        if (const auto& request = fetchedProperty->fetchRequest())
            fetchedProperty->setFetchRequest(counterpart(*request, copy));
    }
}

} // namespace

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::copy() const
{
    std::vector<std::shared_ptr<NSEntityDescription>> entities;
    entities.reserve(_entities.size());
    // Clones are added in the order of _entities, so an entity's index() is also the position of
    // its clone.
    for (const NSEntityDescription* entity : _entities)
        entities.push_back(clone(*entity));
    for (const NSEntityDescription* entity : _entities) {
        std::vector<std::shared_ptr<NSEntityDescription>> subentities;
        for (const auto& subentity : entity->_subentities) {
            // A sub-entity that belongs to another model has no clone here, and its index counts
            // in that other model. For the rest, a parent at 2 with a child at 5 makes entities[5]
            // a child of entities[2].
            if (subentity->_model == this)
                subentities.push_back(entities[subentity->index()]);
        }
        entities[entity->index()]->setSubentities(std::move(subentities));
    }

    auto model = std::make_shared<NSManagedObjectModel>();
    // Must come before the redirecting, which searches the new model by name. The vector is passed
    // as a copy because the loop below still needs it.
    model->setEntities(entities);
    for (const auto& entity : entities) {
        for (const auto& property : entity->ownProperties())
            redirect(*property, *model);
    }
    for (const auto& [name, request] : _templates)
        model->setFetchRequestTemplate(name, counterpart(request, *model));
    model->_localizations = _localizations;
    model->_versionIdentifiers = _versionIdentifiers;
    return model;
}

} // namespace Persistence
