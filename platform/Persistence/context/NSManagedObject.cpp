/*
 * Reads and edits one object through the graph that the registry in its state leads to. Reads pass
 * through ifExisting(), which leaves the caller's empty default in place when the graph or the row
 * is gone or the store fails. Edits pass through ifWritable(), which drops them for a deleted
 * object or a read-only property, and go on to the change tracker for attributes or to the linking
 * functions for relationships. The state also keeps up to two event records, from which the
 * changes of the current event and the values before it are worked out.
 */
#include "NSManagedObject.h"

#include "AttributeValues.h"
#include "Linking.h"
#include "LoggedFailure.h"
#include "RowEditing.h"
#include "Validation.h"

#include <Keel/Fatal.h>

namespace Persistence {

namespace {

ObjectGraph* graphOf(const ObjectState& state)
{
    // Null once the context is gone, so a caller has to check before using it.
    return state.registry->graph();
}

void requireProperty(const ObjectState& state, const NSPropertyDescription* property)
{
    // The index alone proves nothing, since a property of another entity may have the same one;
    // the pointer found there must be the property itself. With five properties, a foreign
    // property of index 3 passes the range test and fails the second. The cast to size_t also puts
    // a negative index out of range.
    const auto& properties = state.entity->properties();
    Keel::precondition(property && size_t(property->index()) < properties.size()
                           && properties[property->index()] == property,
                       "the object's entity has no such property");
}

/// Runs the work if the object exists. False if the store could not be read.
template <typename Work>
bool ifExisting(ObjectState& state, const Work& work)
{
    // A missing graph counts as success, because there is no store that could fail: the caller
    // keeps its default, and count() answers 0 rather than nothing.
    ObjectGraph* graph = graphOf(state);
    return !graph || graph->attempt([&] {
        if (graph->exists(state))
            work(*graph);
    });
}

// The gate for edits. A property foreign to the entity is a programming error, whereas a missing
// graph, a deleted object or a read-only property ends the call quietly, before any edit is
// attempted.
template <typename Work>
void ifWritable(NSManagedObject& object, const NSPropertyDescription* property, const Work& work)
{
    ObjectState& state = stateOf(object);
    requireProperty(state, property);
    ObjectGraph* graph = graphOf(state);
    if (!graph || state.isDeleted() || property->isReadOnly())
        return;
    // The row is required before the work runs, so an error thrown there leaves the object's edits
    // untouched. The work is also skipped if the object turns out not to exist.
    graph->attemptEdit([&] {
        graph->requireRow(object.shared_from_this());
        if (graph->exists(state))
            work(*graph);
    });
}

/// With the edits that the object holds now, or with earlier ones.
Value valueWith(ObjectState& state, const NSPropertyDescription* property, const Edits* earlier = nullptr)
{
    requireProperty(state, property);
    const RelationshipEnd* end = state.registry->catalog().ends.of(property);
    // The default has the shape of the property: an empty list for a fetched property or a to-many
    // end, nil for the rest. It is what the caller gets if the lookup below is not reached or
    // fails.
    Value value = property->asFetchedProperty() || (end && end->isToMany) ? Value(ObjectList()) : Value();
    ifExisting(state, [&](ObjectGraph& graph) {
        // The graph's edits are asked for only when no earlier ones are given; the same lookup
        // thus serves present values and those from before an event. Fetched properties do not
        // take the edits into account here.
        const Edits& edits = earlier ? *earlier : graph.edits(state);
        if (const auto* attribute = property->asAttribute())
            value = graph.attribute(state, edits, attribute);
        else if (const auto* fetched = property->asFetchedProperty())
            value = graph.fetchedProperties().value(graph.object(state.key), fetched);
        else if (end && end->isToMany)
            value = graph.list(graph.members(state, edits, end));
        else if (const auto target = graph.target(state, edits, end))
            value = graph.object(*target);
    });
    return value;
}

/// Nothing for a value that is not made of objects, or that is several where one is needed.
std::optional<ObjectList> membersIn(const Value& value, const RelationshipEnd* end)
{
    // Nil stands for no members at either kind of end, so it empties the relationship. That
    // differs from returning nothing, on which setValue() leaves the relationship as it is.
    if (value.isNil())
        return ObjectList();
    if (!end->isToMany)
        return value.object() ? std::optional(ObjectList{value.object()}) : std::nullopt;
    return value.objects() ? std::optional(*value.objects()) : std::nullopt;
}

std::optional<NSError> validate(const NSManagedObject& object, Validation purpose)
{
    // The object itself, held as every object is, rather than looked up by its key among a million.
    ObjectGraph* graph = graphOf(stateOf(object));
    // A const object hands out a pointer to const, which the cast turns back into the kind that
    // the checks take.
    const auto self = std::const_pointer_cast<NSManagedObject>(object.shared_from_this());
    // Without a graph the object passes. Otherwise the errors found are combined into the single
    // one that callers expect.
    return graph ? combined(validationErrors(*graph, self, purpose)) : std::nullopt;
}

} // namespace

NSManagedObject::NSManagedObject(std::unique_ptr<ObjectState> state)
    : _state(std::move(state))
{}

NSManagedObject::~NSManagedObject()
{
    // Members are destroyed after this body has run, so the state can still supply both the
    // registry and the key.
    _state->registry->forget(_state->key);
}

const NSEntityDescription* NSManagedObject::entity() const
{
    return _state->entity;
}

NSManagedObjectID NSManagedObject::objectID() const
{
    return _state->registry->objectID(_state->key);
}

ContextRef NSManagedObject::managedObjectContext() const
{
    const ObjectGraph* graph = graphOf(*_state);
    // An object whose life has reached Removed reports no context even while its graph is still
    // there.
    return graph && _state->life != ObjectState::Life::Removed ? graph->context() : nullptr;
}

bool NSManagedObject::isInserted() const
{
    return _state->life == ObjectState::Life::Inserted;
}

bool NSManagedObject::isUpdated() const
{
    const ObjectGraph* graph = graphOf(*_state);
    // The graph's tracker decides while there is one; afterwards the flag kept in the state
    // answers.
    return graph ? graph->changes().isUpdated(*_state) : _state->isUpdated;
}

bool NSManagedObject::isDeleted() const
{
    return _state->isDeleted();
}

Value NSManagedObject::value(const NSPropertyDescription* property) const
{
    return valueWith(*_state, property);
}

Value NSManagedObject::value(const QString& key) const
{
    // An unknown key ends in the failed precondition of requireProperty(), unlike in
    // valueForKey(), which answers it with nothing.
    return value(entity()->propertyNamed(key));
}

void NSManagedObject::setValue(const Value& value, const NSPropertyDescription* property)
{
    ifWritable(*this, property, [&](ObjectGraph& graph) {
        if (const auto* attribute = property->asAttribute()) {
            // The tracker is told first, while the edits still hold what they held before this
            // change. The value is stored as converted for the attribute, so a later read may
            // differ in type from what was passed in.
            graph.changes().willEdit(shared_from_this(), attribute);
            graph.changes().editsToChange(*_state).values[attribute] = convertedFor(attribute, value);
        } else if (const RelationshipEnd* end = graph.ends().of(property)) {
            // A value of the wrong kind, such as a string for a relationship, yields no member
            // list and changes nothing. An accepted one marks the end as changed even if its
            // members stay the same.
            if (const auto members = membersIn(value, end))
                replaceMembers(graph, shared_from_this(), end, *members);
        }
    });
}

void NSManagedObject::setValue(const Value& value, const QString& key)
{
    setValue(value, entity()->propertyNamed(key));
}

std::optional<int> NSManagedObject::count(const NSPropertyDescription* property) const
{
    requireProperty(*_state, property);
    int count = 0;
    // An attribute has no count, and the short circuit makes the result nothing without touching
    // the store. An object that no longer exists counts 0, while a failed read gives nothing.
    const bool isKnown = !property->asAttribute() && ifExisting(*_state, [&](ObjectGraph& graph) {
        if (const auto* fetched = property->asFetchedProperty())
            count = graph.fetchedProperties().value(graph.object(_state->key), fetched).size();
        else
            count = graph.count(*_state, graph.ends().of(property));
    });
    return isKnown ? std::optional(count) : std::nullopt;
}

bool NSManagedObject::containsObject(const ObjectRef& member, const NSRelationshipDescription* relationship) const
{
    requireProperty(*_state, relationship);
    bool contains = false;
    ifExisting(*_state, [&](ObjectGraph& graph) {
        // Each test guards the next: whether the member belongs to this graph and is of the
        // destination entity is settled before its row and the link are looked up. If the store
        // fails, the answer stays false.
        contains = graph.owns(member) && member->entity()->isKindOf(relationship->destinationEntity())
                   && graph.exists(stateOf(member))
                   && graph.areLinked(*_state, graph.ends().of(relationship), stateOf(member));
    });
    return contains;
}

void NSManagedObject::addObject(const ObjectRef& member, const NSRelationshipDescription* relationship)
{
    // ifWritable() has checked the owner, as link() demands; an unsuitable member is passed over
    // by link() itself.
    ifWritable(*this, relationship,
               [&](ObjectGraph& graph) { link(graph, shared_from_this(), graph.ends().of(relationship), member); });
}

void NSManagedObject::removeObject(const ObjectRef& member, const NSRelationshipDescription* relationship)
{
    ifWritable(*this, relationship,
               [&](ObjectGraph& graph) { unlink(graph, shared_from_this(), graph.ends().of(relationship), member); });
}

void NSManagedObject::removeObjects(const ObjectList& members, const NSRelationshipDescription* relationship)
{
    ifWritable(*this, relationship, [&](ObjectGraph& graph) {
        // Keys mean something only within their own context, so a list from another one is ignored
        // as a whole.
        if (members.context() != managedObjectContext())
            return;
        std::vector<ObjectKey> keys = ObjectGraph::keysOf(members);
        // std::unique drops only neighbouring duplicates, hence the sort before it: keys 3, 1, 3
        // become 1, 3, 3 and then 1, 3. The sorted order also carries over into the batches below.
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        const RelationshipEnd* end = graph.ends().of(relationship);
        const ObjectRef owner = shared_from_this();
        // Rows leave by key, as many rows are given a value, but for objects with edits of their own.
        keys = unlinkRowsWithoutObjects(graph, owner, end, std::move(keys));
        // Small enough for the rows of a batch to stay in the store's cache until their objects have taken them.
        constexpr size_t batchSize = 1024;
        // With 2500 keys left, the batches start at 0, 1024 and 2048, and std::min cuts the last
        // one to 452.
        for (size_t first = 0; first < keys.size(); first += batchSize) {
            const std::span batch(keys.begin() + std::ptrdiff_t(first), std::min(batchSize, keys.size() - first));
            // The rows of the whole batch are read together before the loop makes objects of them
            // and unlinks each.
            graph.readRows(batch);
            for (const ObjectKey& key : batch)
                unlink(graph, owner, end, graph.object(key));
        }
    });
}

ObjectList NSManagedObject::refetch(const NSFetchedPropertyDescription* property)
{
    requireProperty(*_state, property);
    ObjectGraph* graph = graphOf(*_state);
    if (!graph)
        return {};
    // Unlike value(), this does not go through ifExisting(), so an NSError is logged and reaches
    // the caller. The store catches up first, and whether the object exists is asked after that.
    return withFailureLogged("Cannot fetch.", [&] {
        graph->store().catchUp();
        return graph->exists(*_state) ? graph->fetchedProperties().evaluate(shared_from_this(), property)
                                      : ObjectList();
    });
}

std::vector<const NSPropertyDescription*> NSManagedObject::changedProperties() const
{
    const ObjectGraph* graph = graphOf(*_state);
    return graph ? graph->edits(*_state).changedProperties() : std::vector<const NSPropertyDescription*>();
}

std::vector<const NSPropertyDescription*> NSManagedObject::changedPropertiesForCurrentEvent() const
{
    std::vector<const NSPropertyDescription*> properties;
    // A property may have changed in both the announced event and the one after it. Indexes 2, 0
    // from the first and 2 from the second are sorted to 0, 2, 2 and reduced to 0, 2, which works
    // because an index stands for one property within the entity.
    for (const auto* event : {_state->announcedEvent.get(), _state->event.get()}) {
        if (event)
            properties.insert(properties.end(), event->properties.begin(), event->properties.end());
    }
    std::ranges::sort(properties, {}, &NSPropertyDescription::index);
    properties.erase(std::unique(properties.begin(), properties.end()), properties.end());
    return properties;
}

bool NSManagedObject::hadChangesBeforeCurrentEvent() const
{
    // The announced event is the older of the two, so the edits before it are the ones that count.
    // With neither event there is nothing current to set apart, and whatever has changed now was
    // changed earlier.
    const auto& earliest = _state->announcedEvent ? _state->announcedEvent : _state->event;
    return earliest ? !earliest->editsBefore().changedProperties().empty() : !changedProperties().empty();
}

Value::Dictionary NSManagedObject::changedValues() const
{
    Value::Dictionary values;
    for (const auto* property : changedProperties())
        values[property->name()] = value(property);
    return values;
}

Value::Dictionary NSManagedObject::changedValuesForCurrentEvent() const
{
    Value::Dictionary values;
    const auto& earliest = _state->announcedEvent ? _state->announcedEvent : _state->event;
    // The loop body runs only if one of the two events named a property, so the pointer to the
    // earliest is not null there. If the announced event took an attribute from 1 to 2 and the
    // later one from 2 to 3, the value given is 1.
    for (const auto* property : changedPropertiesForCurrentEvent())
        values[property->name()] = valueWith(*_state, property, &earliest->editsBefore());
    return values;
}

std::optional<NSError> NSManagedObject::validateForInsert() const
{
    // As in the two methods below, only the purpose differs; it is passed on to the checks.
    return validate(*this, Validation::ForInsert);
}

std::optional<NSError> NSManagedObject::validateForUpdate() const
{
    return validate(*this, Validation::ForUpdate);
}

std::optional<NSError> NSManagedObject::validateForDelete() const
{
    return validate(*this, Validation::ForDelete);
}

} // namespace Persistence
