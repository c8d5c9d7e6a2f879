#pragma once

#include "NSManagedObjectContext.h"

#include <Persistence/store/Edits.h>

namespace Persistence {

/// Which objects of a context have changed since the last save, and since the last announcement.
///
/// A stored row that nobody held an object for can be deleted by its key alone, which keeps a million deletions
/// small. An object made for such a key later is deleted, and reads its row as it was. Such rows can be given values
/// by key too, with the version that the edit read and edits that rows edited alike share; an object made for one
/// later reads those edits and that version as it is made, and holds them from then on.
class ChangeTracker {
public:
    /// A row deleted by its key.
    struct DeletedRow {
        ObjectKey key;
        /// That of the row when the delete read it.
        qint64 version = 0;
    };

    /// A stored row given values by its key, before any object was made for it.
    struct EditedRow {
        ObjectKey key;
        /// That of the row when the edit read it.
        qint64 version = 0;
        /// Which of rowEdits(); `taken` once an object was made for the row, which holds them from then on, or once
        /// the row was deleted.
        quint32 edits = 0;
    };
    static constexpr quint32 taken = std::numeric_limits<quint32>::max();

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
    /// In the order of their keys, with those that objects hold now among them.
    const std::vector<EditedRow>& editedRows() const { return _editedRows; }
    const Edits& rowEdits(quint32 index) const { return *_rowEdits[index]; }
    /// Those of the rows edited by key that have no object yet, in their order.
    std::vector<ObjectKey> editedRowKeys() const;
    bool hasEditedRows() const { return _editedRowCount > 0; }
    bool isEditedRow(const ObjectKey& key) const { return editedRow(key) != nullptr; }
    /// Null unless the row is edited by key and has no object yet.
    const EditedRow* editedRow(const ObjectKey& key) const;
    /// Whether rows that have no object yet may have an edit of the attribute.
    bool editsRows(const NSAttributeDescription* attribute) const;
    /// Those for which editsRows() holds.
    std::set<const NSAttributeDescription*> rowEditedAttributes() const;
    /// The stored objects that have edits. Those whose edits are all at hidden ends do not count as updated.
    const ObjectSet& edited() const { return _edited; }
    /// Inserted, updated and deleted objects of the entity and its sub-entities.
    /// Rows edited by key are not among them: they hold their stored values but for the attributes that they edit.
    std::vector<ObjectRef> changedObjects(const NSEntityDescription* entity) const;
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
    /// Gives the rows the value, by key. The rows must be in the order of their keys, and have no live object.
    void didEditRows(const std::shared_ptr<ObjectRegistry>& registry, const NSAttributeDescription* attribute,
                     const Value& value, const std::vector<EditedRow>& rows);
    /// Gives a newly made object the edits of its row and the version that they were made on, if it has some: the
    /// object is updated from then on. Answers whether it had some.
    bool didMake(const ObjectRef& object);
    /// The versions that the rows edited by key have now, as Reload takes them: the rows of the keys that are found,
    /// in their order. Those not found are gone, and are deleted here too, with nothing left to save.
    void didRereadEditedRows(const std::vector<EditedRow>& stored);
    /// The versions that the rows have now, as a refresh takes them.
    void didRereadDeletedRows(const std::vector<DeletedRow>& rows);
    void didRefresh(const ObjectRef& object);
    /// Another program has deleted the object's row: it is deleted here too, with nothing left to save.
    void didVanish(const ObjectRef& object);
    /// The same for rows that have no live object.
    void didVanishRows(const std::shared_ptr<ObjectRegistry>& registry, const std::vector<ObjectKey>& keys);
    /// The object's edits were all taken back.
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
    EditedRow* editedRow(const ObjectKey& key);
    /// The edits of the set, with the attribute given the value.
    quint32 rowEditsWith(quint32 edits, const NSAttributeDescription* attribute, const Value& value);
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
    size_t _editedRowCount = 0;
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
