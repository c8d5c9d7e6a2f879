#include "UnifiedObject.h"

#include "NSEntityDescription+Lookup.h"
#include "NSManagedObject+Relationships.h"
#include "NSManagedObject+Validation.h"
#include "NSManagedObject+Values.h"
#include "NSManagedObjectContext+Objects.h"

namespace OrvKit {

namespace {

/// Walks the list once, and drops each attribute at its first disagreement.
std::map<QString, UnifiedValue> unifiedValues(const NSEntityDescription* entity, const ObjectList& objects)
{
    std::map<QString, UnifiedValue> values;
    std::vector<std::pair<const NSAttributeDescription*, ObjectValue>> agreeing;
    const auto first = objects.at(0);
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (hasObjectValue(type(attribute))) {
            values.emplace(name, UnifiedValue::multipleValues());
            agreeing.emplace_back(attribute, objectValue(first, attribute));
        }
    }

    for (int index = 1; index < objects.size() && !agreeing.empty(); ++index) {
        const auto object = objects.at(index);
        std::erase_if(agreeing, [&](const auto& common) { return objectValue(object, common.first) != common.second; });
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

/// In the list's order, the objects that can have errors, changes or a state other than unmodified.
ObjectList possiblyChanged(const ObjectList& objects)
{
    const auto context = objects.context();
    if (objects.size() == 1 || !context)
        return context ? objects : ObjectList();

    std::vector<int> indexes;
    for (const auto& [object, index] : objects.indexesOf(changedObjects(context)))
        indexes.push_back(index);
    return objects.objectsAt(Keel::IndexSet::fromIndexes(std::move(indexes)));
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
        : _valuesByName(unifiedValues(entity, objects))
        , _relatedValuesByName(unifiedCounts(entity, objects))
    {
        const ObjectList changed = possiblyChanged(objects);
        std::set<State> states;
        if (changed.size() < objects.size())
            states.insert(State::Unmodified);

        for (const auto& object : changed) {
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
