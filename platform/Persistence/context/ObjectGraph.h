#pragma once

#include "ChangeTracker.h"
#include "FetchedProperties.h"
#include "ObjectState.h"

#include <Persistence/store/SQLiteStore.h>

namespace Persistence {

/// The inside of a context: the objects as they are now, which is the store with the edits laid over it.
/// Whatever has to read from the store throws an NSError when it cannot.
class ObjectGraph {
public:
    ObjectGraph(NSManagedObjectContext& context, std::shared_ptr<NSPersistentStoreCoordinator> coordinator);
    ObjectGraph(const ObjectGraph&) = delete;
    ObjectGraph& operator=(const ObjectGraph&) = delete;
    ~ObjectGraph();

    ContextRef context() const { return _context.weak_from_this().lock(); }
    const std::shared_ptr<NSPersistentStoreCoordinator>& coordinator() const { return _coordinator; }
    SQLiteStore& store() const;
    ObjectRegistry& registry() const { return *_registry; }
    const RelationshipEnds& ends() const { return _registry->catalog().ends; }
    ChangeTracker& changes() { return _changes; }
    const ChangeTracker& changes() const { return _changes; }
    FetchedProperties& fetchedProperties() { return _fetchedProperties; }

    ObjectRef object(const ObjectKey& key) const { return _registry->object(key); }
    ObjectList list(std::vector<ObjectKey> keys) const { return {_registry, std::move(keys)}; }
    /// Those of a list of this graph's, after the save of any of them.
    static std::vector<ObjectKey> keysOf(const ObjectList& list) { return list.keys(); }
    bool owns(const ObjectRef& object) const { return object && stateOf(object).registry == _registry; }

    /// Reads the row if need be. False for an object whose row is gone.
    bool exists(ObjectState& object) const;
    /// Whether an object for the key would read its row: a changed object keeps its own row, one read since the last
    /// save still holds, and a temporary key has none.
    bool needsRow(const ObjectKey& key) const;
    /// Reads into the store's cache, in one go, the rows of those keys that need them.
    void readRows(std::span<const ObjectKey> keys);
    /// One newly made for a row edited by key keeps its row now if the cache holds it, as a walk through a list has
    /// read it ahead: later the cache may have let it go, and each row would be read alone.
    void didMake(const ObjectRef& object);
    /// The objects of the rows edited by key of the entity and its sub-entities whose edits are still shared, their
    /// rows read in batches: for where their values are needed whole. Each reads its edits from the tracker.
    std::vector<ObjectRef> objectsEditedAlike(const NSEntityDescription* entity);
    /// Whether the object is one of this graph's that exists and is not deleted.
    bool isEditable(const ObjectRef& object) const;

    /// Those that the object holds now, which the tracker keeps.
    const Edits& edits(const ObjectState& object) const { return _changes.edits(object.key); }

    // The following are for objects that exist. The edits are those that the object holds, or earlier ones.

    Value attribute(const ObjectState& object, const Edits& edits, const NSAttributeDescription* attribute) const;
    std::optional<ObjectKey> target(const ObjectState& object, const Edits& edits, const RelationshipEnd* end) const;
    /// A to-one end has one member or none.
    std::vector<ObjectKey> members(const ObjectState& object, const Edits& edits, const RelationshipEnd* end) const;
    int count(const ObjectState& object, const RelationshipEnd* end) const;
    bool areLinked(const ObjectState& owner, const RelationshipEnd* end, const ObjectState& member) const;

    /// Runs work whose caller cannot be thrown at. A failure is logged, but not again and again.
    template <typename Work>
    bool attempt(Work&& work)
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const NSError& error) {
            report(error);
            return false;
        }
    }

    /// Tells of an edit that was refused, and answers whether somebody was told.
    std::function<bool(const NSError&)> onEditRefused;

    /// Runs an edit whose caller cannot be thrown at. A failure goes to onEditRefused, or if nobody is told, is kept
    /// for requireNoFailedEdit().
    template <typename Work>
    void attemptEdit(Work&& work)
    {
        try {
            std::forward<Work>(work)();
        } catch (const NSError& error) {
            reportRefusal(error);
            if (!onEditRefused || !onEditRefused(error))
                _failedEdit = error;
        }
    }

    /// Throws an NSError that names the object if another program has deleted its row, which then vanishes here.
    void requireRow(const ObjectRef& object);

    /// Throws an NSError if an edit has failed since the last call: a save must not let the user think it was made.
    void requireNoFailedEdit();

private:
    void adoptDeletedRow(ObjectState& object) const;
    void report(const NSError& error);
    void reportRefusal(const NSError& error);

    NSManagedObjectContext& _context;
    std::shared_ptr<NSPersistentStoreCoordinator> _coordinator;
    std::shared_ptr<ObjectRegistry> _registry;
    /// An object deleted by key takes its row, and breaks its links, where a read first needs them.
    mutable ChangeTracker _changes;
    FetchedProperties _fetchedProperties;
    QSet<QString> _reportedFailures;
    std::optional<NSError> _failedEdit;
};

} // namespace Persistence
