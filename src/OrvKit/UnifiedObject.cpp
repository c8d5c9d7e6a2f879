#include "UnifiedObject.h"

#include "NSEntityDescription+Lookup.h"
#include "NSManagedObject+Relationships.h"
#include "NSManagedObject+Validation.h"
#include "NSManagedObject+Values.h"
#include "NSManagedObjectContext+Objects.h"

namespace OrvKit {

namespace {

/// Below this, reading the objects costs less than asking the store.
constexpr int fewObjects = 1000;

using Agreement = std::pair<const NSAttributeDescription*, ObjectValue>;

/// The objects of a selection that can have errors, changes or a state other than unmodified, in the selection's order.
struct ChangedPart {
    Keel::IndexSet indexes;
    std::vector<ObjectRef> objects;
};

void dropDisagreeing(std::vector<Agreement>& agreeing, const ObjectRef& object)
{
    std::erase_if(agreeing, [&](const auto& common) { return objectValue(object, common.first) != common.second; });
}

/// Walks the list from the given position, and drops each attribute at its first disagreement.
void dropDisagreeing(std::vector<Agreement>& agreeing, const ObjectList& objects, int from)
{
    for (int index = from; index < objects.size() && !agreeing.empty(); ++index)
        dropDisagreeing(agreeing, objects.at(index));
}

/// The first position that is not one of the indexes.
std::optional<int> firstIndexOutside(const Keel::IndexSet& indexes, int count)
{
    const auto& ranges = indexes.ranges();
    const int index = ranges.empty() || ranges.front().begin > 0 ? 0 : ranges.front().end;
    return index < count ? std::optional(index) : std::nullopt;
}

/// Whether the store holds one value for each attribute in all unchanged objects of the list.
std::optional<std::vector<bool>> storedAgreement(const ObjectList& objects, const std::vector<Agreement>& candidates)
{
    const auto context = objects.context();
    if (objects.size() < fewObjects || !context)
        return std::nullopt;
    std::vector<const NSAttributeDescription*> attributes;
    attributes.reserve(candidates.size());
    for (const auto& [attribute, value] : candidates)
        attributes.push_back(attribute);
    try {
        return context->storedValuesAgree(objects, attributes);
    } catch (const NSError&) {
        return std::nullopt;
    }
}

/// Compares every value with that of the first object. Where the store finds the unchanged objects in agreement, only
/// the changed ones and one unchanged object are read.
std::map<QString, UnifiedValue> unifiedValues(const NSEntityDescription* entity, const ObjectList& objects,
                                              const ChangedPart& changed)
{
    std::map<QString, UnifiedValue> values;
    std::vector<Agreement> candidates;
    const auto first = objects.at(0);
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (hasObjectValue(type(attribute))) {
            values.emplace(name, UnifiedValue::multipleValues());
            candidates.emplace_back(attribute, objectValue(first, attribute));
        }
    }

    std::vector<Agreement> agreeing;
    if (const auto stored = storedAgreement(objects, candidates)) {
        std::vector<Agreement> storedAgreeing;
        for (size_t index = 0; index < candidates.size(); ++index)
            ((*stored)[index] ? storedAgreeing : agreeing).push_back(candidates[index]);
        for (size_t index = 0; index < changed.objects.size() && !storedAgreeing.empty(); ++index)
            dropDisagreeing(storedAgreeing, changed.objects[index]);
        if (const auto unchanged = firstIndexOutside(changed.indexes, objects.size());
            unchanged && !storedAgreeing.empty())
            dropDisagreeing(storedAgreeing, objects.at(*unchanged));
        dropDisagreeing(agreeing, objects, 1);
        agreeing.insert(agreeing.end(), storedAgreeing.begin(), storedAgreeing.end());
    } else {
        agreeing = std::move(candidates);
        dropDisagreeing(agreeing, objects, 1);
    }

