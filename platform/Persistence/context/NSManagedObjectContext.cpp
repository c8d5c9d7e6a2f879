/*
 * Carries out the work of a context on the object graph that it owns: fetching, inserting,
 * deleting, editing in bulk, refreshing, saving and telling subscribers. Bulk edits first treat
 * rows that have no object by key alone, and only the rest are handled object by object. The
 * graph's change tracker therefore holds both changed objects and edited rows, and queries about
 * changes have to combine the two. Changes are announced later through a callback, or at once at
 * the start of a save, which publishes its own report when it is done.
 */
#include "NSManagedObjectContext.h"

#include "Deletion.h"
#include "EqualValues.h"
#include "Fetching.h"
#include "LoggedFailure.h"
#include "NSPersistentStoreCoordinator.h"
#include "Refreshing.h"
#include "RowEditing.h"
#include "Saving.h"

#include <Keel/Callback.h>
#include <Keel/Fatal.h>
#include <Persistence/predicate/NSPredicate+Keys.h>
#include <Persistence/predicate/NSPredicate.h>

namespace Persistence {

namespace {

// Turns a missing answer into an NSError that names the entity and the keys, so that both searches
// for equal values can count on having terms.
std::vector<SortTerm> termsToCompare(ObjectGraph& graph, const NSEntityDescription* entity, const QStringList& keys)
{
    auto terms = comparableTerms(graph, entity, keys);
    if (!terms) {
        throw NSError(NSCoreDataError,
                      QString("Objects of %1 cannot be compared by “%2”.").arg(entity->name(), keys.join(", ")));
    }
    return std::move(*terms);
}

} // namespace

NSManagedObjectContext::NSManagedObjectContext(std::shared_ptr<NSPersistentStoreCoordinator> coordinator)
    : _graph(std::make_unique<ObjectGraph>(*this, std::move(coordinator)))
{
    // The callback may keep a plain pointer, since the graph that holds it belongs to this
    // context. The deferred work may outlast the context, so it takes a weak reference and does
    // nothing if that is gone. The reference is made when the callback runs, because in the
    // constructor no shared pointer owns the context yet.
    _graph->changes().onAnnouncementDue = [this] {
        Keel::later([weakContext = weak_from_this()] {
            if (const ContextRef context = weakContext.lock())
                context->processPendingChanges();
        });
    };
    // The result tells the graph whether the refusal will reach anyone. With no subscriber it is
    // false; otherwise a copy of the error is published later, if the context is still there then.
    _graph->onEditRefused = [this](const NSError& error) {
        if (!_didRefuseEdit.hasSubscribers())
            return false;
        Keel::later([weakContext = weak_from_this(), error] {
            if (const ContextRef context = weakContext.lock())
                context->_didRefuseEdit.publish(error);
        });
        return true;
    };
}

// Defined here, where ObjectGraph is a complete type, as the unique_ptr needs in order to destroy
// it.
NSManagedObjectContext::~NSManagedObjectContext() = default;

const std::shared_ptr<NSPersistentStoreCoordinator>& NSManagedObjectContext::persistentStoreCoordinator() const
{
    return _graph->coordinator();
}

const ModelRef& NSManagedObjectContext::managedObjectModel() const
{
    return persistentStoreCoordinator()->managedObjectModel();
}

ObjectList NSManagedObjectContext::fetch(const NSFetchRequest& request)
{
    return withFailureLogged("Cannot fetch.", [&] {
        // Catching up is part of the logged work, so an NSError from it is reported as a failed
        // fetch too.
        _graph->store().catchUp();
        return fetchObjects(*_graph, request);
    });
}

ObjectRef NSManagedObjectContext::object(const NSManagedObjectID& id)
{
    // The entity number in the key serves as an index into the model's entities, so it must lie
    // within them; the cast puts a negative number out of range as well.
    Keel::precondition(id.entity() && size_t(id.objectKey().entity) < managedObjectModel()->entities().size(),
                       "the ID is not one of the context's model");
    return _graph->object(id.objectKey());
}

ObjectRef NSManagedObjectContext::insertObject(const NSEntityDescription* entity)
{
    Keel::precondition(entity && entity->managedObjectModel() == managedObjectModel().get(),
                       "the entity is not one of the context's model");
    // The new object gets a temporary key and is then entered with the tracker as inserted, which
    // is what makes hasChanges() true and the next save include it.
    ObjectRef object = _graph->object(ObjectState::newTemporaryKey(entity));
    _graph->changes().didInsert(object);
    return object;
}

void NSManagedObjectContext::deleteObject(const ObjectRef& object)
{
    _graph->attemptEdit([&] {
        // An object that cannot be edited is passed over without an error.
        if (_graph->isEditable(object))
            deleteWithRules(*_graph, object);
    });
}

void NSManagedObjectContext::deleteObjects(const ObjectList& objects)
{
    if (objects.isEmpty() || objects.context().get() != this)
        return;
    // The list starts out with every key. If the step by key fails, its result is not assigned,
    // and all the objects are still tried one by one below.
    std::vector<ObjectKey> rest = ObjectGraph::keysOf(objects);
    _graph->attemptEdit([&] { rest = deleteRowsWithoutObjects(*_graph, rest); });
    for (const ObjectKey& key : rest)
        deleteObject(_graph->object(key));
}

void NSManagedObjectContext::changeValue(const ObjectList& objects, const Value& value,
                                         const NSAttributeDescription* attribute)
{
    if (objects.isEmpty() || objects.context().get() != this)
        return;
    std::vector<ObjectKey> keys = ObjectGraph::keysOf(objects);
    // Sorting brings equal keys together for std::unique, so an object listed twice is edited
    // once.
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // What comes back are the keys that still need an object. If the attempt fails, the list stays
    // whole and each of them goes through the loop.
    _graph->attempt([&] { keys = editRowsWithoutObjects(*_graph, keys, value, attribute); });
    // Small enough for the rows of a batch to stay in the store's cache until their objects have taken them.
    constexpr size_t batchSize = 1024;
    for (size_t first = 0; first < keys.size(); first += batchSize) {
        const std::span batch(keys.begin() + std::ptrdiff_t(first), std::min(batchSize, keys.size() - first));
        // The result is not looked at: the objects of the batch are tried even if reading their
        // rows together failed.
        _graph->attempt([&] { _graph->readRows(batch); });
        for (const ObjectKey& key : batch) {
            const ObjectRef object = _graph->object(key);
            // setValue() marks an object as changed even when the value is the same, so one that
            // already has the value is left alone.
            if (object->value(attribute) != value)
                object->setValue(value, attribute);
        }
    }
}

void NSManagedObjectContext::refresh(const ObjectRef& object, UnsavedChanges changes)
{
    if (!_graph->owns(object) || object->isDeleted())
        return;
    _graph->attempt([&] {
        // Edits are discarded before the row is read again. An object that is not editable skips
        // the discarding, but its row is still read.
        if (changes == UnsavedChanges::Discard && _graph->isEditable(object))
            discardEdits(*_graph, object);
        rereadRow(*_graph, stateOf(object));
    });
    // This stands outside the attempt, so the tracker hears of the refresh whether or not the
    // store could be read.
    _graph->changes().didRefresh(object);
}

void NSManagedObjectContext::refreshAllObjects()
{
    // An NSError is logged and thrown on to the caller, whereas refresh() for a single object runs
    // within an attempt.
    withFailureLogged("Cannot read the store again.", [&] { mergeStoredRows(*_graph); });
}

bool NSManagedObjectContext::hasChanges() const
{
    const ChangeTracker& changes = _graph->changes();
    // Rows deleted or edited by key have no object in the three sets, so they are asked for
    // separately. Without them save() would return early and leave such changes unsaved.
    return !changes.inserted().empty() || !changes.updated().empty() || !changes.deleted().empty()
           || !changes.deletedRows().empty() || changes.hasEditedRows();
}

const ObjectSet& NSManagedObjectContext::insertedObjects() const
{
    return _graph->changes().inserted();
}

ObjectList NSManagedObjectContext::updatedObjects() const
{
    const ChangeTracker& changes = _graph->changes();
    std::vector<ObjectKey> keys = changes.editedRowKeys();
    // The count marks where the keys of edited rows end and those of objects begin. Only the
    // second part is sorted here; the merge relies on the first being in order already. Row keys
    // 2, 5, 9 with object keys 7, 3 become 2, 5, 9, 3, 7 and then 2, 3, 5, 7, 9.
    const auto unmade = std::ptrdiff_t(keys.size());
    keys.reserve(keys.size() + changes.updated().size());
    for (const ObjectRef& object : changes.updated())
        keys.push_back(keyOf(object));
    std::sort(keys.begin() + unmade, keys.end());
    std::inplace_merge(keys.begin(), keys.begin() + unmade, keys.end());
    return _graph->list(std::move(keys));
}

const ObjectSet& NSManagedObjectContext::updatedObjectsToCheck() const
{
    return _graph->changes().updated();
}

std::vector<HeldValue> NSManagedObjectContext::heldValues(const ObjectList& objects) const
{
    const ChangeTracker& changes = _graph->changes();
    if (objects.isEmpty() || objects.context().get() != this)
        return {};
    // Positions in the given list are gathered by attribute and then by value, so that rows and
    // objects holding the same value end up in one entry.
    std::map<const NSAttributeDescription*, std::unordered_map<Value, std::vector<int>>> positions;
    // The rows edited alike are found once for each set of edits that they share.
    std::map<quint32, std::vector<ObjectKey>> keysByEdits;
    for (const auto& [key, version, edits] : changes.editedRows()) {
        // A shadowed row is left out, so that the edits it shares do not count for it.
        if (!changes.isShadowed(key))
            keysByEdits[edits].push_back(key);
    }
    for (auto& [edits, keys] : keysByEdits) {
        // Edited rows outside the given list drop out here, and a set of edits with no row in the
        // list adds nothing.
        const std::vector<int> found = objects.indexesSharedWith(_graph->list(std::move(keys))).indexes();
        if (found.empty())
            continue;
        for (const auto& [attribute, value] : changes.rowEdits(edits).values) {
            auto& into = positions[attribute][value];
            into.insert(into.end(), found.begin(), found.end());
        }
    }
    // The objects with edits of their own each alone.
    ObjectSet owning = changes.updated();
    owning.insert(changes.inserted().begin(), changes.inserted().end());
    // Inserted objects count along with updated ones, and each adds the position at which the list
    // holds it.
    for (const auto& [object, position] : objects.indexesOf(owning)) {
        for (const auto& [attribute, value] : _graph->edits(stateOf(object)).values)
            positions[attribute][value].push_back(position);
    }
    // If rows at positions 0 and 2 share an edit that gives an attribute some value, and the
    // object at 5 was given the same value, the result has one entry for it with 0, 2 and 5.
    std::vector<HeldValue> held;
    for (auto& [attribute, byValue] : positions) {
        for (auto& [value, found] : byValue)
            held.push_back({attribute, value, Keel::IndexSet::fromIndexes(std::move(found))});
    }
    return held;
}

ObjectList NSManagedObjectContext::deletedObjects() const
{
    return _graph->list(_graph->changes().deletedKeys());
}

namespace {

/// Whether the edits set all that the predicate may read of an object of the entity.
bool setsAllRead(const Edits& edits, const NSEntityDescription* entity, const NSPredicate& predicate)
{
    // One property that the predicate may read and the edits leave alone is enough to say no,
    // since its value can differ from row to row. With only the first of two such properties
    // edited, the answer is false.
    for (const auto* property : entity->properties()) {
        if (!edits.changes(property) && mayReadKey(predicate, property->name()))
            return false;
    }
    return true;
}

} // namespace

// Sorts positions into those where the predicate holds and those where it fails, judging by shared
// edits. A position in neither is undecided, and the caller has to find out in another way.
NSManagedObjectContext::Answers NSManagedObjectContext::answersWithoutObjects(const NSPredicate& predicate,
                                                                              const ObjectList& objects)
{
    Answers answers;
    const ChangeTracker& changes = _graph->changes();
    // A predicate that may read the object itself can differ between rows with the same edits, so
    // one answer could not stand for all of them.
    if (!changes.hasEditedRows() || objects.context().get() != this || mayReadSelf(predicate))
        return answers;
    // For each set of shared edits and entity: nothing until asked, then whether the predicate holds, if it can tell.
    std::map<std::pair<quint32, int>, std::optional<std::optional<bool>>> answered;
    std::vector<int> holding;
    std::vector<int> failing;
    const std::vector<ObjectKey> keys = ObjectGraph::keysOf(objects);
    for (int position = 0; position < int(keys.size()); ++position) {
        const ObjectKey& key = keys[position];
        const ChangeTracker::EditedRow* row = changes.editedRow(key);
        if (!row)
            continue;
        // The entity is part of the key because it decides which properties must be covered by the
        // edits.
        auto& answer = answered[{row->edits, key.entity}];
        if (!answer) {
            const NSEntityDescription* entity = _graph->registry().catalog().model->entities()[key.entity];
            // This marks the group as asked while the inner answer is still empty, meaning that it
            // cannot be told. Later rows of the group then skip the evaluation whatever its
            // outcome.
            answer.emplace();
            if (setsAllRead(changes.rowEdits(row->edits), entity, predicate)) {
                // One row stands for its whole group: if rows at 0, 1 and 4 share edits and
                // entity, only the first is evaluated, and a true answer puts all three among the
                // holding. An evaluation that throws leaves the group undecided.
                try {
                    *answer = predicate.evaluate(_graph->object(key));
                } catch (const Keel::ExceptionError&) {
                }
            }
        }
        // The outer test asks whether there is an answer, the inner one what it is; a group that
        // cannot be told adds its rows to neither list.
        if (*answer)
            (**answer ? holding : failing).push_back(position);
    }
    answers.holds = Keel::IndexSet::fromIndexes(std::move(holding));
    answers.fails = Keel::IndexSet::fromIndexes(std::move(failing));
    return answers;
}

std::unordered_map<ObjectRef, ObjectList>
NSManagedObjectContext::objectsWithEqualValues(const std::vector<ObjectRef>& objects, const NSEntityDescription* entity,
                                               const QStringList& keys)
{
    // The terms are worked out before the search, so keys that cannot be compared throw without
    // any object being looked at.
    return findEqualValues(*_graph, objects, entity, termsToCompare(*_graph, entity, keys));
}

std::unordered_map<ObjectRef, ObjectList>
NSManagedObjectContext::objectsWithEqualStoredValues(const std::vector<ObjectRef>& objects,
                                                     const NSEntityDescription* entity, const QStringList& keys,
                                                     const std::vector<ObjectRef>& changedCandidates)
{
    return findEqualStoredValues(*_graph, objects, entity, termsToCompare(*_graph, entity, keys), changedCandidates);
}

std::optional<std::vector<bool>>
NSManagedObjectContext::storedValuesAgree(const ObjectList& objects,
                                          const std::vector<const NSAttributeDescription*>& attributes)
{
    // The namespace is spelled out because the method's own name hides the free function.
    return Persistence::storedValuesAgree(*_graph, objects, attributes);
}

void NSManagedObjectContext::save()
{
    // A subscriber may let go of the context.
    const ContextRef self = shared_from_this();
    // Subscribers may answer a change with changes of their own, though not for ever.
    constexpr int roundLimit = 100;
    // Each round announces what is pending, and the loop ends when announce() returns false or
    // after 100 rounds. Changes that subscribers make in answer are thus part of the save that
    // follows.
    for (int round = 0; round < roundLimit && _graph->changes().announce(_didChangeObjects);)
        ++round;
    // Asked before looking for changes, so that an edit that failed earlier stops the save even if
    // nothing else has changed.
    withFailureLogged("Cannot save.", [&] { _graph->requireNoFailedEdit(); });
    if (!hasChanges())
        return;
    // The saved objects live until the report is through, and are let go of here: nothing else holds them.
    const SavedChanges saved = withFailureLogged("Cannot save.", [&] { return saveChanges(*_graph); });
    // Published after saveChanges() has returned; if it throws, no report goes out.
    _didSaveObjects.publish(saved.notification);
}

void NSManagedObjectContext::processPendingChanges()
{
    // Keeps the context alive through the announcement, in case a subscriber drops the last
    // reference to it.
    const ContextRef self = shared_from_this();
    // One round only, whereas save() repeats it until nothing is pending.
    _graph->changes().announce(_didChangeObjects);
}

quint64 NSManagedObjectContext::changeCount() const
{
    return _graph->changes().changeCount();
}

std::optional<AnnouncedChanges> NSManagedObjectContext::announcedChanges() const
{
    return _graph->changes().announcedChanges();
}

const Keel::Publisher<ContextNotification>& NSManagedObjectContext::didChangeObjects() const
{
    return _didChangeObjects;
}

const Keel::Publisher<SaveNotification>& NSManagedObjectContext::didSaveObjects() const
{
    return _didSaveObjects;
}

const Keel::Publisher<NSError>& NSManagedObjectContext::didRefuseEdit() const
{
    return _didRefuseEdit;
}

} // namespace Persistence
