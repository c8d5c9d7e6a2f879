#include "UnifiedObject.h"

#include "NSEntityDescription+Lookup.h"
#include "NSManagedObject+Relationships.h"
#include "NSManagedObject+Validation.h"
#include "NSManagedObject+Values.h"
#include "NSManagedObjectContext+Objects.h"

namespace OrvKit {

using Persistence::AnnouncedChanges;
using Persistence::ContextNotification;
using Persistence::HeldValue;
using Persistence::NSError;
using Persistence::UpdatedObjects;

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

/// Positions of a selection whose objects hold one unsaved value.
struct HeldRowValue {
    Keel::IndexSet positions;
    /// Nothing for an attribute of a type that has no object value.
    std::optional<ObjectValue> value;
};

/// What the values that the context holds for the updated objects that need no check give a selection at some of its
/// positions, attribute by attribute. Those objects are not read.
struct HeldRows {
    std::map<const NSAttributeDescription*, std::vector<HeldRowValue>> valuesByAttribute;
    Keel::IndexSet positions;
    /// Those of all updated objects that were asked about, these among them.
    Keel::IndexSet updated;
};

/// For the updated objects at the positions of the selection, but for those that need a check, which are read.
HeldRows heldRows(const ObjectList& objects, const Keel::IndexSet& updated)
{
    HeldRows given{.updated = updated};
    const auto context = objects.context();
    if (!context || updated.isEmpty())
        return given;
    std::vector<int> toCheck;
    for (const auto& [object, index] : objects.indexesOf(context->updatedObjectsToCheck()))
        toCheck.push_back(index);
    const Keel::IndexSet at = updated.without(Keel::IndexSet::fromIndexes(std::move(toCheck)));
    for (const HeldValue& held : context->heldValues(objects)) {
        Keel::IndexSet positions = held.positions.sharedWith(at);
        if (positions.isEmpty())
            continue;
        given.positions.insertAll(positions);
        const AttributeType attributeType = type(held.attribute);
        given.valuesByAttribute[held.attribute].push_back(
            {std::move(positions),
             hasObjectValue(attributeType) ? std::optional(ObjectValue(held.value, attributeType)) : std::nullopt});
    }
    return given;
}

/// The held values are compared with those of the first object.
void dropDisagreeing(std::vector<Agreement>& agreeing, const HeldRows& given, Disagreements& found)
{
    std::erase_if(agreeing, [&](const auto& common) {
        const auto values = given.valuesByAttribute.find(common.first);
        if (values == given.valuesByAttribute.end())
            return false;
        for (const HeldRowValue& value : values->second) {
            if (value.value != common.second) {
                found.emplace(common.first->name(), Witnesses{0, value.positions.ranges().front().begin});
                return true;
            }
        }
        return false;
    });
}

/// What the updated objects of the list that need no check hold.
HeldRows heldValuesOf(const ObjectList& objects)
{
    const auto context = objects.context();
    return context && objects.size() > 1 ? heldRows(objects, objects.indexesSharedWith(context->updatedObjects()))
                                         : HeldRows();
}

/// Compares every value with that of the first object. Where the store finds the unchanged objects in agreement, only
/// the changed ones and one unchanged object are read.
std::map<QString, UnifiedValue> unifiedValues(const NSEntityDescription* entity, const ObjectList& objects,
                                              const ChangedPart& changed, const HeldRows& given,
                                              Disagreements& disagreements)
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
        dropDisagreeing(storedAgreeing, given, disagreements);
        // The store tells of the others, of which one is read: one that holds its stored value.
        std::vector<Agreement> ownWitness;
        std::erase_if(storedAgreeing, [&](const Agreement& agreement) {
            const auto found = given.valuesByAttribute.find(agreement.first);
            if (found == given.valuesByAttribute.end())
                return false;
            Keel::IndexSet read = changed.indexes;
            for (const HeldRowValue& value : found->second)
                read.insertAll(value.positions);
            if (const auto unchanged = firstIndexOutside(read, objects.size())) {
                std::vector<Agreement> alone{agreement};
                dropDisagreeing(alone, objects.at(*unchanged), *unchanged, disagreements);
                ownWitness.insert(ownWitness.end(), alone.begin(), alone.end());
            } else {
                ownWitness.push_back(agreement);
            }
            return true;
        });
        if (const auto unchanged = firstIndexOutside(changed.indexes, objects.size());
            unchanged && !storedAgreeing.empty())
            dropDisagreeing(storedAgreeing, objects.at(*unchanged), *unchanged, disagreements);
        storedAgreeing.insert(storedAgreeing.end(), ownWitness.begin(), ownWitness.end());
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

/// The updated objects that need no check are taken by what the context holds for them; the others are read.
ChangedPart possiblyChanged(const ObjectList& objects, const HeldRows& given)
{
    const auto context = objects.context();
    if (!context)
        return {};
    if (objects.size() == 1)
        return {{0}, {0}, {objects.at(0)}};

    // After a large change the updated and deleted objects are many, and they are found without being made.
    Keel::IndexSet positions = given.updated.without(given.positions);
    positions.insertAll(objects.indexesSharedWith(context->deletedObjects()));
    return listedPart(objects, context->insertedObjects(), positions);
}

/// What a position of a selection holds.
template <typename Held>
struct Placed {
    int position;
    Held value;
};

/// What every position holds, or two positions that differ.
template <typename Held>
using Agreed = std::variant<Held, Witnesses>;

/// Follows what a selection holds across a change, from what it held before, which is the common value or two
/// positions that differed. The change touched the given positions, and the known values are those of some of them:
/// at least one of each run of equal values that it gave. Untouched positions are read only where they were witnesses.
/// Nothing where only reading the whole selection can tell.
template <typename Held, typename Read>
std::optional<Agreed<Held>> followed(const Agreed<Held>& before, const Keel::IndexSet& touched,
                                     std::vector<Placed<Held>> known, int count, Read read)
{
    const auto untouched = firstIndexOutside(touched, count);
    const auto* witnesses = std::get_if<Witnesses>(&before);
    if (witnesses) {
        const auto [one, other] = *witnesses;
        if (!touched.contains(one) && !touched.contains(other))
            return before;
        for (const int position : {one, other}) {
            if (!touched.contains(position))
                known.push_back({position, read(position)});
        }
    } else if (untouched) {
        known.push_back({*untouched, std::get<Held>(before)});
    }
    std::ranges::sort(known, {}, &Placed<Held>::position);
    for (size_t index = 1; index < known.size(); ++index) {
        if (known[index].value != known.front().value)
            return Witnesses{known.front().position, known[index].position};
    }
    if (witnesses && untouched)
        return std::nullopt;
    // The value is shown as the first object holds it.
    if (known.empty() || (!witnesses && !touched.contains(0)))
        return before;
    return known.front().value;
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
        : StoredUnifiedObject(entity, objects, heldValuesOf(objects))
    {}

    StoredUnifiedObject(const NSEntityDescription* entity, const ObjectList& objects, const HeldRows& given)
        : StoredUnifiedObject(entity, objects, possiblyChanged(objects, given), given)
    {}

    StoredUnifiedObject(const NSEntityDescription* entity, const ObjectList& objects, const ChangedPart& changed,
                        const HeldRows& given)
        : _valuesByName(unifiedValues(entity, objects, changed, given, _disagreements))
        , _relatedValuesByName(unifiedCounts(entity, objects))
    {
        // A position at which each state appears. An updated object that needs no check is a stored object with
        // changes, and its stored values break no rule.
        std::map<State, int> states;
        Keel::IndexSet changedOrGiven = changed.indexes;
        changedOrGiven.insertAll(given.positions);
        if (const auto unchanged = firstIndexOutside(changedOrGiven, objects.size()))
            states.emplace(State::Unmodified, *unchanged);
        if (!given.positions.isEmpty())
            states.emplace(State::Updated, given.positions.ranges().front().begin);
        for (const auto& [attribute, values] : given.valuesByAttribute)
            _changedProperties.insert(attribute->name());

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
    void updateAll(const NSEntityDescription* entity, const ChangedPart& all, const UpdatedObjects& updates);
    /// After a change of updated objects that need no check, without reading them. False where a disagreement may have
    /// ended.
    bool followRows(const NSEntityDescription* entity, const ObjectList& objects, const ChangedPart& edited,
                    const HeldRows& given);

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
    // Objects inserted or deleted outside the selection change nothing in it: what they do to its objects, such as
    // emptying a relationship, comes as updates.
    if (_changeCount < announced.since || objects.size() < 2 || !changes.refreshedObjects.empty()
        || !objects.indexesOf(changes.insertedObjects).empty()
        || !objects.indexesSharedWith(changes.deletedObjects).isEmpty())
        return nullptr;
    // The updated objects that need no check are read by what the context holds for them.
    const ObjectList& reported = changes.updatedObjects.objects;
    const Keel::IndexSet updated = objects.indexesSharedWith(reported);
    const auto context = objects.context();
    const bool mayNeedNoCheck =
        context && !updated.isEmpty() && int(updatedObjectsToCheck(context, reported).size()) < reported.size();
    const HeldRows given = mayNeedNoCheck ? heldRows(objects, updated) : HeldRows();
    const ChangedPart edited = listedPart(objects, {}, updated.without(given.positions));
    auto result = std::make_shared<StoredUnifiedObject>(*this);
    result->_changeCount = announced.until;
    if (!given.positions.isEmpty())
        return result->followRows(entity, objects, edited, given) ? result : nullptr;
    // An object that the changes leave alone holds what all held where they agreed.
    const auto unchanged = firstIndexOutside(edited.indexes, objects.size());
    if (!unchanged) {
        result->updateAll(entity, edited, changes.updatedObjects);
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

bool StoredUnifiedObject::followRows(const NSEntityDescription* entity, const ObjectList& objects,
                                     const ChangedPart& edited, const HeldRows& given)
{
    const auto& attributes = entity->attributesByName();
    for (auto& [name, unified] : _valuesByName) {
        const auto* attribute = attributes.at(name);
        Keel::IndexSet touched = edited.indexes;
        std::vector<Placed<ObjectValue>> known;
        for (size_t index = 0; index < edited.objects.size(); ++index)
            known.push_back({edited.positions[index], objectValue(edited.objects[index], attribute)});
        if (const auto found = given.valuesByAttribute.find(attribute); found != given.valuesByAttribute.end()) {
            for (const HeldRowValue& value : found->second) {
                touched.insertAll(value.positions);
                known.push_back({value.positions.ranges().front().begin, *value.value});
            }
        }
        const auto disagreement = _disagreements.find(name);
        if (disagreement == _disagreements.end() && unified.isMultipleValues())
            return false;
        const Agreed<ObjectValue> before = disagreement != _disagreements.end()
                                               ? Agreed<ObjectValue>(disagreement->second)
                                               : Agreed<ObjectValue>(unified.value());
        const auto after = followed(before, touched, std::move(known), objects.size(),
                                    [&](int position) { return objectValue(objects.at(position), attribute); });
        if (!after)
            return false;
        if (const auto* witnesses = std::get_if<Witnesses>(&*after)) {
            unified = UnifiedValue::multipleValues();
            _disagreements.insert_or_assign(name, *witnesses);
        } else {
            unified = UnifiedValue(std::get<ObjectValue>(*after));
            _disagreements.erase(name);
        }
    }

    // An updated object that needs no check is a stored object with changes.
    Keel::IndexSet touched = edited.indexes;
    touched.insertAll(given.positions);
    std::vector<Placed<State>> states{{given.positions.ranges().front().begin, State::Updated}};
    for (size_t index = 0; index < edited.objects.size(); ++index)
        states.push_back({edited.positions[index], OrvKit::state(edited.objects[index])});
    const auto before = _stateDisagreement ? Agreed<State>(*_stateDisagreement) : Agreed<State>(_state.value());
    const auto after = followed(before, touched, std::move(states), objects.size(),
                                [&](int position) { return OrvKit::state(objects.at(position)); });
    if (!after)
        return false;
    _stateDisagreement.reset();
    if (const auto* witnesses = std::get_if<Witnesses>(&*after)) {
        _state = UnifiedState::multipleValues();
        _stateDisagreement = *witnesses;
    } else {
        _state = UnifiedState(std::get<State>(*after));
    }

    // Their stored values break no rule.
    const auto erased =
        std::erase_if(_errorsByPosition, [&](const auto& entry) { return given.positions.contains(entry.first); });
    if (erased > 0) {
        _errors = {};
        for (const auto& [position, errors] : _errorsByPosition)
            _errors.append(errors);
    }
    updateErrors(edited);
    for (const auto& object : edited.objects) {
        for (const auto* property : object->changedProperties())
            _changedProperties.insert(property->name());
    }
    for (const auto& [attribute, values] : given.valuesByAttribute)
        _changedProperties.insert(attribute->name());
    return true;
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

void StoredUnifiedObject::updateAll(const NSEntityDescription* entity, const ChangedPart& all,
                                    const UpdatedObjects& updates)
{
    // Only the values that the change has set can differ from before; derived ones change only with a save.
    std::set<const NSPropertyDescription*> touched;
    for (const UpdatedObjects::Group& group : updates.groups)
        touched.insert(group.properties.begin(), group.properties.end());
    std::set<const NSPropertyDescription*> changed;
    const ObjectRef& first = all.objects.front();
    const State common = OrvKit::state(first);
    _state = UnifiedState(common);
    _stateDisagreement.reset();
    for (size_t index = 0; index < all.objects.size(); ++index) {
        const ObjectRef& object = all.objects[index];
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
