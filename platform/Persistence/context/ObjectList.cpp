/*
 * Keeps an ordered list of keys in a storage that copies share, and asks the registry for an
 * object only when one is wanted. Searches and comparisons first bring temporary keys up to date,
 * after which keys can be compared directly. A list made by without() shares its source's storage
 * and skips one index, which size() and keyAt() allow for. Walking with at() reads rows in batches
 * through the graph, for as long as the registry has one.
 */
#include "ObjectList.h"

#include "ObjectGraph.h"
#include "ObjectState.h"

#include <Keel/Fatal.h>

#include <bit>

namespace Persistence {

namespace {

// The most keys that one read ahead takes, counting the one that was asked for.
constexpr int batchSize = 64;

/// Answers most questions about a million keys from a table of bits that fits the processor's cache, and all of them
/// where the keys lie close together.
class KeySet {
public:
    explicit KeySet(std::vector<ObjectKey> keys)
        : _dense(DenseKeys::of(keys))
    {
        // Dense keys answer everything themselves, so the list of keys and the table of bits stay
        // empty.
        if (_dense)
            return;
        _keys = std::move(keys);
        // At least 32 bits for each key keep chance hits rare, and a power of two lets slot() use
        // a mask. For 1000 keys, 33024 is rounded up to 65536 bits.
        _mayHold.resize(std::bit_ceil(_keys.size() * 32 + 1024));
        // contains() runs a binary search over these, which needs them sorted.
        std::ranges::sort(_keys);
        for (const ObjectKey& key : _keys)
            _mayHold[slot(key)] = true;
    }

    bool contains(const ObjectKey& key) const
    {
        if (_dense)
            return _dense->contains(key);
        // A clear bit proves that the key is absent. A set bit may belong to another key with the
        // same slot, so the search decides.
        return _mayHold[slot(key)] && std::ranges::binary_search(_keys, key);
    }

private:
    size_t slot(const ObjectKey& key) const { return key.hash() & (_mayHold.size() - 1); }

