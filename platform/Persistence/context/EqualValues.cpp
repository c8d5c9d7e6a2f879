#include "EqualValues.h"

#include "Fetching.h"
#include "ObjectState.h"

namespace Persistence {

namespace {

/// The objects that have one tuple of values.
struct Group {
    Value::Array values;
    std::vector<ObjectRef> asked;
    std::vector<ObjectKey> members;
};

using Groups = std::unordered_map<std::string, Group>;

/// Whether the object's stored values may no longer be its own.
bool isChanged(const ObjectGraph& graph, const ObjectKey& key)
{
    const ObjectRef object = graph.registry().liveObject(key);
    if (!object)
        return false;
    // Rows edited by key count apart, with their shared edits.
    const ObjectState& state = stateOf(object);
    return state.life == ObjectState::Life::Inserted || state.isUpdated || state.isDeleted();
}

/// Rows edited by key count with their stored values, which must then be theirs for the terms. Where they are not,
/// the objects of those rows, which count with the changed ones.
std::vector<ObjectRef> objectsWithEditedTerms(ObjectGraph& graph, const NSEntityDescription* entity,
                                              const std::vector<SortTerm>& terms)
{
    const auto isEditedByKey = [&](const SortTerm& term) {
        return term.property && graph.changes().editsRows(term.property);
    };
    return std::ranges::any_of(terms, isEditedByKey) ? graph.objectsEditedAlike(entity) : std::vector<ObjectRef>();
}

void addMembers(ObjectGraph& graph, Groups& groups, const NSEntityDescription* entity,
                const std::vector<SortTerm>& terms, const std::vector<ObjectRef>& changedObjects)
{
    const auto add = [&](const ObjectKey& key, const SortKey& values) {
        if (const auto group = groups.find(values.bytes()); group != groups.end())
            group->second.members.push_back(key);
    };

    for (const ObjectRef& object : changedObjects) {
        if (!object->isDeleted() && object->entity()->isKindOf(entity))
            add(keyOf(object), sortKeyOf(object, terms));
    }

    // In the order of an index, the lookups find most of their pages in the cache.
    std::vector<const Groups::value_type*> ordered;
    for (const auto& entry : groups)
        ordered.push_back(&entry);
    std::ranges::sort(ordered, [](const auto* first, const auto* second) { return first->first < second->first; });
    std::vector<Value::Array> tuples;
    tuples.reserve(ordered.size());
    for (const auto* entry : ordered) {
        tuples.push_back(entry->second.values);
        for (Value& value : tuples.back()) {
            if (const ObjectRef object = value.object())
                value = keyOf(object).key;
        }
    }
    graph.store().scanner().scanForTuples(entity, terms, tuples, [&](const ObjectKey& key, const SortKey& values) {
        if (!isChanged(graph, key) && !graph.changes().isDeletedRow(key))
            add(key, values);
    });
}

} // namespace

std::optional<std::vector<SortTerm>> comparableTerms(ObjectGraph& graph, const NSEntityDescription* entity,
                                                     const QStringList& keys)
{
    std::vector<SortTerm> terms;
    for (const QString& key : keys) {
        terms.push_back({entity->propertyNamed(key)});
        if (!graph.store().scanner().canCompare(terms.back().property))
            return std::nullopt;
    }
    return terms.empty() ? std::nullopt : std::optional(terms);
}

std::unordered_map<ObjectRef, ObjectList> findEqualValues(ObjectGraph& graph, const std::vector<ObjectRef>& objects,
                                                          const NSEntityDescription* entity,
                                                          const std::vector<SortTerm>& terms,
                                                          const std::vector<ObjectRef>* changedCandidates)
{
    std::vector<ObjectRef> changed = objectsWithEditedTerms(graph, entity, terms);
    Groups groups;
    for (const ObjectRef& object : objects) {
        if (!graph.isEditable(object) || !object->entity()->isKindOf(entity))
            continue;
        Value::Array values;
        values.reserve(terms.size());
        for (const SortTerm& term : terms)
            values.push_back(object->value(term.property));
        auto [entry, isNew] = groups.try_emplace(sortKeyOf(values, terms).bytes());
        if (isNew)
            entry->second.values = std::move(values);
        entry->second.asked.push_back(object);
        // Its own values are those of the group, whether they are saved or not.
        if (!object->isDeleted())
            entry->second.members.push_back(keyOf(object));
    }
    if (groups.empty())
        return {};
    const std::vector<ObjectRef> madeChanges =
        changedCandidates ? *changedCandidates : graph.changes().changedObjects(entity);
    changed.insert(changed.end(), madeChanges.begin(), madeChanges.end());
    addMembers(graph, groups, entity, terms, changed);

    std::unordered_map<ObjectRef, ObjectList> others;
    for (auto& [values, group] : groups) {
        std::vector<ObjectKey>& members = group.members;
        if (members.size() == 1 && group.asked.size() == 1 && members.front() == keyOf(group.asked.front()))
            continue;
        std::ranges::sort(members);
        members.erase(std::unique(members.begin(), members.end()), members.end());

        // The lists of a group share their storage, or 10,000 equal objects would need 10,000 long lists.
        const ObjectList all = graph.list(members);
        for (const ObjectRef& object : group.asked) {
            const auto own = std::ranges::lower_bound(members, keyOf(object));
            const bool isListed = own != members.end() && *own == keyOf(object);
            if (ObjectList list = isListed ? all.without(int(own - members.begin())) : all; !list.isEmpty())
                others.emplace(object, std::move(list));
        }
    }
    return others;
}

std::unordered_map<ObjectRef, ObjectList>
findEqualStoredValues(ObjectGraph& graph, const std::vector<ObjectRef>& objects, const NSEntityDescription* entity,
                      const std::vector<SortTerm>& terms, const std::vector<ObjectRef>& changedCandidates)
{
    // Another object shares an object's values only where another row holds them too, or a candidate does: a changed
    // object that holds them collided with the object's row when it was checked, so it is one of the candidates.
    // A few objects are looked up for less than a pass over the table costs.
    constexpr qint64 rowsPerLookup = 8;
    TableScanner& scanner = graph.store().scanner();
    std::unordered_set<std::string> shared;
    const auto addShared = [&](const SortKey& values) { shared.insert(values.bytes()); };
    if (qint64(objects.size()) * rowsPerLookup < scanner.estimatedRows(entity)
        || !scanner.visitSharedTuples(entity, terms, addShared))
        return findEqualValues(graph, objects, entity, terms, &changedCandidates);
    for (const ObjectRef& object : changedCandidates) {
        if (!object->isDeleted() && object->entity()->isKindOf(entity))
            addShared(sortKeyOf(object, terms));
    }
    if (shared.empty())
        return {};

    std::vector<ObjectRef> sharing;
    for (const ObjectRef& object : objects) {
        if (graph.isEditable(object) && object->entity()->isKindOf(entity)
            && shared.contains(sortKeyOf(object, terms).bytes()))
            sharing.push_back(object);
    }
    return sharing.empty() ? std::unordered_map<ObjectRef, ObjectList>()
                           : findEqualValues(graph, sharing, entity, terms, &changedCandidates);
}

std::optional<std::vector<bool>> storedValuesAgree(ObjectGraph& graph, const ObjectList& objects,
                                                   const std::vector<const NSAttributeDescription*>& attributes)
{
    if (objects.isEmpty() || objects.context() != graph.context())
        return std::nullopt;
    const auto& entities = graph.registry().catalog().model->entities();
    const NSEntityDescription* root = entities.at(ObjectGraph::keysOf(objects).front().entity)->rootEntity();

    // Without changes only the deletions of earlier saves can stand in the way, and no object need be looked up.
    const ChangeTracker& changes = graph.changes();
    const bool hasChanges = !changes.inserted().empty() || !changes.updated().empty() || !changes.deleted().empty();
    const auto isUnchanged = [&](const ObjectKey& key) {
        return hasChanges ? !isChanged(graph, key) : !graph.registry().wasDeleted(key);
    };
    std::vector<qint64> stored;
    // Rows edited by key, with their edits.
    std::vector<std::pair<qint64, const Edits*>> edited;
    for (const ObjectKey& key : ObjectGraph::keysOf(objects)) {
        if (entities.at(key.entity)->rootEntity() != root)
            return std::nullopt;
        if (key.isTemporary || !isUnchanged(key) || changes.isDeletedRow(key))
            continue;
        if (const auto* row = changes.hasEditedRows() ? changes.editedRow(key) : nullptr)
            edited.emplace_back(key.key, &changes.rowEdits(row->edits));
        else
            stored.push_back(key.key);
    }

    // Rows edited by key hold their stored values where they have no edit, and the caller counts their edits: the
    // attributes that no row edits are asked together, and each of the others alone.
    const auto rowEdited = changes.rowEditedAttributes();
    std::vector<std::vector<size_t>> groups(1);
    for (size_t index = 0; index < attributes.size(); ++index) {
        if (rowEdited.contains(attributes[index]))
            groups.push_back({index});
        else
            groups.front().push_back(index);
    }
    std::vector<bool> agree(attributes.size(), true);
    for (const std::vector<size_t>& asked : groups) {
        if (asked.empty())
            continue;
        const NSAttributeDescription* own =
            asked.size() == 1 && rowEdited.contains(attributes[asked.front()]) ? attributes[asked.front()] : nullptr;
        std::vector<qint64> keys = stored;
        for (const auto& [key, edits] : edited) {
            if (!own || !edits->values.contains(own))
                keys.push_back(key);
        }
        if (keys.empty())
            continue;
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        std::vector<const NSAttributeDescription*> columns;
        columns.reserve(asked.size());
        for (const size_t index : asked)
            columns.push_back(attributes[index]);
        const auto found = graph.store().scanner().agreeingColumns(root, columns, keys);
        if (!found)
            return std::nullopt;
        for (size_t position = 0; position < asked.size(); ++position)
            agree[asked[position]] = (*found)[position];
    }
    return agree;
}

} // namespace Persistence
