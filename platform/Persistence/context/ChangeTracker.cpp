/*
 * Keeps the unsaved changes of a context, either by object or, for changes to many rows, by key
 * without needing an object. Rows edited by key sit in a vector sorted by key and refer by index
 * to edits that they share; an object that is edited itself takes a copy, which from then on hides
 * the shared ones. Changes to announce go through noteChange(), which asks once for an
 * announcement, and announce() publishes what has piled up. didSave() hands over what was saved
 * and starts afresh, while didRevert() and didVanish() drop the edits of one object.
 */
#include "ChangeTracker.h"

#include "ObjectState.h"

#include <Keel/Callback.h>
#include <Persistence/model/NSPropertyDescription.h>

#include <QScopeGuard>

namespace Persistence {

using Life = ObjectState::Life;

std::vector<ObjectRef> ChangeTracker::changedObjects(const NSEntityDescription* entity) const
{
    std::vector<ObjectRef> objects;
    for (const ObjectSet* set : {&_inserted, &_updated, &_deleted}) {
        std::ranges::copy_if(*set, std::back_inserter(objects),
                             [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
    }
    return objects;
}

ChangeTracker::EditedRow* ChangeTracker::sharedRow(const ObjectKey& key)
{
    // The binary search needs _editedRows sorted by key, which editRows() keeps up. The result
    // points into the vector, so it holds only until rows are added or erased.
    const auto found = std::ranges::lower_bound(_editedRows, key, {}, &EditedRow::key);
    return found != _editedRows.end() && found->key == key ? &*found : nullptr;
}

const ChangeTracker::EditedRow* ChangeTracker::sharedRow(const ObjectKey& key) const
{
    return const_cast<ChangeTracker*>(this)->sharedRow(key);
}

const ChangeTracker::EditedRow* ChangeTracker::editedRow(const ObjectKey& key) const
{
    // Null also for a row whose object has edits of its own, as those replace the shared ones;
    // sharedRow() still finds it.
    const EditedRow* row = sharedRow(key);
    return row && !isShadowed(key) ? row : nullptr;
}

std::vector<ObjectKey> ChangeTracker::editedRowKeys() const
{
    std::vector<ObjectKey> keys;
    keys.reserve(_editedRows.size());
    for (const EditedRow& row : _editedRows) {
        if (!isShadowed(row.key))
            keys.push_back(row.key);
    }
    return keys;
}

const Edits& ChangeTracker::edits(const ObjectKey& key) const
{
    static const Edits none;
    if (!_ownEdits.empty()) {
        if (const auto found = _ownEdits.find(key); found != _ownEdits.end())
            return found->second.edits;
    }
    const EditedRow* row = sharedRow(key);
    return row ? *_rowEdits[row->edits] : none;
}

Edits& ChangeTracker::editsToChange(const ObjectState& object)
{
    const auto [entry, isNew] = _ownEdits.try_emplace(object.key);
    if (isNew) {
        // The shared entry stays in _editedRows and is only counted as shadowed, so both stores
        // then hold the key. Its version comes along, since it is the one that the edits were
        // based on.
        if (const EditedRow* row = sharedRow(object.key)) {
            entry->second = {*_rowEdits[row->edits], row->version};
            ++_shadowedRows;
        }
    }
    return entry->second.edits;
}

std::optional<qint64> ChangeTracker::editedVersion(const ObjectKey& key) const
{
    if (!_ownEdits.empty()) {
        // Own edits without a version give nothing, even if a shared row has one; versionRead()
        // then takes that of the object's row.
        if (const auto found = _ownEdits.find(key); found != _ownEdits.end())
            return found->second.version;
    }
    const EditedRow* row = sharedRow(key);
    return row ? std::optional(row->version) : std::nullopt;
}

qint64 ChangeTracker::versionRead(const ObjectState& object) const
{
    const auto version = editedVersion(object.key);
    // The version that the edits began from wins over that of the row now held; without either it
    // is 0. With edits from version 3 and a row at 4, the result is 3.
    return version ? *version : object.row ? object.row->version : 0;
}

bool ChangeTracker::isUpdated(const ObjectState& object) const
{
    return object.isUpdated || editedRow(object.key);
}

void ChangeTracker::didRereadRow(const ObjectState& object)
{
    // An empty version makes versionRead() fall back to the row just read. A shared entry has to
    // hold a number, so it gets that of the row.
    if (const auto found = _ownEdits.find(object.key); found != _ownEdits.end())
        found->second.version.reset();
    else if (EditedRow* row = sharedRow(object.key); row && object.row)
        row->version = object.row->version;
}

void ChangeTracker::didChangeKey(const ObjectKey& temporary, const ObjectKey& permanent)
{
    // Moving the node changes the key without copying the edits. Only own edits are moved; entries
    // in _editedRows keep their keys.
    if (auto entry = _ownEdits.extract(temporary)) {
        entry.key() = permanent;
        _ownEdits.insert(std::move(entry));
    }
}

void ChangeTracker::forgetEdits(const ObjectKey& key)
{
    const bool hadOwn = _ownEdits.erase(key) > 0;
    // A key found in both stores was counted as shadowed, so the count drops only then. The edits
    // in _rowEdits stay, as other rows may use them and erasing would shift the indexes.
    if (const EditedRow* row = sharedRow(key)) {
        _editedRows.erase(_editedRows.begin() + (row - _editedRows.data()));
        _shadowedRows -= hadOwn ? 1 : 0;
    }
}

bool ChangeTracker::editsRows(const NSPropertyDescription* property) const
{
    // _rowEdits also keeps edits that no row uses any more. Without edited rows it is therefore
    // not consulted, and otherwise the answer can be yes for a property whose edited rows have all
    // gone.
    if (_editedRows.empty())
        return false;
    if (const auto* attribute = property->asAttribute())
        return std::ranges::any_of(_rowEdits, [&](const auto& edits) { return edits->values.contains(attribute); });
    return std::ranges::any_of(_rowEdits, [&](const auto& edits) {
        return std::ranges::any_of(edits->targets,
                                   [&](const auto& edit) { return edit.first->relationship == property; });
    });
}

std::set<const NSAttributeDescription*> ChangeTracker::rowEditedAttributes() const
{
    std::set<const NSAttributeDescription*> attributes;
    if (!_editedRows.empty()) {
        for (const auto& edits : _rowEdits)
            std::ranges::transform(edits->values, std::inserter(attributes, attributes.end()),
                                   [](const auto& edit) { return edit.first; });
    }
    return attributes;
}

std::set<const NSPropertyDescription*> ChangeTracker::rowEditedProperties() const
{
    const auto attributes = rowEditedAttributes();
    std::set<const NSPropertyDescription*> properties(attributes.begin(), attributes.end());
    if (!_editedRows.empty()) {
        for (const auto& edits : _rowEdits)
            std::ranges::transform(edits->targets, std::inserter(properties, properties.end()),
                                   [](const auto& edit) { return edit.first->relationship; });
    }
    return properties;
}

quint32 ChangeTracker::rowEditsWith(const Edits* edits, const std::function<void(Edits&)>& change)
{
    Edits merged = edits ? *edits : Edits();
    change(merged);
    // Shared edits are never changed in place, as other rows may use them; a changed copy is
    // appended. Each has its own allocation, so pointers to earlier ones survive when the vector
    // grows, which editRows() relies on.
    _rowEdits.push_back(std::make_unique<const Edits>(std::move(merged)));
    return quint32(_rowEdits.size() - 1);
}

void ChangeTracker::didEditRows(const std::shared_ptr<ObjectRegistry>& registry,
                                const NSAttributeDescription* attribute, const Value& value,
                                const std::vector<EditedRow>& rows)
{
    editRows(
        registry, attribute, [&](Edits& edits) { edits.values[attribute] = value; }, rows);
}

void ChangeTracker::didClearTargets(const std::shared_ptr<ObjectRegistry>& registry, const RelationshipEnd* end,
                                    const std::vector<EditedRow>& rows)
{
    editRows(
        registry, end->relationship, [&](Edits& edits) { edits.targets[end] = std::nullopt; }, rows);
}

// Merges rows, which must be sorted by key, into _editedRows in one pass. With 1 and 4 edited and
// 2, 4 and 5 coming in, 1 is copied, 2 and 5 get fresh edits, and 4 gets its earlier edits with
// the change on top.
void ChangeTracker::editRows(const std::shared_ptr<ObjectRegistry>& registry, const NSPropertyDescription* property,
                             const std::function<void(Edits&)>& change, const std::vector<EditedRow>& rows)
{
    if (rows.empty())
        return;
    _registry = registry;
    // Rows that a change edited alike share their edits, and so do those that two changes edited alike.
    std::unordered_map<const Edits*, quint32> editsAfter;
    const auto editsWith = [&](const Edits* edits) {
        // The key is the edits that a row had before, null for none. If a thousand rows had none
        // and ten shared one set, the change runs twice and two sets are added.
        const auto [entry, isNew] = editsAfter.try_emplace(edits, 0);
        if (isNew)
            entry->second = rowEditsWith(edits, change);
        return entry->second;
    };
    std::vector<EditedRow> merged;
    merged.reserve(_editedRows.size() + rows.size());
    std::vector<ObjectKey> keys;
    keys.reserve(rows.size());
    auto earlier = _editedRows.begin();
    for (const EditedRow& row : rows) {
        for (; earlier != _editedRows.end() && earlier->key < row.key; ++earlier)
            merged.push_back(*earlier);
        if (earlier != _editedRows.end() && earlier->key == row.key) {
            // The version stays the one that the first edit read.
            merged.push_back({row.key, earlier->version, editsWith(_rowEdits[earlier->edits].get())});
            ++earlier;
        } else {
            merged.push_back({row.key, row.version, editsWith(nullptr)});
        }
        keys.push_back(row.key);
    }
    merged.insert(merged.end(), earlier, _editedRows.end());
    _editedRows = std::move(merged);
    _unannouncedRowEdits.push_back({ObjectList(registry, std::move(keys)), {property}});
    noteChange();
}

void ChangeTracker::didRereadEditedRows(const std::vector<EditedRow>& stored)
{
    // Needs stored sorted by key: the search for each row starts where the last one ended, as
    // _editedRows is sorted too.
    auto found = stored.begin();
    std::erase_if(_editedRows, [&](EditedRow& row) {
        // An object with edits of its own takes the version of the row that it reads again.
        if (isShadowed(row.key))
            return false;
        found = std::lower_bound(found, stored.end(), row.key,
                                 [](const EditedRow& entry, const ObjectKey& key) { return entry.key < key; });
        if (found != stored.end() && found->key == row.key) {
            row.version = found->version;
            return false;
        }
        // Another program has deleted the row: as an object would, it vanishes with its edits.
        _registry->recordDeletion(row.key);
        _unannouncedDeletions.push_back(row.key);
        noteChange();
        return true;
    });
}

bool ChangeTracker::isDeletedRow(const ObjectKey& key) const
{
    return std::ranges::binary_search(_deletedRows, key, {}, &DeletedRow::key);
}

bool ChangeTracker::hasDeletedRows(const NSEntityDescription* entity) const
{
    // The flags go by the entity's index in the model, so this looks at entities rather than at
    // every deleted row. Rows of a sub-entity count for its parent.
    for (size_t index = 0; index < _entitiesWithDeletedRows.size(); ++index) {
        if (_entitiesWithDeletedRows[index] && _registry->catalog().model->entities()[index]->isKindOf(entity))
            return true;
    }
    return false;
}

std::vector<ObjectKey> ChangeTracker::deletedKeys() const
{
    std::vector<ObjectKey> keys;
    keys.reserve(_deleted.size() + _deletedRows.size());
    std::ranges::transform(_deletedRows, std::back_inserter(keys), &DeletedRow::key);
    for (const ObjectRef& object : _deleted)
        keys.push_back(keyOf(object));
    // Only the tail needs sorting, as _deletedRows is sorted already: rows 2, 5 and objects 4, 1
    // become 2, 5, 1, 4 and then 1, 2, 4, 5.
    std::sort(keys.begin() + std::ptrdiff_t(_deletedRows.size()), keys.end());
    std::inplace_merge(keys.begin(), keys.begin() + std::ptrdiff_t(_deletedRows.size()), keys.end());
    return keys;
}

void ChangeTracker::didInsert(const ObjectRef& object)
{
    stateOf(object).life = Life::Inserted;
    _inserted.insert(object);
    _unannounced.insertedObjects.insert(object);
    noteChange();
}

// Has to run before the value changes, because the event copies the edits as they are now. Without
// a property the edits still become the object's own, but it is not listed for announcement as
// updated.
void ChangeTracker::willEdit(const ObjectRef& object, const NSPropertyDescription* property)
{
    ObjectState& state = stateOf(object);
    // Edits shared with rows edited alike become the object's own.
    const bool hadShared = editedRow(state.key) != nullptr;
    editsToChange(state);
    state.isRowPinned = true;
    noteChange();
    if (state.isDeleted())
        return;
    if (state.life == Life::Stored)
        _edited.insert(object);
    // The exchange stands last, so the flag is set only if the other conditions hold, and the
    // object is added once. hadShared counts because the row no longer appears in editedRowKeys(),
    // so didSave() would otherwise not report it.
    if (state.life == Life::Stored && (property || hadShared) && !std::exchange(state.isUpdated, true))
        _updated.insert(object);
    if (!property)
        return;

    // Made at the first change since the last announcement and then left alone, so it keeps the
    // edits from before all of them.
    if (!state.event) {
        state.event = std::make_unique<ObjectState::Event>(edits(state.key));
        _objectsWithEvent.push_back(object);
    }
    // While its insertion is still to be announced, an object is not listed as updated too.
    if (!_unannounced.insertedObjects.contains(object))
        _unannouncedUpdates.insert(object);
    if (std::ranges::find(state.event->properties, property) == state.event->properties.end())
        state.event->properties.push_back(property);
}

void ChangeTracker::didDelete(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Deleted;
    // Pending value changes stay, and are still validated, until the save. Those that it shared are its own now, so
    // that the save does not write them, and checks the version that they read.
    if (editedRow(state.key))
        editsToChange(state);
    state.isRowPinned = true;
    for (ObjectSet* set : {&_inserted, &_updated, &_edited, &_unannounced.insertedObjects, &_unannouncedUpdates,
                           &_unannounced.refreshedObjects})
        set->erase(object);
    _deleted.insert(object);
    noteDeletion(state);
}

void ChangeTracker::didDeleteRows(const std::shared_ptr<ObjectRegistry>& registry, std::vector<DeletedRow> rows)
{
    if (rows.empty())
        return;
    _registry = registry;
    _entitiesWithDeletedRows.resize(registry->catalog().model->entities().size());
    for (const DeletedRow& row : rows) {
        _entitiesWithDeletedRows[row.key.entity] = true;
        _unannouncedDeletions.push_back(row.key);
    }
    if (!_editedRows.empty()) {
        // Their edits are not saved, but a save still refuses to delete what another program changed since.
        auto deleted = rows.begin();
        // Both lists must be sorted by key, as each search goes on from the last find. This has to
        // come before rows is moved or copied below, because it writes versions into it: a row
        // edited at version 3 and deleted at 4 goes in with 3.
        std::erase_if(_editedRows, [&](const EditedRow& edited) {
            deleted = std::lower_bound(deleted, rows.end(), edited.key,
                                       [](const DeletedRow& row, const ObjectKey& key) { return row.key < key; });
            if (deleted == rows.end() || deleted->key != edited.key)
                return false;
            deleted->version = edited.version;
            return true;
        });
    }
    if (_deletedRows.empty()) {
        _deletedRows = std::move(rows);
    } else {
        const auto middle = std::ptrdiff_t(_deletedRows.size());
        _deletedRows.insert(_deletedRows.end(), rows.begin(), rows.end());
        std::ranges::inplace_merge(_deletedRows, _deletedRows.begin() + middle, {}, &DeletedRow::key);
    }
    noteChange();
}

void ChangeTracker::didRereadDeletedRows(const std::vector<DeletedRow>& rows)
{
    for (const DeletedRow& row : rows) {
        const auto found = std::ranges::lower_bound(_deletedRows, row.key, {}, &DeletedRow::key);
        if (found != _deletedRows.end() && found->key == row.key)
            found->version = row.version;
    }
}

void ChangeTracker::didRefresh(const ObjectRef& object)
{
    _unannounced.refreshedObjects.insert(object);
    noteChange();
}

// Unlike didDelete(), this leaves nothing for a save: the object leaves the deleted set too, its
// edits are dropped, and the registry records the deletion now rather than in didSave().
void ChangeTracker::didVanish(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Removed;
    state.isUpdated = false;
    state.isRowPinned = false;
    state.row = nullptr;
    forgetEdits(state.key);
    state.registry->recordDeletion(state.key);
    for (ObjectSet* set : {&_inserted, &_updated, &_deleted, &_edited, &_unannounced.insertedObjects,
                           &_unannouncedUpdates, &_unannounced.refreshedObjects})
        set->erase(object);
    noteDeletion(state);
}

void ChangeTracker::didVanishRows(const std::shared_ptr<ObjectRegistry>& registry, const std::vector<ObjectKey>& keys)
{
    if (keys.empty())
        return;
    _registry = registry;
    for (const ObjectKey& key : keys) {
        registry->recordDeletion(key);
        _unannouncedDeletions.push_back(key);
    }
    noteChange();
}

void ChangeTracker::didRevert(const ObjectRef& object)
{
    stateOf(object).isUpdated = false;
    stateOf(object).isRowPinned = false;
    forgetEdits(keyOf(object));
    _updated.erase(object);
    _edited.erase(object);
}

ChangeTracker::SavedObjects ChangeTracker::didSave()
{
    // Those that objects edited as objects since are among the updated objects.
    const std::vector<ObjectKey> rowKeys = editedRowKeys();
    // Handed over rather than copied: a save can have a million objects.
    SavedObjects saved{.objects = std::exchange(_updated, {})};
    saved.objects.insert(_inserted.begin(), _inserted.end());
    saved.insertedKeys.reserve(_inserted.size());
    saved.updatedKeys.reserve(saved.objects.size() - _inserted.size());
    const auto remove = [](ObjectState& state) {
        state.life = Life::Removed;
        state.isUpdated = false;
        state.awaitsDeletedRow = false;
        state.row = nullptr;
        state.registry->recordDeletion(state.key);
    };
    for (const ObjectRef& object : std::exchange(_deleted, {}))
        remove(stateOf(object));
    for (const DeletedRow& row : std::exchange(_deletedRows, {})) {
        if (const ObjectRef object = _registry->liveObject(row.key))
            remove(stateOf(object));
        else
            _registry->recordDeletion(row.key);
    }
    _entitiesWithDeletedRows.clear();

    // Brings the inserted and the edited objects together, to settle their own edits in one pass.
    // Deleted objects are not among them, so their edits go when kept replaces _ownEdits.
    _edited.merge(_inserted);
    // Only transient values are left, which have no other home.
    std::unordered_map<ObjectKey, OwnEdits> kept;
    std::erase_if(_edited, [&](const ObjectRef& object) {
        ObjectState& state = stateOf(object);
        // The life has to be read before it becomes Stored below, as it tells a new object from an
        // updated one.
        if (state.life == Life::Inserted)
            saved.insertedKeys.push_back(state.key);
        else if (state.isUpdated)
            saved.updatedKeys.push_back(state.key);
        state.life = Life::Stored;
        state.isUpdated = false;
        state.isRowPinned = false;
        auto own = _ownEdits.extract(state.key);
        if (!own)
            return true;
        own.mapped().version.reset();
        own.mapped().edits.forgetSaved([&](const ObjectKey& key) { return state.registry->currentKey(key); });
        if (own.mapped().edits.isEmpty())
            return true;
        kept.insert(std::move(own));
        return false;
    });
    _ownEdits = std::move(kept);
    std::ranges::sort(saved.insertedKeys);
    // Only the objects' keys need sorting, as the row keys are sorted already. With 7 and 3 from
    // objects and 2 and 5 from rows, 7, 3, 2, 5 becomes 3, 7, 2, 5 and then 2, 3, 5, 7.
    const auto madeCount = std::ptrdiff_t(saved.updatedKeys.size());
    saved.updatedKeys.insert(saved.updatedKeys.end(), rowKeys.begin(), rowKeys.end());
    std::sort(saved.updatedKeys.begin(), saved.updatedKeys.begin() + madeCount);
    std::inplace_merge(saved.updatedKeys.begin(), saved.updatedKeys.begin() + madeCount, saved.updatedKeys.end());
    // These go together: the rows hold indexes into _rowEdits, and the count speaks of keys in
    // _editedRows.
    _editedRows.clear();
    _rowEdits.clear();
    _shadowedRows = 0;
    // No announcement tells of what the save has changed.
    _announcedCount = ++_changeCount;
    return saved;
}

bool ChangeTracker::announce(Keel::Publisher<ContextNotification>& publisher)
{
    if (_isAnnouncing || !_isAnnouncementDue)
        return false;
    // Cleared before publishing, so that a change made by a subscriber makes another announcement
    // due.
    _isAnnouncementDue = false;
    ContextNotification notification = std::exchange(_unannounced, {});
    // Has to come before the deletions and the events are moved away below, since it reads both.
    notification.updatedObjects = unannouncedUpdates();
    if (!_unannouncedDeletions.empty())
        notification.deletedObjects = ObjectList(_registry, std::exchange(_unannouncedDeletions, {}));
    const std::vector<ObjectRef> objects = std::exchange(_objectsWithEvent, {});
    for (const ObjectRef& object : objects)
        stateOf(object).announcedEvent = std::move(stateOf(object).event);

    _isAnnouncing = true;
    // This points to a local, so the guard below resets it, even if a subscriber throws. With 4
    // changes announced and 7 made, since is 4 and until is 7.
    _announced = AnnouncedChanges{.changes = &notification, .since = _announcedCount, .until = _changeCount};
    _announcedCount = _changeCount;
    const auto finish = qScopeGuard([&] {
        for (const ObjectRef& object : objects)
            stateOf(object).announcedEvent.reset();
        _announced.reset();
        _isAnnouncing = false;
        // A subscriber may have run the event loop, and used up the turn that was meant for its changes.
        if (_isAnnouncementDue)
            Keel::notify(onAnnouncementDue);
    });
    const auto& [inserted, updated, deleted, refreshed] = notification;
    // Some changes leave nothing to tell, such as willEdit() without a property; the result is
    // true all the same.
    if (!inserted.empty() || !updated.isEmpty() || !deleted.isEmpty() || !refreshed.empty())
        publisher.publish(notification);
    return true;
}

UpdatedObjects ChangeTracker::unannouncedUpdates()
{
    // Objects edited alike form one group, as the rows that one change edited by key do.
    std::map<std::vector<const NSPropertyDescription*>, std::vector<ObjectRef>> objectsByProperties;
    for (const ObjectRef& object : std::exchange(_unannouncedUpdates, {})) {
        const ObjectState& state = stateOf(object);
        std::vector<const NSPropertyDescription*> properties;
        if (state.event)
            properties = state.event->properties;
        // Sorted by index, so that changing a name and then an age gives the same group as the
        // other way round.
        std::ranges::sort(properties, {}, &NSPropertyDescription::index);
        objectsByProperties[std::move(properties)].push_back(object);
    }
    UpdatedObjects::Updates updates = std::exchange(_unannouncedRowEdits, {});
    // Applies to the row edits only, so it comes before the objects' groups are added; didDelete()
    // and didVanish() take their objects out of _unannouncedUpdates themselves.
    if (!_unannouncedDeletions.empty())
        withoutDeletions(updates, _unannouncedDeletions);
    for (auto& [properties, objects] : objectsByProperties)
        updates.emplace_back(ObjectList(objects), properties);
    return UpdatedObjects::of(updates);
}

void ChangeTracker::withoutDeletions(UpdatedObjects::Updates& updates, std::vector<ObjectKey> deletions) const
{
    if (updates.empty())
        return;
    // Sorts the copy that was passed in, so _unannouncedDeletions keeps its order for the
    // announcement.
    std::ranges::sort(deletions);
    for (auto& [objects, properties] : updates) {
        std::vector<ObjectKey> keys = objects.keys();
        const size_t before = keys.size();
        std::erase_if(keys, [&](const ObjectKey& key) { return std::ranges::binary_search(deletions, key); });
        if (keys.size() != before)
            objects = ObjectList(_registry, std::move(keys));
    }
    std::erase_if(updates, [](const auto& update) { return update.first.isEmpty(); });
}

void ChangeTracker::noteDeletion(const ObjectState& object)
{
    _registry = object.registry;
    _unannouncedDeletions.push_back(object.key);
    noteChange();
}

void ChangeTracker::noteChange()
{
    ++_changeCount;
    // Only the change that makes an announcement due notifies; later ones just raise the count, as
    // one announcement covers them all.
    if (!std::exchange(_isAnnouncementDue, true))
        Keel::notify(onAnnouncementDue);
}

} // namespace Persistence
