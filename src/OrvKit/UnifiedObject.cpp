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

/// Two positions in the list whose objects differ.
using Witnesses = std::pair<int, int>;
using Disagreements = std::map<QString, Witnesses>;

/// The objects of a selection that can have errors, changes or a state other than unmodified, in the selection's order.
struct ChangedPart {
    Keel::IndexSet indexes;
    std::vector<int> positions;
    std::vector<ObjectRef> objects;
};

/// The object at the position is compared with the first one.
void dropDisagreeing(std::vector<Agreement>& agreeing, const ObjectRef& object, int position, Disagreements& found)
{
    std::erase_if(agreeing, [&](const auto& common) {
        if (objectValue(object, common.first) == common.second)
            return false;
        found.emplace(common.first->name(), Witnesses{0, position});
        return true;
    });
}

/// Walks the list from the given position, and drops each attribute at its first disagreement.
void dropDisagreeing(std::vector<Agreement>& agreeing, const ObjectList& objects, int from, Disagreements& found)
{
    for (int index = from; index < objects.size() && !agreeing.empty(); ++index)
        dropDisagreeing(agreeing, objects.at(index), index, found);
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
                                              const ChangedPart& changed, Disagreements& disagreements)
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
            dropDisagreeing(storedAgreeing, changed.objects[index], changed.positions[index], disagreements);
        if (const auto unchanged = firstIndexOutside(changed.indexes, objects.size());
            unchanged && !storedAgreeing.empty())
            dropDisagreeing(storedAgreeing, objects.at(*unchanged), *unchanged, disagreements);
        dropDisagreeing(agreeing, objects, 1, disagreements);
        agreeing.insert(agreeing.end(), storedAgreeing.begin(), storedAgreeing.end());
    } else {
        agreeing = std::move(candidates);
        dropDisagreeing(agreeing, objects, 1, disagreements);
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

/// Those of the objects that the list holds, with the objects at the other positions, in its order.
ChangedPart listedPart(const ObjectList& list, const ObjectSet& objects, const Keel::IndexSet& positions = {})
{
    std::vector<std::pair<int, ObjectRef>> found;
    for (const auto& [object, index] : list.indexesOf(objects))
        found.emplace_back(index, object);
    for (const int index : positions.indexes())
        found.emplace_back(index, list.at(index));
    std::ranges::sort(found, {}, &std::pair<int, ObjectRef>::first);
    ChangedPart part;
    for (auto& [index, object] : found) {
        part.positions.push_back(index);
        part.objects.push_back(std::move(object));
    }
    part.indexes = Keel::IndexSet::fromIndexes(part.positions);
    return part;
}

ChangedPart possiblyChanged(const ObjectList& objects)
{
    const auto context = objects.context();
    if (!context)
        return {};
    if (objects.size() == 1)
        return {{0}, {0}, {objects.at(0)}};

    ObjectSet insertedOrUpdated = context->updatedObjects();
    insertedOrUpdated.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    // After a large delete the deleted objects are many, and they are found without being made.
    return listedPart(objects, insertedOrUpdated, objects.indexesSharedWith(context->deletedObjects()));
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
        : _valuesByName(unifiedValues(entity, objects, changed, _disagreements))
        , _relatedValuesByName(unifiedCounts(entity, objects))
    {
        // The first position at which each state appears.
        std::map<State, int> states;
        if (const auto unchanged = firstIndexOutside(changed.indexes, objects.size()))
            states.emplace(State::Unmodified, *unchanged);

        for (size_t index = 0; index < changed.objects.size(); ++index) {
            const ObjectRef& object = changed.objects[index];
            if (auto errors = validationErrors_(object); !errors.empty()) {
                _errors.append(errors);
                _errorsByPosition.emplace(changed.positions[index], std::move(errors));
            }
            states.emplace(OrvKit::state(object), changed.positions[index]);
            for (const auto* property : object->changedProperties())
                _changedProperties.insert(property->name());
        }
        if (states.size() == 1)
            _state = UnifiedState(states.begin()->first);
        else if (states.size() > 1)
            _stateDisagreement = Witnesses{states.begin()->second, std::next(states.begin())->second};
        if (const auto context = objects.context())
            _changeCount = context->changeCount();
    }

    /// The same after the announced changes, as long as only the objects that they report need to be read again.
    std::shared_ptr<StoredUnifiedObject> updated(const NSEntityDescription* entity, const ObjectList& objects,
                                                 const AnnouncedChanges& announced) const;

    UnifiedValue unifiedValue(const QString& name) const override { return entryNamed(_valuesByName, name); }
    UnifiedCount unifiedCount(const QString& name) const override { return entryNamed(_relatedValuesByName, name); }
    const ValidationErrors& errors() const override { return _errors; }
    UnifiedState state() const override { return _state; }
    const std::set<QString>& changedProperties() const override { return _changedProperties; }

private:
    /// False where a disagreement may have ended.
    bool updateValues(const NSEntityDescription* entity, const ObjectList& objects, const ChangedPart& edited,
                      int unchanged);
    bool updateState(const ObjectList& objects, const ChangedPart& edited, int unchanged);
    void updateErrors(const ChangedPart& edited);
    /// After a change of every object.
    void updateAll(const NSEntityDescription* entity, const ChangedPart& all);

    // What it takes to follow a change that touches a few objects: for each attribute and the state on which the
    // objects disagree two that differ, the errors of each object that has some, and how far the objects had changed.
    // The values fill the first as they are made.
    Disagreements _disagreements;
    std::optional<Witnesses> _stateDisagreement;

    std::map<QString, UnifiedValue> _valuesByName;
    std::map<QString, UnifiedCount> _relatedValuesByName;
    ValidationErrors _errors;
    UnifiedState _state = UnifiedState::multipleValues();
    std::set<QString> _changedProperties;

    std::map<int, std::vector<ValidationError>> _errorsByPosition;
    quint64 _changeCount = 0;
};

std::shared_ptr<StoredUnifiedObject> StoredUnifiedObject::updated(const NSEntityDescription* entity,
                                                                  const ObjectList& objects,
                                                                  const AnnouncedChanges& announced) const
{
    const ContextNotification& changes = *announced.changes;
    if (_changeCount < announced.since || objects.size() < 2 || !changes.insertedObjects.empty()
        || !changes.deletedObjects.isEmpty() || !changes.refreshedObjects.empty())
        return nullptr;
    const ChangedPart edited = listedPart(objects, changes.updatedObjects);
    auto result = std::make_shared<StoredUnifiedObject>(*this);
    result->_changeCount = announced.until;
    // An object that the changes leave alone holds what all held where they agreed.
    const auto unchanged = firstIndexOutside(edited.indexes, objects.size());
    if (!unchanged) {
        result->updateAll(entity, edited);
        return result;
    }
    if (!result->updateValues(entity, objects, edited, *unchanged) || !result->updateState(objects, edited, *unchanged))
        return nullptr;
    result->updateErrors(edited);
    for (const auto& object : edited.objects) {
        for (const auto* property : object->changedProperties())
            result->_changedProperties.insert(property->name());
    }
    return result;
}

bool StoredUnifiedObject::updateValues(const NSEntityDescription* entity, const ObjectList& objects,
                                       const ChangedPart& edited, int unchanged)
{
    const auto& attributes = entity->attributesByName();
    const auto isEdited = [&](int position) { return edited.indexes.contains(position); };
    for (auto& [name, unified] : _valuesByName) {
        const auto* attribute = attributes.at(name);
        if (const auto found = _disagreements.find(name); found != _disagreements.end()) {
            const auto [one, other] = found->second;
            if ((isEdited(one) || isEdited(other))
                && objectValue(objects.at(one), attribute) == objectValue(objects.at(other), attribute))
                return false;
            continue;
        }
        const ObjectValue common = unified.value();
        for (size_t index = 0; index < edited.objects.size(); ++index) {
            if (objectValue(edited.objects[index], attribute) != common) {
                unified = UnifiedValue::multipleValues();
                _disagreements.emplace(name, Witnesses{edited.positions[index], unchanged});
                break;
            }
        }
        // The value is shown as the first object holds it.
        if (!unified.isMultipleValues() && isEdited(0))
            unified = UnifiedValue(objectValue(edited.objects.front(), attribute));
    }
    return true;
}

bool StoredUnifiedObject::updateState(const ObjectList& objects, const ChangedPart& edited, int unchanged)
{
    if (_stateDisagreement) {
        const auto [one, other] = *_stateDisagreement;
        return !(edited.indexes.contains(one) || edited.indexes.contains(other))
               || OrvKit::state(objects.at(one)) != OrvKit::state(objects.at(other));
    }
    for (size_t index = 0; index < edited.objects.size(); ++index) {
        if (OrvKit::state(edited.objects[index]) != _state.value()) {
            _state = UnifiedState::multipleValues();
            _stateDisagreement = Witnesses{edited.positions[index], unchanged};
            break;
        }
    }
    return true;
}

void StoredUnifiedObject::updateAll(const NSEntityDescription* entity, const ChangedPart& all)
{
    // Only the values that the change has set can differ from before; derived ones change only with a save.
    std::set<const NSPropertyDescription*> touched;
    std::set<const NSPropertyDescription*> changed;
    const ObjectRef& first = all.objects.front();
    const State common = OrvKit::state(first);
    _state = UnifiedState(common);
    _stateDisagreement.reset();
    for (size_t index = 0; index < all.objects.size(); ++index) {
        const ObjectRef& object = all.objects[index];
        for (const auto* property : object->changedPropertiesForCurrentEvent())
            touched.insert(property);
        for (const auto* property : object->changedProperties())
            changed.insert(property);
        if (!_stateDisagreement && OrvKit::state(object) != common) {
            _state = UnifiedState::multipleValues();
            _stateDisagreement = Witnesses{0, all.positions[index]};
        }
    }
    _changedProperties.clear();
    for (const auto* property : changed)
        _changedProperties.insert(property->name());

    std::vector<Agreement> reread;
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (touched.contains(attribute) && _valuesByName.contains(name)) {
            _disagreements.erase(name);
            _valuesByName.insert_or_assign(name, UnifiedValue::multipleValues());
            reread.emplace_back(attribute, objectValue(first, attribute));
        }
    }
    for (size_t index = 1; index < all.objects.size() && !reread.empty(); ++index)
        dropDisagreeing(reread, all.objects[index], all.positions[index], _disagreements);
    for (const auto& [attribute, value] : reread)
        _valuesByName.insert_or_assign(attribute->name(), UnifiedValue(value));
    updateErrors(all);
}

