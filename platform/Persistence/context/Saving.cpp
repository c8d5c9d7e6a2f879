#include "Saving.h"

#include "EqualValues.h"
#include "Refreshing.h"
#include "RowEditing.h"
#include "Validation.h"

#include <QLocale>

namespace Persistence {

namespace {

QString nameOf(const ObjectRef& object)
{
    return describe(keyOf(object), *object->entity()->managedObjectModel());
}

/// The same error, with a message that says which object it is about.
NSError namingItsObject(const NSError& error)
{
    NSError named(error.code, nameOf(error.validationObject) + ": " + error.message());
    named.validationObject = error.validationObject;
    named.validationKey = error.validationKey;
    named.validationPredicate = error.validationPredicate;
    return named;
}

/// Whether the save gives the object new values for the terms. As in an index, nil collides with nothing.
bool claimsValues(const ObjectGraph& graph, const ObjectRef& object, const std::vector<SortTerm>& terms)
{
    const ObjectState& state = stateOf(object);
    const auto isChanged = [&](const SortTerm& term) { return graph.edits(state).changes(term.property); };
    return (state.life == ObjectState::Life::Inserted || std::ranges::any_of(terms, isChanged))
           && std::ranges::none_of(terms, [&](const SortTerm& term) { return object->value(term.property).isNil(); });
}

/// A uniqueness constraint, with the objects that the save gives values under it.
struct Claims {
    const NSEntityDescription* entity = nullptr;
    QStringList keys;
    std::vector<SortTerm> terms;
    std::vector<ObjectRef> claimants;
};

/// What a save must check and write, gathered in one pass over the changed objects: a save may have a million, whose
/// states lie all over memory.
class Preparation {
public:
    /// The objects of rows edited by key that must be checked as objects are checked as updated ones.
    Preparation(ObjectGraph& graph, std::vector<ObjectRef> suspects)
        : _graph(graph)
        , _suspects(std::move(suspects))
    {
        // A store may lack the index that would enforce a constraint, and an index does not say who has the value.
        for (const auto* entity : graph.registry().catalog().model->entities()) {
            for (const QStringList& keys : entity->uniquenessConstraints()) {
                if (auto terms = comparableTerms(graph, entity, keys))
                    _constraints.push_back({entity, keys, std::move(*terms), {}});
            }
        }
    }

    /// Throws the first NSError that stands in the way, else gives what to write.
    SaveRequest request()
    {
        const ChangeTracker& changes = _graph.changes();
        SaveRequest request;
        request.inserted.reserve(changes.inserted().size());
        for (const ObjectRef& object : changes.inserted())
            request.inserted.push_back(checked(object, Validation::ForInsert));
        // Those with edits only at hidden ends are not updated, and are written without being checked.
        request.updated.reserve(changes.edited().size());
        for (const ObjectRef& object : changes.edited())
            request.updated.push_back(stateOf(object).isUpdated ? checked(object, Validation::ForUpdate)
                                                                : rowChange(object));
        // A row edited by key was given a valid value and claims no unique value; the suspects are those whose stored
        // values might break a rule.
        for (const auto& [key, version, edits] : changes.editedRows()) {
            if (!changes.isShadowed(key))
                request.updated.push_back({key, version, &changes.rowEdits(edits)});
        }
        for (const ObjectRef& object : _suspects)
            addErrors(object, Validation::ForUpdate);
        for (const ObjectRef& object : changes.deleted())
            addErrors(object, Validation::ForDelete);
        std::ranges::sort(request.inserted, {}, &RowChange::key);
        std::ranges::sort(request.updated, {}, &RowChange::key);

        std::ranges::stable_sort(_errors, {}, [](const NSError& error) { return keyOf(error.validationObject); });
        if (const auto error = combined(std::move(_errors)))
            throw NSError(*error);
        for (const Claims& claims : _constraints)
            requireUniqueValues(claims);
        request.deleted = deletions();
        return request;
    }

private:
    RowChange rowChange(const ObjectRef& object) const
    {
        const ObjectState& state = stateOf(object);
        return {state.key, _graph.changes().versionRead(state), &_graph.edits(state)};
    }

    /// Those of the objects and the rows deleted by key.
    std::vector<RowChange> deletions() const
    {
        const ChangeTracker& changes = _graph.changes();
        static const Edits noEdits;
        std::vector<RowChange> deleted;
        for (const ObjectRef& object : changes.deleted()) {
            if (!keyOf(object).isTemporary)
                deleted.push_back(rowChange(object));
        }
        std::ranges::sort(deleted, {}, &RowChange::key);
        const auto middle = std::ptrdiff_t(deleted.size());
        deleted.reserve(deleted.size() + changes.deletedRows().size());
        for (const auto& [key, version] : changes.deletedRows())
            deleted.push_back({key, version, &noEdits});
        std::ranges::inplace_merge(deleted, deleted.begin() + middle, {}, &RowChange::key);
        return deleted;
    }

    RowChange checked(const ObjectRef& object, Validation purpose)
    {
        addErrors(object, purpose);
        for (Claims& claims : _constraints) {
            if (object->entity()->isKindOf(claims.entity) && claimsValues(_graph, object, claims.terms))
                claims.claimants.push_back(object);
        }
        return rowChange(object);
    }

