#pragma once

#include "NSManagedObjectContext.h"

#include <Persistence/store/Edits.h>

namespace Persistence {

struct ObjectState;

/// Which objects of a context have changed since the last save, and since the last announcement, with their edits.
///
/// The edits are kept by key, whether or not an object has been made for it: an object reads them here. Rows that one
/// change gave a value by key share one record of edits, with the version of each row that the edit read; an object
/// edited as an object has edits of its own, which start as those that it shared and stand in their place. Either
/// way, the version that a save checks is the one that the edits were made on.
///
/// A stored row that nobody held an object for can be deleted by its key alone, which keeps a million deletions
/// small. An object made for such a key later is deleted, and reads its row as it was.
class ChangeTracker {
public:
    /// A row deleted by its key.
    struct DeletedRow {
        ObjectKey key;
        /// That of the row when the delete read it.
        qint64 version = 0;
    };

    /// A stored row given values by its key, with others edited alike.
    struct EditedRow {
        ObjectKey key;
        /// That of the row when the edit read it.
        qint64 version = 0;
        /// Which of rowEdits().
        quint32 edits = 0;
    };

    /// Called for the first change after an announcement.
    std::function<void()> onAnnouncementDue;

    const ObjectSet& inserted() const { return _inserted; }
    const ObjectSet& updated() const { return _updated; }
    /// Those deleted as objects. The rows deleted by key come on top.
    const ObjectSet& deleted() const { return _deleted; }
    /// In the order of their keys.
    const std::vector<DeletedRow>& deletedRows() const { return _deletedRows; }
    bool isDeletedRow(const ObjectKey& key) const;
    /// Whether rows of the entity or its sub-entities have been deleted by key.
    bool hasDeletedRows(const NSEntityDescription* entity) const;
    /// The keys of all deleted objects and rows, in their order.
    std::vector<ObjectKey> deletedKeys() const;
    /// In the order of their keys, with those whose objects have edits of their own since among them.
    const std::vector<EditedRow>& editedRows() const { return _editedRows; }
    const Edits& rowEdits(quint32 index) const { return *_rowEdits[index]; }
    /// Those of the rows edited by key whose edits are still shared, in their order.
    std::vector<ObjectKey> editedRowKeys() const;
    bool hasEditedRows() const { return !_editedRows.empty(); }
    /// Null unless the row is edited by key and its edits are still shared.
    const EditedRow* editedRow(const ObjectKey& key) const;
    /// Whether the key of a row edited by key has edits of its own since, which stand in place of those that it
    /// shared. Free while none has.
    bool isShadowed(const ObjectKey& key) const { return _shadowedRows > 0 && _ownEdits.contains(key); }
    /// Whether rows edited by key may have an edit of the attribute or to-one relationship that they share.
    bool editsRows(const NSPropertyDescription* property) const;
    /// The attributes for which editsRows() holds.
    std::set<const NSAttributeDescription*> rowEditedAttributes() const;
    /// The attributes and relationships for which editsRows() holds.
    std::set<const NSPropertyDescription*> rowEditedProperties() const;
    /// The stored objects that have edits of their own. Those whose edits are all at hidden ends do not count as
    /// updated.
    const ObjectSet& edited() const { return _edited; }
    /// Inserted, updated and deleted objects of the entity and its sub-entities, which have edits of their own.
    /// Rows edited by key are not among them: they hold their stored values but for the attributes that they edit.
    std::vector<ObjectRef> changedObjects(const NSEntityDescription* entity) const;

    /// Those that an object for the key holds: its own, or those that it shares with rows edited alike, or none.
    const Edits& edits(const ObjectKey& key) const;
    /// The object's own edits, to change. Where it has none yet, they start as the ones that it shares, with the
    /// version that those were made on.
    Edits& editsToChange(const ObjectState& object);
    /// The version of the row that the edits were made on, where that may not be the row that the object holds.
    std::optional<qint64> editedVersion(const ObjectKey& key) const;
    /// The version that a save checks.
    qint64 versionRead(const ObjectState& object) const;
    /// Whether the object has edits that a save writes, its own or shared.
    bool isUpdated(const ObjectState& object) const;
    /// Grows with every change and every save.
    quint64 changeCount() const { return _changeCount; }
    /// Nothing outside an announcement.
    const std::optional<AnnouncedChanges>& announcedChanges() const { return _announced; }

