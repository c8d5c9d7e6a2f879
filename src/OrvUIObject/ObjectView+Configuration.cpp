/*
 * Turns properties into the items that rows display. One constructor builds them from the unified
 * object through makeItems, the other takes them ready-made; both keep the unified object, from
 * which errors and snapshot are read later.
 */
#include "ObjectView.h"

namespace OrvUIObject {

// The property's kind picks the item type. For a fetched property the hasUtils argument and the
// errors are dropped, as its item is given neither. A property that is none of the three kinds
// ends in the fatal call.
static Item makeItem(const OrvKit::UnifiedObject& object, const NSPropertyDescription* property, bool hasUtils)
{
    const QString& name = property->name();
    const auto& errors = object.errors().errors(name);
    if (const auto* attribute = property->asAttribute()) {
        return {AttributeItem{.isChanged = object.changedProperties().contains(name),
                              .hasUtils = hasUtils,
                              .value = object.unifiedValue(attribute),
                              .attribute = attribute,
                              .errors = errors}};
    }
    if (const auto* fetchedProperty = property->asFetchedProperty())
        return {FetchedPropertyItem{.value = object.unifiedCount(name), .fetchedProperty = fetchedProperty}};
    if (const auto* relation = property->asRelationship()) {
        return {RelationItem{
            .hasUtils = hasUtils, .value = object.unifiedCount(relation), .relation = relation, .errors = errors}};
    }
    Keel::fatal("not supported");
}

// Dereferences unifiedObject and calls hasUtils, so the first must not be null nor the second
// empty.
ObjectView::Configuration::Configuration(const OrvKit::UnifiedObjectRef& unifiedObject, const Properties& properties,
                                         const HasUtils& hasUtils)
    : Configuration(unifiedObject, makeItems(*unifiedObject, properties, hasUtils), hasUtils)
{}

ObjectView::Configuration::Configuration(OrvKit::UnifiedObjectRef unifiedObject, std::vector<Item> items,
                                         HasUtils hasUtils)
    : unifiedObject(std::move(unifiedObject))
    , items(std::move(items))
    , hasUtils(std::move(hasUtils))
{}

std::vector<Item> ObjectView::Configuration::makeItems(const OrvKit::UnifiedObject& unifiedObject,
                                                       const Properties& properties, const HasUtils& hasUtils)
{
    std::vector<Item> items;
    items.reserve(properties.size());
    // The answer of hasUtils is fixed in the item here, so a later change of it needs a new
    // configuration.
    for (const auto* property : properties)
        items.push_back(makeItem(unifiedObject, property, hasUtils(property)));
    return items;
}

} // namespace OrvUIObject