    void addErrors(const ObjectRef& object, Validation purpose)
    {
        std::ranges::transform(validationErrors(_graph, object, purpose), std::back_inserter(_errors), namingItsObject);
    }

    void requireUniqueValues(const Claims& claims) const
    {
        const auto collisions = findEqualValues(_graph, claims.claimants, claims.entity, claims.terms);
        if (collisions.empty())
            return;
        const auto& [object, others] =
            *std::ranges::min_element(collisions, {}, [](const auto& entry) { return keyOf(entry.first); });
        NSError error(NSManagedObjectConstraintMergeError,
                      QString("%1: “%2” must be unique, but %3 has the same.")
                          .arg(nameOf(object), claims.keys.join("” with “"), nameOf(others.at(0))));
        error.validationObject = object;
        throw NSError(error);
    }

    ObjectGraph& _graph;
    std::vector<ObjectRef> _suspects;
    std::vector<Claims> _constraints;
    std::vector<NSError> _errors;
};

/// The rows that the save wrote itself, in their order.
std::vector<ObjectKey> writtenKeys(const SaveRequest& request, const SaveResult& result)
{
    std::vector<ObjectKey> keys;
    keys.reserve(request.inserted.size() + request.updated.size() + request.deleted.size());
    for (const auto& [temporary, permanent] : result.permanentKeys)
        keys.push_back(permanent);
    for (const auto* changes : {&request.updated, &request.deleted})
        std::ranges::transform(*changes, std::back_inserter(keys), &RowChange::key);
    std::ranges::sort(keys);
    return keys;
}

/// "changed 4 objects, added 1 and deleted 2", or nothing, with thousands separated as the window shows counts.
QString countedChanges(const std::vector<std::pair<QString, qint64>>& counts)
{
    QStringList parts;
    for (const auto& [verb, count] : counts) {
        if (count == 0)
            continue;
        const QString noun = parts.isEmpty() ? (count == 1 ? " object" : " objects") : QString();
        parts << verb + ' ' + QLocale().toString(count) + noun;
    }
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(", ") + " and " + last;
}

/// The objects whose rows the store's triggers changed read them again, and those whose rows they deleted are gone.
/// Tells what the triggers did beyond the save and what they keep.
QString followTriggers(ObjectGraph& graph, const SaveRequest& request, const SaveResult& result, ObjectSet& refreshed)
{
    if (result.isTriggeredIncomplete) {
        mergeStoredRows(graph);
        static_assert(SaveResult::triggeredLimit == 1'000'000);
        return "The store's triggers also changed more than a million objects, so all were read again.";
    }
    if (result.triggered.empty())
        return {};
    const std::vector<ObjectKey> written = writtenKeys(request, result);
    qint64 changed = 0;
    qint64 added = 0;
    qint64 deleted = 0;
    // Those without objects are gone from the lists that hold them.
    std::vector<ObjectKey> vanishedRows;
    for (const TriggeredChange& change : result.triggered) {
        ObjectRef object = graph.registry().liveObject(change.key);
        if (change.kind == TriggeredChange::Kind::Deleted) {
            ++deleted;
            if (!object)
                vanishedRows.push_back(change.key);
            else if (stateOf(object).life != ObjectState::Life::Removed)
                graph.changes().didVanish(object);
            continue;
        }
        if (object)
            refreshed.insert(std::move(object));
        if (change.isUpkeep)
            continue;
        if (change.kind == TriggeredChange::Kind::Added)
            ++added;
        else if (!std::ranges::binary_search(written, change.key))
            ++changed;
    }
    graph.changes().didVanishRows(graph.registry().shared_from_this(), vanishedRows);
    const QString counts = countedChanges({{"changed", changed}, {"added", added}, {"deleted", deleted}});
    return counts.isEmpty() ? QString() : "The store's triggers also " + counts + '.';
}

} // namespace

SavedChanges saveChanges(ObjectGraph& graph)
{
    ChangeTracker& changes = graph.changes();
    graph.store().catchUp();
    const SaveRequest request = Preparation(graph, suspectEditedRows(graph)).request();
    const SaveResult result = graph.store().save(request);

    ObjectList deleted = graph.list(changes.deletedKeys());
    for (const auto& [temporary, permanent] : result.permanentKeys)
        graph.registry().assignPermanentKey(temporary, permanent);
    ChangeTracker::SavedObjects saved = changes.didSave();
    std::vector<ObjectKey> savedKeys(saved.updatedKeys.size() + saved.insertedKeys.size());
    std::ranges::merge(saved.updatedKeys, saved.insertedKeys, savedKeys.begin());
    SavedChanges savedChanges{{.savedObjects = graph.list(std::move(savedKeys)),
                               .insertedObjects = graph.list(std::move(saved.insertedKeys)),
                               .deletedObjects = std::move(deleted)},
                              std::move(saved.objects)};
    savedChanges.notification.triggerNote =
        followTriggers(graph, request, result, savedChanges.notification.refreshedObjects);
    return savedChanges;
}

} // namespace Persistence
