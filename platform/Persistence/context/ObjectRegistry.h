#pragma once

#include "Catalog.h"

#include <Persistence/store/ObjectKey.h>

namespace Persistence {

class ObjectGraph;

/// Turns keys into the one live object that each has. Objects and lists share it, so it outlives the context.
class ObjectRegistry : public std::enable_shared_from_this<ObjectRegistry> {
public:
    explicit ObjectRegistry(std::shared_ptr<const Catalog> catalog);

    const Catalog& catalog() const { return *_catalog; }
    /// Null once the context is gone.
    ObjectGraph* graph() const { return _graph; }
    void setGraph(ObjectGraph* graph) { _graph = graph; }

    /// Never null. Nothing is read.
    ObjectRef object(const ObjectKey& key);
    NSManagedObjectID objectID(const ObjectKey& key) const;
    /// The object for the key if somebody holds it, or null. Nothing is made.
    ObjectRef liveObject(const ObjectKey& key) const;
    /// Those that somebody holds.
    std::vector<ObjectRef> liveObjects() const;
    /// For the destructor of an object.
    void forget(const ObjectKey& key) { _liveObjects.erase(key); }

    /// The permanent key for a temporary one that has been saved since; any other key as it is.
    ObjectKey currentKey(const ObjectKey& key) const;
    /// Grows whenever currentKey() has learnt something.
    size_t permanentKeyCount() const { return _permanentKeys.size(); }
    void assignPermanentKey(const ObjectKey& temporary, const ObjectKey& permanent);
    /// Objects made for this key from now on are deleted.
    void recordDeletion(const ObjectKey& key) { _deletedKeys.insert(key); }
    /// Whether the key's deletion has been saved.
    bool wasDeleted(const ObjectKey& key) const { return _deletedKeys.contains(key); }

private:
    std::shared_ptr<const Catalog> _catalog;
    ObjectGraph* _graph = nullptr;
    std::unordered_map<ObjectKey, std::weak_ptr<NSManagedObject>> _liveObjects;
    std::unordered_map<ObjectKey, ObjectKey> _permanentKeys;
    std::unordered_set<ObjectKey> _deletedKeys;
};

} // namespace Persistence