void StoredUnifiedObject::updateErrors(const ChangedPart& edited)
{
    bool hasChanged = false;
    for (size_t index = 0; index < edited.objects.size(); ++index) {
        auto errors = validationErrors_(edited.objects[index]);
        const auto found = _errorsByPosition.find(edited.positions[index]);
        if (found != _errorsByPosition.end() && errors.empty()) {
            _errorsByPosition.erase(found);
            hasChanged = true;
        } else if (!errors.empty() && (found == _errorsByPosition.end() || found->second != errors)) {
            _errorsByPosition.insert_or_assign(edited.positions[index], std::move(errors));
            hasChanged = true;
        }
    }
    if (!hasChanged)
        return;
    _errors = {};
    for (const auto& [position, errors] : _errorsByPosition)
        _errors.append(errors);
}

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

UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectList& objects,
                               const UnifiedObjectRef& before)
{
    const auto* stored = dynamic_cast<const StoredUnifiedObject*>(before.get());
    const auto context = objects.context();
    if (stored && context) {
        if (const auto announced = context->announcedChanges()) {
            if (auto updated = stored->updated(entity, objects, *announced))
                return updated;
        }
    }
    return unifiedObject(entity, objects);
}

UnifiedObjectRef unifiedObject(const NSEntityDescription* entity, const ObjectRef& object)
{
    return unifiedObject(entity, ObjectList{object});
}

} // namespace OrvKit
