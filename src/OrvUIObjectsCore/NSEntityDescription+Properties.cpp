/*
 * Selects and orders an entity's properties. The lists all pass through sortedByName(), and the
 * narrower ones only erase from a sorted list, so the order survives. The default sorting rests on
 * this, as it takes the first sortable attribute.
 */
#include "NSAttributeType+Supported.h"
#include "NSEntityDescription+Properties.h"

#include <OrvKit/AttributeType.h>

namespace OrvUIObjectsCore {

namespace {

// Names are compared composed, so that an accented letter sorts alike whether stored as one code
// point or two. In UTF-16, U+1F600 starts with the unit D83D and would come before U+FF5E; as code
// points it comes after. Names equal once composed keep their incoming order.
template <typename Property>
std::vector<const Property*> sortedByName(std::vector<const Property*> properties)
{
    // QString compares UTF-16 units, which is not the order of code points.
    std::ranges::stable_sort(properties, {}, [](const Property* property) {
        return property->name().normalized(QString::NormalizationForm_C).toStdU32String();
    });
    return properties;
}

// The map is already ordered, but by QString's comparison, so its values are sorted again.
template <typename Property>
std::vector<const Property*> sortedByName(const std::map<QString, const Property*>& propertiesByName)
{
    std::vector<const Property*> properties;
    properties.reserve(propertiesByName.size());
    for (const auto& [name, property] : propertiesByName)
        properties.push_back(property);
    return sortedByName(std::move(properties));
}

} // namespace

std::vector<const NSAttributeDescription*> supportedAttributes(const NSEntityDescription* entity)
{
    auto attributes = sortedByName(entity->attributesByName());
    // Transient attributes are dropped whatever their type.
    std::erase_if(attributes, [](const auto* attribute) {
        return attribute->isTransient() || !isSupported(attribute->attributeType());
    });
    return attributes;
}

std::vector<const NSRelationshipDescription*> supportedRelationships(const NSEntityDescription* entity)
{
    return sortedByName(entity->relationshipsByName());
}

std::vector<const NSFetchedPropertyDescription*> supportedFetchedProperties(const NSEntityDescription* entity)
{
    return sortedByName(fetchedProperties(entity));
}

std::vector<const NSPropertyDescription*> supportedProperties(const NSEntityDescription* entity)
{
    // Three separately sorted runs are joined and not sorted as a whole, so an attribute comes
    // before a relationship even if its name is later.
    std::vector<const NSPropertyDescription*> properties;
    std::ranges::copy(supportedAttributes(entity), std::back_inserter(properties));
    std::ranges::copy(supportedRelationships(entity), std::back_inserter(properties));
    std::ranges::copy(supportedFetchedProperties(entity), std::back_inserter(properties));
    return properties;
}

std::vector<const NSAttributeDescription*> sortableAttributes(const NSEntityDescription* entity)
{
    auto attributes = supportedAttributes(entity);
    std::erase_if(attributes, [](const auto* attribute) { return !OrvKit::isSortable(OrvKit::type(attribute)); });
    return attributes;
}

NSSortDescriptor bestSortDescriptor(const NSEntityDescription* entity)
{
    const auto attributes = sortableAttributes(entity);
    // With sortable attributes name and age the key is age. The fallback keeps the key from being
    // empty when an entity has none.
    return {.key = attributes.empty() ? "objectID" : attributes.front()->name()};
}

} // namespace OrvUIObjectsCore
