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

ChangeTracker::EditedRow* ChangeTracker::editedRow(const ObjectKey& key)
{
    const auto found = std::ranges::lower_bound(_editedRows, key, {}, &EditedRow::key);
    return found != _editedRows.end() && found->key == key && found->edits != taken ? &*found : nullptr;
}

const ChangeTracker::EditedRow* ChangeTracker::editedRow(const ObjectKey& key) const
{
    return const_cast<ChangeTracker*>(this)->editedRow(key);
}

std::vector<ObjectKey> ChangeTracker::editedRowKeys() const
{
    std::vector<ObjectKey> keys;
    keys.reserve(_editedRowCount);
    for (const EditedRow& row : _editedRows) {
        if (row.edits != taken)
            keys.push_back(row.key);
    }
    return keys;
}

bool ChangeTracker::editsRows(const NSPropertyDescription* property) const
{
    if (_editedRowCount == 0)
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
    if (_editedRowCount > 0) {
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
    if (_editedRowCount > 0) {
        for (const auto& edits : _rowEdits)
            std::ranges::transform(edits->targets, std::inserter(properties, properties.end()),
                                   [](const auto& edit) { return edit.first->relationship; });
    }
    return properties;
}

quint32 ChangeTracker::rowEditsWith(quint32 edits, const std::function<void(Edits&)>& change)
{
    Edits merged = edits == taken ? Edits() : *_rowEdits[edits];
    change(merged);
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

void ChangeTracker::editRows(const std::shared_ptr<ObjectRegistry>& registry, const NSPropertyDescription* property,
                             const std::function<void(Edits&)>& change, const std::vector<EditedRow>& rows)
{
    if (rows.empty())
        return;
    _registry = registry;
    // Rows that a change edited alike share their edits, and so do those that two changes edited alike.
    std::unordered_map<quint32, quint32> editsAfter;
    const auto editsWith = [&](quint32 edits) {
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
        if (earlier != _editedRows.end() && earlier->key == row.key && (earlier++)->edits != taken) {
            // The version stays the one that the first edit read.
            merged.push_back({row.key, std::prev(earlier)->version, editsWith(std::prev(earlier)->edits)});
        } else {
            merged.push_back({row.key, row.version, editsWith(taken)});
            ++_editedRowCount;
        }
        keys.push_back(row.key);
    }
    merged.insert(merged.end(), earlier, _editedRows.end());
    _editedRows = std::move(merged);
    _unannouncedRowEdits.push_back({ObjectList(registry, std::move(keys)), {property}});
    noteChange();
}

bool ChangeTracker::didMake(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    EditedRow* row = _editedRowCount > 0 ? editedRow(state.key) : nullptr;
    if (!row)
        return false;
    state.isUpdated = true;
    state.edits = *_rowEdits[row->edits];
    state.editedVersion = row->version;
    row->edits = taken;
    --_editedRowCount;
    _updated.insert(object);
    _edited.insert(object);
    return true;
}

void ChangeTracker::didRereadEditedRows(const std::vector<EditedRow>& stored)
{
    if (_editedRowCount == 0)
        return;
    auto found = stored.begin();
    for (EditedRow& row : _editedRows) {
        if (row.edits == taken)
            continue;
        found = std::lower_bound(found, stored.end(), row.key,
                                 [](const EditedRow& entry, const ObjectKey& key) { return entry.key < key; });
        if (found != stored.end() && found->key == row.key) {
            row.version = found->version;
            continue;
        }
        // Another program has deleted the row: as an object would, it vanishes with its edits.
        row.edits = taken;
        --_editedRowCount;
        _registry->recordDeletion(row.key);
        _unannouncedDeletions.push_back(row.key);
        noteChange();
    }
}

bool ChangeTracker::isDeletedRow(const ObjectKey& key) const
{
    return std::ranges::binary_search(_deletedRows, key, {}, &DeletedRow::key);
}

bool ChangeTracker::hasDeletedRows(const NSEntityDescription* entity) const
{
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

void ChangeTracker::willEdit(const ObjectRef& object, const NSPropertyDescription* property)
{
    ObjectState& state = stateOf(object);
    state.isRowPinned = true;
    noteChange();
    if (state.isDeleted())
        return;
    if (state.life == Life::Stored)
        _edited.insert(object);
    if (!property)
        return;

    if (state.life == Life::Stored && !std::exchange(state.isUpdated, true))
        _updated.insert(object);
    if (!state.event) {
        state.event = std::make_unique<ObjectState::Event>(state.edits);
        _objectsWithEvent.push_back(object);
    }
    if (!_unannounced.insertedObjects.contains(object))
        _unannouncedUpdates.insert(object);
    if (std::ranges::find(state.event->properties, property) == state.event->properties.end())
        state.event->properties.push_back(property);
}

void ChangeTracker::didDelete(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Deleted;
    // Pending value changes stay, and are still validated, until the save.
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
    for (DeletedRow& row : rows) {
        _entitiesWithDeletedRows[row.key.entity] = true;
        _unannouncedDeletions.push_back(row.key);
        // Its edits are not saved, but a save still refuses to delete what another program changed since.
        if (EditedRow* edited = _editedRowCount > 0 ? editedRow(row.key) : nullptr) {
            row.version = edited->version;
            edited->edits = taken;
            --_editedRowCount;
        }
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

void ChangeTracker::didVanish(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Removed;
    state.isUpdated = false;
    state.isRowPinned = false;
    state.row = nullptr;
    state.editedVersion.reset();
    state.edits = {};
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
    stateOf(object).editedVersion.reset();
    _updated.erase(object);
    _edited.erase(object);
}

ChangeTracker::SavedObjects ChangeTracker::didSave()
{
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
        state.editedVersion.reset();
        state.edits = {};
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

    _edited.merge(_inserted);
    std::erase_if(_edited, [&](const ObjectRef& object) {
        ObjectState& state = stateOf(object);
        if (state.life == Life::Inserted)
            saved.insertedKeys.push_back(state.key);
        else if (state.isUpdated)
            saved.updatedKeys.push_back(state.key);
        state.life = Life::Stored;
        state.isUpdated = false;
        state.isRowPinned = false;
        state.editedVersion.reset();
        state.edits.forgetSaved([&](const ObjectKey& key) { return state.registry->currentKey(key); });
        // Transient values have no other home.
        return state.edits.isEmpty();
    });
    std::ranges::sort(saved.insertedKeys);
    const auto madeCount = std::ptrdiff_t(saved.updatedKeys.size());
    const std::vector<ObjectKey> rowKeys = editedRowKeys();
    saved.updatedKeys.insert(saved.updatedKeys.end(), rowKeys.begin(), rowKeys.end());
    std::sort(saved.updatedKeys.begin(), saved.updatedKeys.begin() + madeCount);
    std::inplace_merge(saved.updatedKeys.begin(), saved.updatedKeys.begin() + madeCount, saved.updatedKeys.end());
    _editedRows.clear();
    _editedRowCount = 0;
    _rowEdits.clear();
    // No announcement tells of what the save has changed.
    _announcedCount = ++_changeCount;
    return saved;
}

bool ChangeTracker::announce(Keel::Publisher<ContextNotification>& publisher)
{
    if (_isAnnouncing || !_isAnnouncementDue)
        return false;
    _isAnnouncementDue = false;
    ContextNotification notification = std::exchange(_unannounced, {});
    notification.updatedObjects = unannouncedUpdates();
    if (!_unannouncedDeletions.empty())
        notification.deletedObjects = ObjectList(_registry, std::exchange(_unannouncedDeletions, {}));
    const std::vector<ObjectRef> objects = std::exchange(_objectsWithEvent, {});
    for (const ObjectRef& object : objects)
        stateOf(object).announcedEvent = std::move(stateOf(object).event);

    _isAnnouncing = true;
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
        std::ranges::sort(properties, {}, &NSPropertyDescription::index);
        objectsByProperties[std::move(properties)].push_back(object);
    }
    UpdatedObjects::Updates updates = std::exchange(_unannouncedRowEdits, {});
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
    if (!std::exchange(_isAnnouncementDue, true))
        Keel::notify(onAnnouncementDue);
}

} // namespace Persistence
