/*
 * Gives the three kinds of item common accessors and a hash to go with their member-wise equality.
 * The accessors visit the variant, so each kind must have hasUtils, errors and hash().
 */
#include "Item.h"

namespace OrvUIObject {

static size_t hashOfErrors(const ValidationErrorList& errors)
{
    size_t hash = errors.size();
    for (const auto& error : errors)
        hash = Keel::hashOf(hash, error);
    return hash;
}

size_t AttributeItem::hash() const
{
    return Keel::hashOf(isChanged, hasUtils, value, attribute, hashOfErrors(errors));
}

size_t RelationItem::hash() const
{
    return Keel::hashOf(hasUtils, value, relation, hashOfErrors(errors));
}

size_t FetchedPropertyItem::hash() const
{
    return Keel::hashOf(hasUtils, value, fetchedProperty, hashOfErrors(errors));
}

const NSPropertyDescription* Item::property() const
{
    if (const auto* item = attribute())
        return item->attribute;
    if (const auto* item = relation())
        return item->relation;
    // Only the third kind is left here; std::get would throw for another.
    return std::get<FetchedPropertyItem>(payload).fetchedProperty;
}

bool Item::hasUtils() const
{
    return std::visit([](const auto& item) { return item.hasUtils; }, payload);
}

const ValidationErrorList& Item::errors() const
{
    // The spelled-out return type keeps this a reference. Without it the lambda would return a
    // copy, and the caller would get a dangling reference.
    return std::visit([](const auto& item) -> const ValidationErrorList& { return item.errors; }, payload);
}

size_t Item::hash() const
{
    return Keel::hashOf(payload.index(), std::visit([](const auto& item) { return item.hash(); }, payload));
}

} // namespace OrvUIObject