    /// Saved objects of one entity mostly have keys close together, and then a bit for each key tells it all.
    std::optional<DenseKeys> _dense;
    std::vector<ObjectKey> _keys;
    std::vector<bool> _mayHold;
};

} // namespace

struct ObjectList::Storage {
    std::shared_ptr<ObjectRegistry> registry;
    // Shared by copies, so updateKeys() may rewrite a key here, which leaves the object the same,
    // while append() must not add to a storage that others use.
    std::vector<ObjectKey> keys;
    /// How many permanent keys the registry had given out when the keys were last brought up to date.
    size_t knownPermanentKeys = 0;
    // The index last given to at() by a list on this storage. Starting at -1 makes a first call
    // for index 0 a step of 1, so a walk reads ahead from its very beginning.
    int lastIndex = -1;
};

ObjectList::ObjectList(std::initializer_list<ObjectRef> objects)
{
    for (const ObjectRef& object : objects)
        append(object);
}

ObjectList::ObjectList(const std::vector<ObjectRef>& objects)
{
    for (const ObjectRef& object : objects)
        append(object);
}

ObjectList::ObjectList(const ObjectSet& objects)
{
    for (const ObjectRef& object : objects)
        append(object);
    // The storage is made by the first append(), so an empty set leaves none to sort.
    if (_storage)
        std::ranges::sort(_storage->keys);
}

ObjectList ObjectList::inOrderOfIDs(const std::vector<ObjectList>& lists)
{
    std::vector<const ObjectList*> given;
    for (const ObjectList& list : lists) {
        if (!list.isEmpty())
            given.push_back(&list);
    }
    if (given.empty())
        return {};
    // The order must be strict, so a list with a duplicate fails and goes through the merge below.
    // Keys are updated first because a permanent key sorts differently from the temporary one it
    // replaces.
    const auto isInOrder = [](const ObjectList& list) {
        list.updateKeys();
        for (int index = 1, count = list.size(); index < count; ++index) {
            if (!(list.keyAt(index - 1) < list.keyAt(index)))
                return false;
        }
        return true;
    };
    if (given.size() == 1 && isInOrder(*given.front()))
        return *given.front();
    size_t count = 0;
    for (const ObjectList* list : given)
        count += size_t(list->size());
    std::vector<ObjectKey> keys;
    keys.reserve(count);
    for (const ObjectList* list : given) {
        list->updateKeys();
        for (int index = 0, size = list->size(); index < size; ++index)
            keys.push_back(list->keyAt(index));
    }
    // Sorting puts equal keys side by side, as unique() needs: lists of 5, 2 and 2, 9 become 2, 5,
    // 9.
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // The first list's registry is taken for all of them, so the lists must belong to one context.
    return {given.front()->_storage->registry, std::move(keys)};
}

// The new storage has knownPermanentKeys at zero, so keys passed in while still temporary are
// replaced by its first updateKeys() if they have been saved.
ObjectList::ObjectList(std::shared_ptr<ObjectRegistry> registry, std::vector<ObjectKey> keys)
    : _storage(std::make_shared<Storage>(Storage{std::move(registry), std::move(keys)}))
{}

int ObjectList::size() const
{
    return _storage ? int(_storage->keys.size()) - (_omittedIndex != noIndex) : 0;
}

ObjectRef ObjectList::at(int index) const
{
    // The check also stops an empty list here, which may have no storage to read below.
    const ObjectKey key = checkedKey(index);
    // Only a walk through the list, in either direction, is worth reading ahead for.
    const int step = index - std::exchange(_storage->lastIndex, index);
    if (step == 1 || step == -1)
        readAhead(index, step);
    return _storage->registry->object(key);
}

NSManagedObjectID ObjectList::objectID(int index) const
{
    const ObjectKey key = checkedKey(index);
    return _storage->registry->objectID(key);
}

ContextRef ObjectList::context() const
{
    const ObjectGraph* graph = isEmpty() ? nullptr : _storage->registry->graph();
    return graph ? graph->context() : nullptr;
}

std::optional<int> ObjectList::indexOf(const ObjectRef& object) const
{
    // Turns away null, an object of another context, and a list without storage, which
    // updateKeys() could not handle.
    if (!canHold(object.get()))
        return std::nullopt;
    updateKeys();
    const ObjectKey key = keyOf(object);
    for (int index = 0, count = size(); index < count; ++index) {
        if (keyAt(index) == key)
            return index;
    }
    return std::nullopt;
}

std::unordered_map<ObjectRef, int> ObjectList::indexesOf(const ObjectSet& objects) const
{
    std::vector<ObjectKey> keys;
    for (const ObjectRef& object : objects) {
        if (canHold(object.get()))
            keys.push_back(keyOf(object));
    }
    std::unordered_map<ObjectRef, int> indexes;
    // Positions come in ascending order and try_emplace() keeps the first, so an object at 2 and 5
    // maps to 2. The caller's set holds these objects, so object() finds them and makes none.
    for (const int index : indexesOfKeys(std::move(keys)).indexes())
        indexes.try_emplace(_storage->registry->object(keyAt(index)), index);
    return indexes;
}

Keel::IndexSet ObjectList::indexesOfAll(const std::vector<const NSManagedObject*>& objects) const
{
    std::vector<ObjectKey> keys;
    keys.reserve(objects.size());
    for (const NSManagedObject* object : objects) {
        if (canHold(object))
            keys.push_back(stateOf(*object).key);
    }
    return indexesOfKeys(std::move(keys));
}

Keel::IndexSet ObjectList::indexesSharedWith(const ObjectList& other) const
{
    if (isEmpty() || other.isEmpty() || _storage->registry != other._storage->registry)
        return {};
    // Equal lists share every position, which needs no search.
    if (*this != other)
        return indexesOfKeys(other.keys());
    Keel::IndexSet all;
    all.insertRange({0, size()});
    return all;
}

ObjectList ObjectList::objectsAt(const Keel::IndexSet& indexes) const
{
    if (indexes.isEmpty())
        return {};
    // Looking at the two ends is enough because the ranges are in ascending order.
    Keel::precondition(indexes.ranges().front().begin >= 0 && indexes.ranges().back().end <= size(),
                       "an index lies outside the list");
    // All positions were asked for, so the copy can share the storage.
    if (indexes.count() == size())
        return *this;

    std::vector<ObjectKey> keys;
    keys.reserve(indexes.count());
    for (const auto& [begin, end] : indexes.ranges()) {
        for (int index = begin; index < end; ++index)
            keys.push_back(keyAt(index));
    }
    return {_storage->registry, std::move(keys)};
}

std::vector<ObjectRef> ObjectList::madeObjects() const
{
    std::vector<ObjectRef> made;
    if (isEmpty())
        return made;
    updateKeys();
    for (int index = 0, count = size(); index < count; ++index) {
        if (ObjectRef object = _storage->registry->liveObject(keyAt(index)))
            made.push_back(std::move(object));
    }
    return made;
}

ObjectList ObjectList::without(int index) const
{
    Keel::precondition(index >= 0 && index < size(), "the index lies outside the list");
    // A list can skip only one index. If this one skips one already, its remaining keys are copied
    // to a new storage first, and the index then counts in that.
    ObjectList rest = _omittedIndex == noIndex ? *this : ObjectList(_storage->registry, keys());
    rest._omittedIndex = index;
    return rest;
}

void ObjectList::append(const ObjectRef& object)
{
    Keel::precondition(object && (isEmpty() || canHold(object.get())), "a list holds objects of one context");
    // An empty list takes the registry of its first object, whichever context it had before.
    // Otherwise a storage that is shared, or has a skipped index, is copied first, so that other
    // lists do not see the new key.
    if (isEmpty())
        *this = ObjectList(stateOf(object).registry, {});
    else if (_storage.use_count() > 1 || _omittedIndex != noIndex)
        *this = ObjectList(_storage->registry, keys());
    _storage->keys.push_back(keyOf(object));
}

void ObjectList::remove(const Keel::IndexSet& indexes)
{
    // Collects the gaps between the ranges: removing 2 to 4 and 7 to 8, ends excluded, from ten
    // objects keeps 0 to 2, 4 to 7 and 8 to 10. Positions past the end are ignored.
    Keel::IndexSet kept;
    int next = 0;
    for (const auto& [begin, end] : indexes.ranges()) {
        if (const int stop = std::min(begin, size()); stop > next)
            kept.insertRange({next, stop});
        next = std::max(next, end);
    }
    if (next < size())
        kept.insertRange({next, size()});
    *this = objectsAt(kept);
}

bool ObjectList::operator==(const ObjectList& other) const
{
    if (size() != other.size())
        return false;
    // Empty lists are equal even if they come from different contexts.
    if (isEmpty() || (_storage == other._storage && _omittedIndex == other._omittedIndex))
        return true;

    // One list may still have the temporary key of an object whose permanent key the other has.
    updateKeys();
    other.updateKeys();
    for (int index = 0, count = size(); index < count; ++index) {
        if (keyAt(index) != other.keyAt(index))
            return false;
    }
    // Keys of two contexts can be alike, yet they stand for different objects.
    return _storage->registry == other._storage->registry;
}

KeyedObjectRef ObjectList::keyedObject(int index) const
{
    return at(index);
}

QUrl ObjectList::uriRepresentation(int index) const
{
    return objectID(index).uriRepresentation();
}

bool ObjectList::holds(const KeyedObjectRef& object) const
{
    // The cast is unchecked: the object must be an NSManagedObject.
    return contains(std::static_pointer_cast<NSManagedObject>(object));
}

bool ObjectList::equals(const KeyedObjectList& other) const
{
    // The cast is unchecked here too: the other list must be an ObjectList.
    return *this == static_cast<const ObjectList&>(other);
}

bool ObjectList::canHold(const NSManagedObject* object) const
{
    return _storage && object && stateOf(*object).registry == _storage->registry;
}

const ObjectKey& ObjectList::keyAt(int index) const
{
    // Positions from the skipped one on move up by one: with keys A, B, C, D and index 1 skipped,
    // position 1 gives C. Without a skipped index, noIndex is too large for the comparison to
    // hold. The index is not checked, and the key may be an outdated temporary one.
    return _storage->keys[index + (index >= _omittedIndex)];
}

ObjectKey ObjectList::checkedKey(int index) const
{
    Keel::precondition(index >= 0 && index < size(), "the index lies outside the list");
    // Translates this one key, which spares at() a pass over the whole list.
    return _storage->registry->currentKey(keyAt(index));
}

std::vector<ObjectKey> ObjectList::keys() const
{
    // Needs a storage, so callers make sure that the list has one.
    updateKeys();
    std::vector<ObjectKey> keys = _storage->keys;
    if (_omittedIndex != noIndex)
        keys.erase(keys.begin() + _omittedIndex);
    return keys;
}

Keel::IndexSet ObjectList::indexesOfKeys(std::vector<ObjectKey> keys) const
{
    Keel::IndexSet indexes;
    // Also covers a list without storage, for which callers that filter with canHold() collect no
    // keys.
    if (keys.empty())
        return indexes;
    updateKeys();
    const KeySet wanted(std::move(keys));
    for (int index = 0, count = size(); index < count; ++index) {
        // Each position is tested, so an object that the list holds twice gives two indexes.
        if (wanted.contains(keyAt(index)))
            indexes.insert(index);
    }
    return indexes;
}

void ObjectList::updateKeys() const
{
    const ObjectRegistry& registry = *_storage->registry;
    // The registry's count only grows, so an unchanged count means that no key here has become
    // outdated. The new count is noted in the same step.
    if (std::exchange(_storage->knownPermanentKeys, registry.permanentKeyCount()) == registry.permanentKeyCount())
        return;
    for (ObjectKey& key : _storage->keys) {
        if (key.isTemporary)
            key = registry.currentKey(key);
    }
}

void ObjectList::readAhead(int index, int step) const
{
    ObjectGraph* graph = _storage->registry->graph();
    // Once the context is gone there is nothing to read rows with.
    if (!graph)
        return;
    // A failed read is reported and the walk goes on, as at() still has an object to return.
    graph->attempt([&] {
        if (!graph->needsRow(checkedKey(index)))
            return;
        std::vector<ObjectKey> batch;
        // Goes the way of the walk and stops at either end of the list: from index 100 downwards
        // it takes 100 to 37.
        for (int next = index, visited = 0; next >= 0 && next < size() && visited < batchSize; next += step, ++visited)
            batch.push_back(checkedKey(next));
        graph->readRows(batch);
    });
}

} // namespace Persistence
