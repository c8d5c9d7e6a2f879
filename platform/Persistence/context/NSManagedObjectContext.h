#pragma once

#include "NSManagedObject.h"
#include "UpdatedObjects.h"

#include <Keel/Publisher.h>
#include <Persistence/model/NSFetchRequest.h>

#include <QStringList>

namespace Persistence {

class ObjectGraph;

/// An unsaved value that some objects of a list hold under an attribute.
struct HeldValue {
    const NSAttributeDescription* attribute = nullptr;
    Value value;
    /// Those of the objects in the list.
    Keel::IndexSet positions;
};

/// What one notification of a context reports.
struct ContextNotification {
    ObjectSet insertedObjects;
    /// By their IDs whether or not they have been made, as deletions are.
    UpdatedObjects updatedObjects;
    /// Kept as IDs, since a delete may take a million.
    ObjectList deletedObjects;
    ObjectSet refreshedObjects;
};

/// What one save wrote. The saved objects come as IDs, since a save may take a million.
struct SaveNotification {
    /// The objects that it inserted or updated, in the order of their IDs, which are permanent by then.
    ObjectList savedObjects;
    /// Those of them that it inserted.
    ObjectList insertedObjects;
    ObjectList deletedObjects;
    /// Those whose rows the store's own triggers changed: derived attributes, those that the triggers keep, or any
    /// other value. Objects whose rows they deleted are announced as deleted.
    ObjectSet refreshedObjects;
    /// One plain line when the triggers changed, added or deleted objects beyond what the save wrote and the values
    /// that the model says the store keeps; empty otherwise.
    QString triggerNote;
};

/// The changes that an announcement tells of. Whatever was read at a change count no lower than `since` is up to date
/// once these are applied to it; `until` is the count after the last of them.
struct AnnouncedChanges {
    const ContextNotification* changes = nullptr;
    quint64 since = 0;
    quint64 until = 0;
};

/// The objects of a store, with the changes that have not been saved yet.
/// It keeps its model and its store alive, holds changed objects strongly and all others weakly.
class NSManagedObjectContext : public std::enable_shared_from_this<NSManagedObjectContext> {
public:
    /// It must be held by a shared pointer.
    explicit NSManagedObjectContext(std::shared_ptr<NSPersistentStoreCoordinator> coordinator);
    ~NSManagedObjectContext();

    const std::shared_ptr<NSPersistentStoreCoordinator>& persistentStoreCoordinator() const;
    const ModelRef& managedObjectModel() const;

    /// Throws an NSError, and logs it.
    ObjectList fetch(const NSFetchRequest& request);
    ObjectRef object(const NSManagedObjectID& id);

    /// A new object with the model's default values.
    ObjectRef insertObject(const NSEntityDescription* entity);
    /// Applies the delete rules. Deleting an object twice does nothing.
    void deleteObject(const ObjectRef& object);
    /// Deletes each as deleteObject() does, and refuses the same. Where no rule needs the objects, it makes none and
    /// reads the rows in one pass.
    void deleteObjects(const ObjectList& objects);

    /// Sets the attribute, as NSManagedObject::setValue() does, in each of the objects whose value differs from the
    /// given one. Where the objects are many and nothing but the value changes, their rows are edited by key without
    /// making them, and announced by their IDs as any update is. The rows that the others need are read in batches in
    /// the order of their keys, which the store reads far sooner than in the order of a list sorted by some column.
    void changeValue(const ObjectList& objects, const Value& value, const NSAttributeDescription* attribute);

    enum class UnsavedChanges { Keep, Discard };
    /// Reads the object's row again and forgets its fetched properties.
    void refresh(const ObjectRef& object, UnsavedChanges changes);

    /// Reads the store again for all objects, and keeps the unsaved changes. Edited properties keep their edits and
    /// all others take the stored values; since the stored version of each row is taken too, a save then writes the
    /// edits over what another program saved meanwhile. Objects whose rows are gone are deleted here. Throws an
    /// NSError, and logs it.
    void refreshAllObjects();

