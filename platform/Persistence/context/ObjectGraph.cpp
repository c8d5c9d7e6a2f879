/*
 * Answers what an object holds now by laying its unsaved edits over its stored row. exists()
 * brings the row up to date, and attribute(), target() and members() then read from that row, the
 * edits and the store. A row is read again when the store's generation has moved on, unless it is
 * pinned. Reads of many rows go through readRows(), which fetches the missing ones together.
 */
#include "ObjectGraph.h"

#include "NSPersistentStoreCoordinator.h"

#include <Logbook/Logger.h>

namespace Persistence {

namespace {

// Neither an unsaved object nor a transient relationship has anything in the store to ask for.
bool hasStoredMembers(const ObjectState& object, const RelationshipEnd* end)
{
    return !object.key.isTemporary && !end->isTransient;
}

// Null when the relationship has no edits. The pointer leads into the given edits and lasts no
// longer than they do.
const MemberEdits* memberEdits(const Edits& edits, const RelationshipEnd* end)
{
    const auto found = edits.members.find(end);
    return found != edits.members.end() ? &found->second : nullptr;
}

} // namespace

ObjectGraph::ObjectGraph(NSManagedObjectContext& context, std::shared_ptr<NSPersistentStoreCoordinator> coordinator)
    : _context(context)
    , _coordinator(std::move(coordinator))
    , _registry(std::make_shared<ObjectRegistry>(_coordinator->_catalog))
    , _fetchedProperties(*this)
{
    _registry->setGraph(this);
}

ObjectGraph::~ObjectGraph()
{
    // The registry is shared and may outlive this graph, so it must not keep the pointer.
    _registry->setGraph(nullptr);
}

SQLiteStore& ObjectGraph::store() const
{
    // Checked at each use, because a context can be made before its store is loaded.
    if (!_coordinator->_store)
        throw NSError(NSCoreDataError, "No store is loaded.");
    return *_coordinator->_store;
}

// Also refreshes the object's row, so call it before reading values: attribute() would give the
// default for a row not yet read.
bool ObjectGraph::exists(ObjectState& object) const
{
    if (object.awaitsDeletedRow)
        adoptDeletedRow(object);
    if (object.life != ObjectState::Life::Stored)
        return object.life != ObjectState::Life::Removed;
    if (object.key.isTemporary)
        return false;
    // A row read at generation 4 is read again once the store is at 5; a pinned one stays as it
    // is.
    if (!object.isRowPinned && object.rowGeneration != store().generation()) {
        object.row = store().rows().row(object.key);
        object.rowGeneration = store().generation();
        // An object made for a row edited by key keeps the row that it first showed, as a changed object does.
        object.isRowPinned = _changes.isUpdated(object);
    }
    return object.row != nullptr;
}

// False where reading would gain nothing: the row is cached, or a live object holds it pinned or
// at the current generation.
bool ObjectGraph::needsRow(const ObjectKey& key) const
{
    if (key.isTemporary || store().rows().isCached(key))
        return false;
    const ObjectRef live = _registry->liveObject(key);
    const ObjectState* state = live ? &stateOf(live) : nullptr;
    return !state || (!state->isRowPinned && state->rowGeneration != store().generation());
}

void ObjectGraph::readRows(std::span<const ObjectKey> keys)
{
    std::vector<ObjectKey> wanted;
    std::ranges::copy_if(keys, std::back_inserter(wanted), [&](const ObjectKey& key) { return needsRow(key); });
    if (!wanted.empty())
        store().rows().prefetch(wanted);
}

void ObjectGraph::didMake(const ObjectRef& object)
{
    // Takes the row just when it is cached, so that making an object never reads the store;
    // otherwise exists() reads and pins it later.
    ObjectState& state = stateOf(object);
    if (!_changes.editedRow(state.key) || !_coordinator->_store || !store().rows().isCached(state.key))
        return;
    state.row = store().rows().row(state.key);
    state.rowGeneration = store().generation();
    state.isRowPinned = true;
}

std::vector<ObjectRef> ObjectGraph::objectsEditedAlike(const NSEntityDescription* entity)
{
    std::vector<ObjectKey> keys = _changes.editedRowKeys();
    const auto& entities = _registry->catalog().model->entities();
    // The entity number in a key is an index into the model's entities, so objects of sub-entities
    // stay in too.
    std::erase_if(keys, [&](const ObjectKey& key) { return !entities[key.entity]->isKindOf(entity); });
    std::vector<ObjectRef> objects;
    objects.reserve(keys.size());
    constexpr size_t batch = 1000;
    // With 2500 keys, this reads 1000, 1000 and 500 rows, each batch just before its objects are
    // made.
    for (size_t first = 0; first < keys.size(); first += batch) {
        const auto part = std::span(keys).subspan(first, std::min(batch, keys.size() - first));
        readRows(part);
        for (const ObjectKey& key : part)
            objects.push_back(object(key));
    }
    return objects;
}

void ObjectGraph::adoptDeletedRow(ObjectState& object) const
{
    object.row = store().rows().row(object.key);
    object.rowGeneration = store().generation();
    object.isRowPinned = true;
    // Cleared so that exists() does this once. The row is pinned even when it is null.
    object.awaitsDeletedRow = false;
    // As when it was deleted as an object, its links are broken.
    if (object.row) {
        // An empty target is an edit too: target() finds it first and no longer shows the link
        // that the row holds.
        for (const auto& [end, target] : object.row->targets)
            _changes.editsToChange(object).targets[end] = std::nullopt;
    }
}

bool ObjectGraph::isEditable(const ObjectRef& object) const
{
    // The order matters: ownership is settled before the state is touched, and exists() comes last
    // as it may read the store.
    return owns(object) && !object->isDeleted() && exists(stateOf(object));
}

Value ObjectGraph::attribute(const ObjectState& object, const Edits& edits,
                             const NSAttributeDescription* attribute) const
{
    if (const auto edited = edits.values.find(attribute); edited != edits.values.end())
        return edited->second;
    if (!object.row || attribute->isTransient())
        return attribute->defaultValue();
    // Null means that the row does not carry the value itself, which is then read on its own by
    // key.
    const Value* stored = object.row->value(attribute->index());
    return stored ? *stored : store().rows().largeValue(object.key, attribute);
}

std::optional<ObjectKey> ObjectGraph::target(const ObjectState& object, const Edits& edits,
                                             const RelationshipEnd* end) const
{
    if (const auto edited = edits.targets.find(end); edited != edits.targets.end())
        return edited->second;
    return object.row ? object.row->target(end) : std::nullopt;
}

std::vector<ObjectKey> ObjectGraph::members(const ObjectState& object, const Edits& edits,
                                            const RelationshipEnd* end) const
{
    std::vector<ObjectKey> keys;
    if (!end->isToMany) {
        if (const auto key = target(object, edits, end))
            keys.push_back(*key);
        return keys;
    }
    if (hasStoredMembers(object, end))
        keys = store().members().members(object.key, end);
    // Edits go over the stored members, so a new object, which starts from an empty list, shows
    // just what its edits add.
    const MemberEdits* edited = memberEdits(edits, end);
    return edited ? edited->appliedTo(std::move(keys), end) : std::move(keys);
}

int ObjectGraph::count(const ObjectState& object, const RelationshipEnd* end) const
{
    if (!end->isToMany)
        return target(object, edits(object), end) ? 1 : 0;
    const int stored = hasStoredMembers(object, end) ? store().members().count(object.key, end) : 0;
    const MemberEdits* edited = memberEdits(edits(object), end);
    // Counts without listing members: 5 stored and a growth of -2 give 3. The result never falls
    // below zero.
    return std::max(0, stored + (edited ? edited->growth() : 0));
}

bool ObjectGraph::areLinked(const ObjectState& owner, const RelationshipEnd* end, const ObjectState& member) const
{
    if (!end->isToMany)
        return target(owner, edits(owner), end) == member.key;
    // With a single owner per member, the member's own target answers, and the owner's members
    // need not be read.
    if (!end->inverse->isToMany)
        return target(member, edits(member), end->inverse) == owner.key;

    // Between two to-many ends, an edit of this member outranks the store: added means linked,
    // removed means not. The store is asked if there is no such edit and both objects have been
    // saved.
    const MemberEdits* edited = memberEdits(edits(owner), end);
    if (edited && (edited->isAdded(member.key) || edited->removed().contains(member.key)))
        return edited->isAdded(member.key);
    return hasStoredMembers(owner, end) && !member.key.isTemporary
           && store().members().contains(owner.key, end, member.key);
}

void ObjectGraph::requireRow(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    // Passes objects that have a row, and those for which none is expected: unsaved ones and those
    // in any life but Stored.
    if (exists(state) || state.life != ObjectState::Life::Stored || state.key.isTemporary)
        return;
    // Recorded before the throw, so the loss is known even though the caller's change is
    // abandoned.
    _changes.didVanish(object);
    throw NSError(NSManagedObjectMergeError, describe(state.key, *_registry->catalog().model)
                                                 + ": Another program has deleted it, so it cannot be changed.");
}

void ObjectGraph::requireNoFailedEdit()
{
    // Taking the failure out clears it, so it stops one save and the next can go ahead.
    if (const auto failure = std::exchange(_failedEdit, std::nullopt)) {
        NSError error(failure->code, "An edit could not be made. " + failure->message()
                                         + " Check your latest edits, then save again.");
        error.validationObject = failure->validationObject;
        error.validationKey = failure->validationKey;
        throw error;
    }
}

void ObjectGraph::reportRefusal(const NSError& error)
{
    Logbook::logbook().write("An edit was refused. " + error.message());
}

void ObjectGraph::report(const NSError& error)
{
    // The same message is not logged again while it is in the set, since one broken store can fail
    // at every read.
    if (_reportedFailures.contains(error.message()))
        return;
    _reportedFailures.insert(error.message());
    Logbook::logbook().write("Cannot read from the store. " + error.message());
}

} // namespace Persistence
