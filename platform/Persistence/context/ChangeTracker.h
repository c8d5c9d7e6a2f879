#pragma once

#include "NSManagedObjectContext.h"

namespace Persistence {

/// Which objects of a context have changed since the last save, and since the last announcement.
class ChangeTracker {
public:
    /// Called for the first change after an announcement.
    std::function<void()> onAnnouncementDue;

    const ObjectSet& inserted() const { return _inserted; }
    const ObjectSet& updated() const { return _updated; }
    const ObjectSet& deleted() const { return _deleted; }
    /// The stored objects that have edits. Those whose edits are all at hidden ends do not count as updated.
    const ObjectSet& edited() const { return _edited; }
    /// Inserted, updated and deleted objects of the entity and its sub-entities.
    std::vector<ObjectRef> changedObjects(const NSEntityDescription* entity) const;
    /// Grows with every change and every save.
    quint64 changeCount() const { return _changeCount; }
    /// Nothing outside an announcement.
    const std::optional<AnnouncedChanges>& announcedChanges() const { return _announced; }

    void didInsert(const ObjectRef& object);
    /// The object's row must have been read. The property is null for a hidden end.
    void willEdit(const ObjectRef& object, const NSPropertyDescription* property);
    void didDelete(const ObjectRef& object);
    void didRefresh(const ObjectRef& object);
    /// Another program has deleted the object's row: it is deleted here too, with nothing left to save.
    void didVanish(const ObjectRef& object);
    /// The object's edits were all taken back.
    void didRevert(const ObjectRef& object);
    /// Makes every object an unchanged one, whose keys must be permanent by now. Gives the objects that were saved.
    ContextNotification didSave();

    /// Publishes what changed since the last time. False if there is nothing, or if an announcement is under way.
    bool announce(Keel::Publisher<ContextNotification>& publisher);

private:
    void noteChange();

    ObjectSet _inserted;
    ObjectSet _updated;
    ObjectSet _deleted;
    ObjectSet _edited;
    ContextNotification _unannounced;
    ObjectSet _objectsWithEvent;
    quint64 _changeCount = 0;
    /// The count up to which announcements have told of the changes, or at which the last save took place.
    quint64 _announcedCount = 0;
    std::optional<AnnouncedChanges> _announced;
    bool _isAnnouncementDue = false;
    bool _isAnnouncing = false;
};

} // namespace Persistence
