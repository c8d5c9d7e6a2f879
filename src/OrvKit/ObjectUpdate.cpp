/*
 * Pairs an object with the changes made to it, taken either from a given set or from the
 * properties that the object reports for the current event. The queries scan the list of changes,
 * and equality and hash both disregard its order, so that updates can be members of an unordered
 * set.
 */
#include "ObjectUpdate.h"

#include "NSManagedObject+Values.h"

#include <Persistence/model/NSEntityDescription.h>

namespace OrvKit {

ObjectUpdate::ObjectUpdate(ObjectRef object, std::unordered_set<Change> given)
    : object(std::move(object))
    , changes(given.begin(), given.end())
{}

// The initialisers run in the order of the members, so the object has already been moved into its
// member when hadChangesBefore is read from it.
ObjectUpdate::ObjectUpdate(ObjectRef updated, ContextObserver::ChangedObjects::Reason)
    : object(std::move(updated))
    , hadChangesBefore(object->hadChangesBeforeCurrentEvent())
{
    for (const auto* property : object->changedPropertiesForCurrentEvent()) {
        // An attribute whose type has no object value adds no change, so hasChanges() can be false
        // although a property changed.
        if (const auto* attribute = property->asAttribute(); attribute && hasObjectValue(type(attribute)))
            changes.emplace_back(ValueChange{object, attribute, objectValue(object, attribute)});
        else if (const auto* relationship = property->asRelationship(); relationship && relationship->isToMany())
            changes.emplace_back(
                RelatedValueChange{object, relationship, RelatedValue::membersOf(object, relationship)});
        else if (relationship)
            changes.emplace_back(
                RelatedValueChange{object, relationship, RelatedValue(object->value(relationship), relationship)});
    }
}

bool ObjectUpdate::hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& ofObject) const
{
    return std::ranges::any_of(changes, [&](const Change& change) { return change.changes(relationship, ofObject); });
}

std::unordered_set<RelatedValueChange> ObjectUpdate::relationChanges() const
{
    std::unordered_set<RelatedValueChange> related;
    for (const auto& change : changes) {
        if (const auto* relatedValue = change.relatedValue())
            related.insert(*relatedValue);
    }
    return related;
}

std::unordered_set<const NSPropertyDescription*> ObjectUpdate::changedProperties() const
{
    // Changes that share a property give it once.
    std::unordered_set<const NSPropertyDescription*> properties;
    for (const auto& change : changes)
        properties.insert(change.property());
    return properties;
}

bool ObjectUpdate::operator==(const ObjectUpdate& other) const
{
    // Comparing lists in different order can take quadratic time, which matters little for one or
    // two changes.
    return object == other.object && changes.size() == other.changes.size()
           && std::ranges::is_permutation(changes, other.changes);
}

size_t ObjectUpdate::hash() const
{
    // A sum, because the order of the changes must not matter.
    size_t sum = 0;
    // Unsigned overflow wraps, so the sum is well defined for long lists too.
    for (const auto& change : changes)
        sum += change.hash();
    return Keel::hashOf(object, sum);
}

ObjectUpdateSet kindOf(const ObjectUpdateSet& updates, const NSEntityDescription* entity)
{
    ObjectUpdateSet kept;
    // Two updates of one object with different changes are both kept.
    std::ranges::copy_if(updates, std::inserter(kept, kept.end()),
                         [&](const ObjectUpdate& update) { return update.object->entity()->isKindOf(entity); });
    return kept;
}

} // namespace OrvKit