    void didInsert(const ObjectRef& object);
    /// The object's row must have been read. The property is null for a hidden end.
    void willEdit(const ObjectRef& object, const NSPropertyDescription* property);
    void didDelete(const ObjectRef& object);
    /// The rows must be in the order of their keys, and none may have been deleted or have a live object.
    void didDeleteRows(const std::shared_ptr<ObjectRegistry>& registry, std::vector<DeletedRow> rows);
    /// Gives the rows the value, by key. The rows must be in the order of their keys, and have no edits of their own:
    /// an object held for one reads what they are given.
    void didEditRows(const std::shared_ptr<ObjectRegistry>& registry, const NSAttributeDescription* attribute,
                     const Value& value, const std::vector<EditedRow>& rows);
    /// Lets the to-one end of the rows lead nowhere, by key, as didEditRows() gives a value. The other end is the
    /// caller's to change.
    void didClearTargets(const std::shared_ptr<ObjectRegistry>& registry, const RelationshipEnd* end,
                         const std::vector<EditedRow>& rows);
    /// The object's edits now stand on the row that it holds, which it has read again.
    void didRereadRow(const ObjectState& object);
    /// The versions that the rows edited by key have now, as Reload takes them: the rows of the keys that are found,
    /// in their order. Those not found are gone, and are deleted here too, with nothing left to save.
    void didRereadEditedRows(const std::vector<EditedRow>& stored);
    /// A saved object's key is now a permanent one.
    void didChangeKey(const ObjectKey& temporary, const ObjectKey& permanent);
    /// The versions that the rows have now, as a refresh takes them.
    void didRereadDeletedRows(const std::vector<DeletedRow>& rows);
    void didRefresh(const ObjectRef& object);
    /// Another program has deleted the object's row: it is deleted here too, with nothing left to save.
    void didVanish(const ObjectRef& object);
    /// The same for rows that have no live object.
    void didVanishRows(const std::shared_ptr<ObjectRegistry>& registry, const std::vector<ObjectKey>& keys);
    /// The object's edits were all taken back, its own and those that it shared.
    void didRevert(const ObjectRef& object);
    /// What didSave() found saved.
    struct SavedObjects {
        /// Those saved as inserted and updated objects, in the order of their keys.
        std::vector<ObjectKey> insertedKeys;
        std::vector<ObjectKey> updatedKeys;
        /// Both, which the tracker holds no longer.
        ObjectSet objects;
    };

    /// Makes every object an unchanged one, whose keys must be permanent by now. Gives the objects that were saved;
    /// the deleted ones are the caller's to list, since rows deleted by key have no objects.
    SavedObjects didSave();

    /// Publishes what changed since the last time. False if there is nothing, or if an announcement is under way.
    bool announce(Keel::Publisher<ContextNotification>& publisher);

private:
    /// Those that an object edited as an object holds.
    struct OwnEdits {
        Edits edits;
        /// That of the row that the edits were made on, where the object may hold a later one; nothing where it is
        /// that of the object's row.
        std::optional<qint64> version;
    };

    /// The shared edits of the key, whether or not it has edits of its own since.
    EditedRow* sharedRow(const ObjectKey& key);
    const EditedRow* sharedRow(const ObjectKey& key) const;
    /// Forgets all that the key holds, its own edits and those that it shared.
    void forgetEdits(const ObjectKey& key);
    /// The edits, or none, with one more change.
    quint32 rowEditsWith(const Edits* edits, const std::function<void(Edits&)>& change);
    /// Makes the change, which the property names, to the edits of the rows.
    void editRows(const std::shared_ptr<ObjectRegistry>& registry, const NSPropertyDescription* property,
                  const std::function<void(Edits&)>& change, const std::vector<EditedRow>& rows);
    /// The updated objects by their IDs, grouped by what changed in them.
    UpdatedObjects unannouncedUpdates();
    /// An object deleted after its edit by key is announced only as deleted, as it is after an edit.
    void withoutDeletions(UpdatedObjects::Updates& updates, std::vector<ObjectKey> deletions) const;
    void noteDeletion(const ObjectState& object);
    void noteChange();

    ObjectSet _inserted;
    ObjectSet _updated;
    ObjectSet _deleted;
    std::vector<DeletedRow> _deletedRows;
    std::vector<bool> _entitiesWithDeletedRows;
    ObjectSet _edited;
    std::vector<EditedRow> _editedRows;
    std::unordered_map<ObjectKey, OwnEdits> _ownEdits;
    /// How many of the rows edited by key have edits of their own too.
    size_t _shadowedRows = 0;
    /// Shared by the rows that a change edited alike.
    std::vector<std::unique_ptr<const Edits>> _rowEdits;
    /// The rows edited by key, each change with its attribute.
    UpdatedObjects::Updates _unannouncedRowEdits;
    /// But for its updated and deleted objects, which are these.
    ContextNotification _unannounced;
    ObjectSet _unannouncedUpdates;
    std::vector<ObjectKey> _unannouncedDeletions;
    std::shared_ptr<ObjectRegistry> _registry;
    /// Each once, since an object's event lasts until the next announcement.
    std::vector<ObjectRef> _objectsWithEvent;
    quint64 _changeCount = 0;
    /// The count up to which announcements have told of the changes, or at which the last save took place.
    quint64 _announcedCount = 0;
    std::optional<AnnouncedChanges> _announced;
    bool _isAnnouncementDue = false;
    bool _isAnnouncing = false;
};

} // namespace Persistence
