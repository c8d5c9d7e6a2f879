#include "Saving.h"

#include "EqualValues.h"
#include "Validation.h"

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

void requireValidObjects(ObjectGraph& graph)
{
    const ChangeTracker& changes = graph.changes();
    std::vector<NSError> errors;
    for (const auto& [objects, purpose] :
         {std::pair(&changes.inserted(), Validation::ForInsert), std::pair(&changes.updated(), Validation::ForUpdate),
          std::pair(&changes.deleted(), Validation::ForDelete)}) {
        for (const ObjectRef& object : *objects)
            std::ranges::transform(validationErrors(graph, object, purpose), std::back_inserter(errors),
                                   namingItsObject);
    }
    std::ranges::stable_sort(errors, {}, [](const NSError& error) { return keyOf(error.validationObject); });
    if (const auto error = combined(std::move(errors)))
        throw NSError(*error);
}

/// Whether the save gives the object new values for the terms. As in an index, nil collides with nothing.
bool claimsValues(const ObjectRef& object, const std::vector<SortTerm>& terms)
{
    const ObjectState& state = stateOf(object);
    if (state.isDeleted())
        return false;
    const auto isChanged = [&](const SortTerm& term) { return state.edits.changes(term.property); };
    return (state.life == ObjectState::Life::Inserted || std::ranges::any_of(terms, isChanged))
           && std::ranges::none_of(terms, [&](const SortTerm& term) { return object->value(term.property).isNil(); });
}

/// The inserted and updated objects of the entity and its sub-entities that claim values for the terms. Deleted
/// objects claim none.
std::vector<ObjectRef> claimants(const ChangeTracker& changes, const NSEntityDescription* entity,
                                 const std::vector<SortTerm>& terms)
{
    std::vector<ObjectRef> objects;
    for (const ObjectSet* set : {&changes.inserted(), &changes.updated()}) {
        std::ranges::copy_if(*set, std::back_inserter(objects), [&](const ObjectRef& object) {
            return object->entity()->isKindOf(entity) && claimsValues(object, terms);
        });
    }
    return objects;
}

/// A store may lack the index that would enforce a constraint, and an index does not say who has the value.
void requireUniqueValues(ObjectGraph& graph, const NSEntityDescription* entity, const QStringList& keys)
{
    const auto terms = comparableTerms(graph, entity, keys);
    if (!terms)
        return;
    const auto collisions = findEqualValues(graph, claimants(graph.changes(), entity, *terms), entity, *terms);
    if (collisions.empty())
        return;

    const auto& [object, others] =
        *std::ranges::min_element(collisions, {}, [](const auto& entry) { return keyOf(entry.first); });
    NSError error(NSManagedObjectConstraintMergeError,
                  QString("%1: “%2” must be unique, but %3 has the same.")
                      .arg(nameOf(object), keys.join("” with “"), nameOf(others.at(0))));
    error.validationObject = object;
    throw NSError(error);
}

std::vector<RowChange> rowChanges(const ObjectSet& objects)
{
    std::vector<RowChange> changes;
    changes.reserve(objects.size());
    for (const ObjectRef& object : objects) {
        const ObjectState& state = stateOf(object);
        changes.push_back({state.key, state.row ? state.row->version : 0, &state.edits});
    }
    std::ranges::sort(changes, {}, &RowChange::key);
    return changes;
}

/// Those of the objects and the rows deleted by key.
std::vector<RowChange> deletions(const ChangeTracker& changes)
{
    static const Edits noEdits;
    std::vector<RowChange> deleted = rowChanges(changes.deleted());
    std::erase_if(deleted, [](const RowChange& change) { return change.key.isTemporary; });
    const auto middle = std::ptrdiff_t(deleted.size());
    deleted.reserve(deleted.size() + changes.deletedRows().size());
    for (const auto& [key, version] : changes.deletedRows())
        deleted.push_back({key, version, &noEdits});
    std::ranges::inplace_merge(deleted, deleted.begin() + middle, {}, &RowChange::key);
    return deleted;
}

} // namespace

SavedChanges saveChanges(ObjectGraph& graph)
{
    ChangeTracker& changes = graph.changes();
    graph.store().catchUp();
    requireValidObjects(graph);
    for (const auto* entity : graph.registry().catalog().model->entities()) {
        for (const QStringList& keys : entity->uniquenessConstraints())
            requireUniqueValues(graph, entity, keys);
    }

    const SaveRequest request{rowChanges(changes.inserted()), rowChanges(changes.edited()), deletions(changes)};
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
    for (const ObjectKey& key : result.rederived) {
        if (ObjectRef object = graph.object(key); !object->isDeleted())
            savedChanges.notification.refreshedObjects.insert(std::move(object));
    }
    return savedChanges;
}

} // namespace Persistence