    for (const auto& [attribute, value] : agreeing)
        values.insert_or_assign(attribute->name(), UnifiedValue(value));
    return values;
}

std::map<QString, UnifiedCount> unifiedCounts(const NSEntityDescription* entity, const ObjectList& objects)
{
    std::map<QString, UnifiedCount> counts;
    const auto only = objects.size() == 1 ? objects.at(0) : nullptr;
    const auto add = [&](const auto* property) {
        counts.emplace(property->name(), only ? UnifiedCount(count(only, property)) : UnifiedCount::multipleValues());
    };
    for (const auto& [name, relationship] : entity->relationshipsByName())
        add(relationship);
    for (const auto* property : fetchedProperties(entity))
        add(property);
    return counts;
}

ChangedPart possiblyChanged(const ObjectList& objects)
{
    const auto context = objects.context();
    if (!context)
        return {};
    if (objects.size() == 1)
        return {{0}, {objects.at(0)}};

    ObjectSet insertedOrUpdated = context->updatedObjects();
    insertedOrUpdated.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    std::vector<std::pair<int, ObjectRef>> found;
    for (const auto& [object, index] : objects.indexesOf(insertedOrUpdated))
        found.emplace_back(index, object);
    // After a large delete the deleted objects are many, and they are found without being made.
    for (const int index : objects.indexesSharedWith(context->deletedObjects()).indexes())
        found.emplace_back(index, objects.at(index));
    std::ranges::sort(found, {}, &std::pair<int, ObjectRef>::first);
    ChangedPart changed;
    std::vector<int> indexes;
    for (auto& [index, object] : found) {
        indexes.push_back(index);
        changed.objects.push_back(std::move(object));
    }
    changed.indexes = Keel::IndexSet::fromIndexes(std::move(indexes));
    return changed;
}

template <typename Entry>
const Entry& entryNamed(const std::map<QString, Entry>& entries, const QString& name)
{
    const auto found = entries.find(name);
    if (found == entries.end())
        Keel::fatal("The unified object has no such entry: " + name);
    return found->second;
}

class StoredUnifiedObject final : public UnifiedObject {
public:
    StoredUnifiedObject(const NSEntityDescription* entity, const ObjectList& objects)
        : StoredUnifiedObject(entity, objects, possiblyChanged(objects))
    {}

    StoredUnifiedObject(const NSEntityDescription* entity, const ObjectList& objects, const ChangedPart& changed)
        : _valuesByName(unifiedValues(entity, objects, changed))
        , _relatedValuesByName(unifiedCounts(entity, objects))
    {
        std::set<State> states;
        if (int(changed.objects.size()) < objects.size())
            states.insert(State::Unmodified);

        for (const auto& object : changed.objects) {
            _errors.append(validationErrors_(object));
            states.insert(OrvKit::state(object));
            for (const auto* property : object->changedProperties())
                _changedProperties.insert(property->name());
        }
        if (states.size() == 1)
            _state = UnifiedState(*states.begin());
    }

    UnifiedValue unifiedValue(const QString& name) const override { return entryNamed(_valuesByName, name); }
    UnifiedCount unifiedCount(const QString& name) const override { return entryNamed(_relatedValuesByName, name); }
    const ValidationErrors& errors() const override { return _errors; }
    UnifiedState state() const override { return _state; }
    const std::set<QString>& changedProperties() const override { return _changedProperties; }

private:
    std::map<QString, UnifiedValue> _valuesByName;
    std::map<QString, UnifiedCount> _relatedValuesByName;
    ValidationErrors _errors;
    UnifiedState _state = UnifiedState::multipleValues();
    std::set<QString> _changedProperties;
};

} // namespace

UnifiedValue UnifiedObject::unifiedValue(const NSAttributeDescription* attribute) const
{
    return unifiedValue(attribute->name());
}

UnifiedCount UnifiedObject::unifiedCount(const NSRelationshipDescription* relationship) const
{
    return unifiedCount(relationship->name());
}

UnifiedSnapshot UnifiedObject::snapshot() const
{
    return {.state = state(), .hasErrors = !errors().isEmpty()};
}

UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectList& objects)
{
    Keel::precondition(!objects.isEmpty(), "A unified object needs at least one object");
    return std::make_shared<StoredUnifiedObject>(entity, objects);
}

UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectRef& object)
{
    return unifiedObject(entity, ObjectList{object});
}

} // namespace OrvKit