    bool hasChanges() const;
    const ObjectSet& insertedObjects() const;
    /// In the order of their IDs, whether or not they have been made. None is made here.
    ObjectList updatedObjects() const;
    /// Those of them whose edits a save checks one by one, against the rules and the uniqueness constraints, as it
    /// checks inserted objects. The others share edits that one change gave many rows alike, where the value was valid,
    /// the attribute under no uniqueness constraint and not derived, and the rows' stored values broke no rule and
    /// collided with no other object's: they were checked as they were given. Made or not, they hold what
    /// heldValues() tells.
    const ObjectSet& updatedObjectsToCheck() const;
    /// The unsaved values that the objects of the list hold, inserted and updated ones, made or not: one for each
    /// attribute and value, with the positions of those that hold it. Nothing is made, and the objects edited alike
    /// cost one lookup for all of them.
    std::vector<HeldValue> heldValues(const ObjectList& objects) const;
    /// In the order of their IDs.
    ObjectList deletedObjects() const;

    /// What the predicate answers for those objects of the list that need not be made to tell: rows edited alike by
    /// key whose edits set everything that the predicate may read, of which one answers for all. The positions of
    /// those for which it holds and of those for which it does not; the others, and those for which it cannot be
    /// evaluated, are in neither.
    struct Answers {
        Keel::IndexSet holds;
        Keel::IndexSet fails;
    };
    Answers answersWithoutObjects(const NSPredicate& predicate, const ObjectList& objects);

    /// For each of the given objects that shares its values under the keys with other objects of the entity or its
    /// sub-entities, those others. Unsaved changes count, and nil equals nil. The cost grows with the number of
    /// objects, not with its square. Throws an NSError.
    std::unordered_map<ObjectRef, ObjectList> objectsWithEqualValues(const std::vector<ObjectRef>& objects,
                                                                     const NSEntityDescription* entity,
                                                                     const QStringList& keys);
    /// The same for objects that still hold their stored values under the keys, where the caller knows which other
    /// inserted, updated and deleted objects can share values with them: only those candidates are read, and the
    /// others are taken to differ. The store tells in one pass which stored values several rows hold, and only the
    /// objects that hold those or a candidate's values are compared.
    std::unordered_map<ObjectRef, ObjectList>
    objectsWithEqualStoredValues(const std::vector<ObjectRef>& objects, const NSEntityDescription* entity,
                                 const QStringList& keys, const std::vector<ObjectRef>& changedCandidates);

    /// For each attribute, whether the saved objects of the list that have no unsaved changes hold one value there in
    /// the store; nil equals nil. The inserted, deleted and updatedObjectsToCheck() are left to the caller, and so are
    /// the heldValues() of the others, which count with the rest for the attributes that they left. False
    /// may also mean that the store cannot tell, and nothing that it cannot tell for any. One pass over the table at
    /// most, which stops early once every attribute has disagreed. Throws an NSError.
    std::optional<std::vector<bool>> storedValuesAgree(const ObjectList& objects,
                                                       const std::vector<const NSAttributeDescription*>& attributes);

    /// All or nothing. A refused save throws an NSError that says which object and why, logs it, leaves the file as
    /// it was and keeps every change.
    void save();

    /// Announces what changed since the last announcement. This also happens once per turn of the event loop and
    /// before a save, but never inside a setter or a fetch.
    void processPendingChanges();
    const Keel::Publisher<ContextNotification>& didChangeObjects() const;
    /// Grows with every change and every save.
    quint64 changeCount() const;
    /// What the objects-did-change announcement under way tells of; nothing at other times.
    std::optional<AnnouncedChanges> announcedChanges() const;
    const Keel::Publisher<SaveNotification>& didSaveObjects() const;
    /// An edit or a delete that was refused as it was asked for, in a later turn of the event loop. Without
    /// subscribers, the next save is refused in its place.
    const Keel::Publisher<NSError>& didRefuseEdit() const;

private:
    std::unique_ptr<ObjectGraph> _graph;
    Keel::Publisher<ContextNotification> _didChangeObjects;
    Keel::Publisher<SaveNotification> _didSaveObjects;
    Keel::Publisher<NSError> _didRefuseEdit;
};

} // namespace Persistence
