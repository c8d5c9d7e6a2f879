/*
 * Keeps the unsaved changes of an object and lays them over what is stored. MemberEdits holds
 * additions and removals apart, and appliedTo() turns a stored list into the current one. Edits
 * tells a save what to write, and forgetSaved() then reduces it to what is transient.
 * changedProperties(), changes() and changesRow() share one notion of a persistent property and
 * have to be changed together, though the last also counts hidden to-one ends.
 */
#include "Edits.h"

namespace Persistence {

// An addition is simply taken back. If a stored key was removed, added and is now removed again,
// it is still in _removed from the first time, so it stays removed.
void MemberEdits::remove(const ObjectKey& key)
{
    if (!_added.erase(key))
        _removed.insert(key);
}

std::vector<ObjectKey> MemberEdits::added() const
{
    std::vector<std::pair<ObjectKey, qint64>> additions(_added.begin(), _added.end());
    // The hash map has no order of its own. The positions are unique, because the counter only
    // rises, even when additions are taken back.
    std::ranges::sort(additions, {}, [](const auto& addition) { return addition.second; });
    std::vector<ObjectKey> keys;
    keys.reserve(additions.size());
    for (const auto& [key, position] : additions)
        keys.push_back(key);
    return keys;
}

// With 1, 2, 3 stored, 2 removed, and then 2 and 9 added, an ordered end gives 1, 3, 2, 9 and any
// other 1, 2, 3, 9.
std::vector<ObjectKey> MemberEdits::appliedTo(std::vector<ObjectKey> stored, const RelationshipEnd* end) const
{
    // Another program may have added the same member.
    std::erase_if(stored, [&](const ObjectKey& key) { return _removed.contains(key) || isAdded(key); });
    const auto additions = added();
    const auto firstAdded = stored.insert(stored.end(), additions.begin(), additions.end());
    // Merging needs both halves sorted, so for an end without order the stored keys must come in
    // ascending order.
    if (!end->isOrdered) {
        std::sort(firstAdded, stored.end());
        std::inplace_merge(stored.begin(), firstAdded, stored.end());
    }
    return stored;
}

std::vector<const NSPropertyDescription*> Edits::changedProperties() const
{
    std::vector<const NSPropertyDescription*> properties;
    for (const auto& [attribute, value] : values)
        properties.push_back(attribute);
    for (const auto& [end, target] : targets)
        properties.push_back(end->relationship);
    for (const auto& [end, edits] : members)
        properties.push_back(end->relationship);
    // An end without a relationship has put a null into the list. It has to go before the sort,
    // which reads each property's index.
    std::erase_if(properties, [](const auto* property) { return !property || property->isTransient(); });
    std::ranges::sort(properties, {}, &NSPropertyDescription::index);
    return properties;
}

bool Edits::changesRow() const
{
    // As changedProperties() would tell, without gathering them: a save asks this of a million objects.
    const auto isStored = [](const NSPropertyDescription* property) { return property && !property->isTransient(); };
    // A hidden to-one end is a column of the row too.
    return std::ranges::any_of(values, [&](const auto& entry) { return isStored(entry.first); })
           || std::ranges::any_of(
               targets,
               [&](const auto& entry) { return !entry.first->isTransient || isStored(entry.first->relationship); })
           || std::ranges::any_of(members, [&](const auto& entry) { return isStored(entry.first->relationship); });
}

bool Edits::changes(const NSPropertyDescription* property) const
{
    // Without the null check, a null property would match the ends that have no relationship.
    if (!property || property->isTransient())
        return false;
    if (const auto* attribute = property->asAttribute())
        return values.contains(attribute);
    const auto isOfProperty = [&](const auto& entry) { return entry.first->relationship == property; };
    return std::ranges::any_of(targets, isOfProperty) || std::ranges::any_of(members, isOfProperty);
}

bool Edits::gainsReferrers() const
{
    // Only additions count; an end that merely lost members gives false.
    return std::ranges::any_of(members, [](const auto& entry) {
        return entry.first->isHidden() && !entry.first->isTransient && !entry.second.added().empty();
    });
}

void Edits::forgetSaved(const std::function<ObjectKey(const ObjectKey&)>& currentKey)
{
    std::erase_if(values, [](const auto& entry) { return !entry.first->isTransient(); });
    // Empty targets have to go here, because value() below would throw for them.
    std::erase_if(targets, [](const auto& entry) { return !entry.first->isTransient || !entry.second; });
    std::erase_if(members, [](const auto& entry) { return !entry.first->isTransient || entry.second.growth() == 0; });
    for (auto& [end, target] : targets)
        target = currentKey(target.value());
    for (auto& [end, edits] : members) {
        // added() returns a vector of its own, so the loop does not depend on the temporary edits.
        // Adding the keys again in that order keeps their sequence, and the removals are dropped.
        for (const ObjectKey& key : std::exchange(edits, {}).added())
            edits.add(currentKey(key));
    }
}

} // namespace Persistence
