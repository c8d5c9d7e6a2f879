/*
 * Keeps an entity's place in the inheritance tree, and flat property lists in which the inherited
 * properties come before its own. When an entity gets or loses its parent, or a property is added
 * above it, relistProperties() runs for it and everything below, so that the lists and each
 * property's index stay in step. Ownership runs downwards through shared pointers; the links back
 * up are raw and are cleared on release.
 */
#include "NSEntityDescription.h"

#include <Keel/Fatal.h>

namespace Persistence {

NSEntityDescription::NSEntityDescription(QString name)
    : _name(std::move(name))
    , _className(QStringLiteral("NSManagedObject"))
{}

NSEntityDescription::~NSEntityDescription()
{
    // Others may share the sub-entities and properties and keep them longer than this entity, so
    // no raw pointer to it may stay behind in them.
    releaseSubentities();
    for (const auto& property : _ownProperties)
        property->_entity = nullptr;
}

const NSEntityDescription* NSEntityDescription::rootEntity() const
{
    return _superentity ? _superentity->rootEntity() : this;
}

std::vector<const NSEntityDescription*> NSEntityDescription::subentities() const
{
    std::vector<const NSEntityDescription*> entities;
    entities.reserve(_subentities.size());
    for (const auto& subentity : _subentities)
        entities.push_back(subentity.get());
    return entities;
}

void NSEntityDescription::setSubentities(std::vector<std::shared_ptr<NSEntityDescription>> subentities)
{
    releaseSubentities();
    _subentities = std::move(subentities);
    for (const auto& subentity : _subentities) {
        // Checked before linking. An entity that is listed twice fails at its second turn, as it
        // then has a parent; isKindOf() finds the entity itself or one of its ancestors, which
        // would make the recursive methods run in a circle.
        Keel::precondition(!subentity->_superentity && !isKindOf(subentity.get()), "Entities must form a tree");
        subentity->_superentity = this;
        subentity->relistProperties();
    }
}

void NSEntityDescription::releaseSubentities()
{
    for (const auto& subentity : _subentities) {
        subentity->_superentity = nullptr;
        subentity->relistProperties();
    }
    _subentities.clear();
}

bool NSEntityDescription::isKindOf(const NSEntityDescription* entity) const
{
    return this == entity || (_superentity && _superentity->isKindOf(entity));
}

void NSEntityDescription::addProperty(std::shared_ptr<NSPropertyDescription> property)
{
    property->_entity = this;
    property->_index = static_cast<int>(_properties.size());
    listProperty(*property);
    _ownProperties.push_back(std::move(property));
    // The new property takes a place before the sub-entities' own ones. If this entity had 2
    // properties, a child's first own property moves from index 2 to 3.
    for (const auto& subentity : _subentities)
        subentity->relistProperties();
}

const NSPropertyDescription* NSEntityDescription::propertyNamed(const QString& name) const
{
    const auto found = _propertiesByName.find(name);
    return found == _propertiesByName.end() ? nullptr : found->second;
}

void NSEntityDescription::listProperty(const NSPropertyDescription& property)
{
    _properties.push_back(&property);
    // The last property of a name wins the lookup, so an entity's own one hides an inherited one
    // there, while the flat list keeps both.
    _propertiesByName[property.name()] = &property;
    if (const auto* attribute = property.asAttribute())
        _attributesByName[property.name()] = attribute;
    else if (const auto* relationship = property.asRelationship())
        _relationshipsByName[property.name()] = relationship;
}

void NSEntityDescription::relistProperties()
{
    _properties.clear();
    _propertiesByName.clear();
    _attributesByName.clear();
    _relationshipsByName.clear();
    if (_superentity) {
        // Reads the parent's finished list, so a parent must be relisted before its children.
        // Inherited properties land at the same positions as in the parent, and their index needs
        // no change.
        for (const NSPropertyDescription* property : _superentity->_properties)
            listProperty(*property);
    }
    for (const auto& property : _ownProperties) {
        property->_index = static_cast<int>(_properties.size());
        listProperty(*property);
    }
    for (const auto& subentity : _subentities)
        subentity->relistProperties();
}

} // namespace Persistence
