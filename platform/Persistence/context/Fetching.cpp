/*
 * Answers a fetch request from two sources: rows that the store scans with the translatable part
 * of the predicate, and objects with pending changes, which are tested in memory. Building a Fetch
 * splits the predicate and settles which changed objects match; run() then gathers, filters, sorts
 * and cuts the keys, in that order. The scan leaves out the keys of changed objects, so none comes
 * twice. Sort keys for unsaved objects are built from the same terms as the scan's, so that one
 * KeySorter can order both.
 */
#include "Fetching.h"

#include "KeySorter.h"

#include <Persistence/predicate/NSCompoundPredicate.h>
#include <Persistence/predicate/NSPredicate+Keys.h>

namespace Persistence {

namespace {

/// The predicates whose AND is the given one.
std::vector<PredicateRef> conjunctsOf(const PredicateRef& predicate)
{
    // Works off a stack, with subpredicates pushed in reverse so that they come out in reading
    // order: A AND (B AND C) gives A, B, C. A null predicate gives an empty list.
    std::vector<PredicateRef> conjuncts;
    std::vector<PredicateRef> waiting{predicate};
    while (!waiting.empty()) {
        const PredicateRef next = std::move(waiting.back());
        waiting.pop_back();
        const auto* compound = dynamic_cast<const NSCompoundPredicate*>(next.get());
        if (compound && compound->compoundPredicateType() == NSCompoundPredicate::Type::And)
            waiting.insert(waiting.end(), compound->subpredicates().rbegin(), compound->subpredicates().rend());
        else if (next)
            conjuncts.push_back(next);
    }
    return conjuncts;
}

/// What SqlCondition asks of the objects that a constant names.
std::optional<std::vector<qint64>> savedKeysIn(const Value& constant, bool isList, const NSEntityDescription* entity)
{
    std::optional<ObjectList> objects;
    if (const auto* list = constant.objects(); isList && list) {
        objects = *list;
    } else if (!isList || constant.array()) {
        // A single constant is treated as a list of one. Nil elements name no object and are
        // passed over, but any other value that is no object makes the whole constant unusable.
        objects.emplace();
        for (const Value& element : isList ? *constant.array() : Value::Array{constant}) {
            if (const ObjectRef object = element.object())
                objects->append(object);
            else if (!element.isNil())
                return std::nullopt;
        }
    } else {
        return std::nullopt;
    }

    // Temporary IDs and objects of unrelated entities can match no row of this entity, so they
    // drop out. The result may be empty, which is still an answer, unlike nullopt.
    std::vector<qint64> keys;
    for (int index = 0; index < objects->size(); ++index) {
        if (const NSManagedObjectID id = objects->objectID(index); !id.isTemporaryID() && id.entity()->isKindOf(entity))
            keys.push_back(id.key());
    }
    return keys;
}

SortKey::Direction directionOf(const NSSortDescriptor& descriptor)
{
    return descriptor.ascending ? SortKey::Direction::Ascending : SortKey::Direction::Descending;
}

void appendValue(SortKey& sortKey, const Value& value, SortKey::Direction direction)
{
    // Objects are compared by their keys, all else by value.
    if (const ObjectRef object = value.object())
        sortKey.append(keyOf(object), direction);
    else
        sortKey.append(value, direction);
}

/// Nothing if the objects have to be made in order to sort them.
std::optional<std::vector<SortTerm>> sortTermsOf(const NSFetchRequest& request, const TableScanner& scanner)
{
    std::vector<SortTerm> terms;
    for (const NSSortDescriptor& descriptor : request.sortDescriptors) {
        const NSPropertyDescription* property = request.entity->propertyNamed(descriptor.key);
        // The one key allowed to name no property is "objectID"; its term has a null property,
        // which sortKeyOf() reads as the object itself. No descriptors at all give an empty list,
        // not nullopt.
        if (property ? !scanner.canCompare(property) : descriptor.key != "objectID")
            return std::nullopt;
        terms.push_back({property, directionOf(descriptor)});
    }
    return terms;
}

/// One run of a fetch request.
class Fetch {
public:
    Fetch(ObjectGraph& graph, const NSFetchRequest& request)
        : _graph(graph)
        , _request(request)
        , _condition(
              graph.store().layout(), request.entity,
              [this](const NSEntityDescription* entity) {
                  // Tells the condition whether rows of an entity may be out of date in memory. It
                  // is false throughout when the request leaves pending changes out, since
                  // changedObjects() is then empty too.
                  return !changedObjects(entity).empty()
                         || (_request.includesPendingChanges && _graph.changes().hasDeletedRows(entity));
              },
              savedKeysIn)
    {
        // The parts are joined by AND, so those the condition refuses can be tested later on
        // whatever rows the others let through.
        for (const PredicateRef& conjunct : conjunctsOf(request.predicate)) {
            if (!_condition.add(*conjunct))
                _untranslated.push_back(conjunct);
        }
        for (const ObjectRef& object : changedObjects(request.entity)) {
            // Recorded before any test: a changed object that is deleted or no longer matches must
            // still be kept out of the scan, where its old row could match.
            _changedKeys.insert(keyOf(object));
            // The whole predicate is evaluated here, not just the untranslated parts, because SQL
            // never sees these unsaved values.
            if (!object->isDeleted() && isWanted(keyOf(object))
                && (!request.predicate || request.predicate->evaluate(object)))
                _changedMatches.push_back(object);
        }
    }

    std::vector<ObjectKey> run()
    {
        const auto terms = sortTermsOf(_request, _graph.store().scanner());
        // Without usable terms the keys come by ID for now; if the terms are missing rather than
        // empty, the sort in memory follows below.
        std::vector<ObjectKey> keys = terms && !terms->empty() ? candidatesSortedBy(*terms) : candidatesByID();
        if (!_untranslated.empty())
            keys = filteredInMemory(std::move(keys));
        if (!terms)
            keys = sortedInMemory(std::move(keys));
        // Cut last, as an earlier cut could drop keys that belong in front. With a limit of 2,
        // sorted keys 4, 9, 1 become 4, 9; zero or less means no limit.
        if (_request.fetchLimit > 0 && keys.size() > size_t(_request.fetchLimit))
            keys.resize(_request.fetchLimit);
        return keys;
    }

private:
    std::vector<ObjectRef> changedObjects(const NSEntityDescription* entity) const
    {
        if (!_request.includesPendingChanges)
            return {};
        std::vector<ObjectRef> objects = _graph.changes().changedObjects(entity);
        // Rows edited by key hold their stored values, which serve a fetch that looks at none of their edits.
        if (_graph.changes().hasEditedRows() && looksAtEditedRows()) {
            // Gathered for the root entity and narrowed below, because the condition may ask about
            // several entities in one fetch.
            if (!_objectsEditedAlike)
                _objectsEditedAlike = _graph.objectsEditedAlike(_request.entity->rootEntity());
            std::ranges::copy_if(*_objectsEditedAlike, std::back_inserter(objects),
                                 [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
        }
        return objects;
    }

    bool looksAtEditedRows() const
    {
        const auto edited = _graph.changes().rowEditedProperties();
        const auto isRead = [&](const NSPropertyDescription* property) {
            return mayReadKey(*_request.predicate, property->name());
        };
        // The null check must stay in front, as isRead dereferences the predicate. A sort key that
        // names no property, or one that is no attribute, counts as reading the edits.
        return (_request.predicate && std::ranges::any_of(edited, isRead))
               || std::ranges::any_of(_request.sortDescriptors, [&](const NSSortDescriptor& sort) {
                      const auto* property = _request.entity->propertyNamed(sort.key);
                      return !property || !property->asAttribute() || edited.contains(property);
                  });
    }

    bool isDeletedRow(const ObjectKey& key) const
    {
        return _request.includesPendingChanges && _graph.changes().isDeletedRow(key);
    }

    bool isWanted(const ObjectKey& key) const
    {
        // Scanned rows can belong to subentities, so the entity in the key has to be compared when
        // those are not wanted.
        return _request.includesSubentities || key.entity == _request.entity->index();
    }

    template <typename Visitor>
    void scanUnchanged(const std::vector<SortTerm>& terms, const Visitor& visit) const
    {
        _graph.store().scanner().scan(_request.entity, _condition, terms, [&](const ObjectKey& key, SortKey& sortKey) {
            // A changed object's row is skipped even if it matches; the object comes in through
            // _changedMatches if its present values do.
            if (isWanted(key) && !_changedKeys.contains(key) && !isDeletedRow(key))
                visit(key, sortKey);
        });
    }

    std::vector<ObjectKey> candidatesByID() const
    {
        std::vector<ObjectKey> keys;
        scanUnchanged({}, [&](const ObjectKey& key, const SortKey&) { keys.push_back(key); });
        std::ranges::transform(_changedMatches, std::back_inserter(keys), keyOf);
        // Sorts only what follows the ordered start, then merges. Scanned 1, 4, 9 and changed 6, 2
        // leave 6, 2 to be sorted, and merging gives 1, 2, 4, 6, 9.
        const auto unsorted = std::is_sorted_until(keys.begin(), keys.end());
        std::sort(unsorted, keys.end());
        std::inplace_merge(keys.begin(), unsorted, keys.end());
        return keys;
    }

    std::vector<ObjectKey> candidatesSortedBy(const std::vector<SortTerm>& terms) const
    {
        KeySorter sorter;
        scanUnchanged(terms, [&](const ObjectKey& key, SortKey& sortKey) { sorter.add(key, sortKey); });
        for (const ObjectRef& object : _changedMatches) {
            // Built from the object's present values, with the terms that the scan was given, so
            // that the two kinds of key compare byte for byte.
            SortKey sortKey = sortKeyOf(object, terms);
            sorter.add(keyOf(object), sortKey);
        }
        return sorter.sortedKeys();
    }

    std::vector<ObjectKey> filteredInMemory(std::vector<ObjectKey> candidates) const
    {
        const PredicateRef rest = NSCompoundPredicate::andPredicate(_untranslated);
        std::vector<ObjectKey> keys;
        for (const ObjectRef& object : _graph.list(std::move(candidates))) {
            // The existence check comes first, so that the predicate is not evaluated on an object
            // that is gone. The order of the candidates is kept, so a sort done before still
            // holds.
            if (_graph.exists(stateOf(object)) && rest->evaluate(object))
                keys.push_back(keyOf(object));
        }
        return keys;
    }

    std::vector<ObjectKey> sortedInMemory(std::vector<ObjectKey> keys) const
    {
        const auto& descriptors = _request.sortDescriptors;
        std::vector<ExpressionRef> expressions;
        expressions.reserve(descriptors.size());
        for (const NSSortDescriptor& descriptor : descriptors) {
            // "objectID" is evaluated as the object itself, which appendValue() turns into its
            // key.
            expressions.push_back(descriptor.key == "objectID" ? NSExpression::forEvaluatedObject()
                                                               : NSExpression::forKeyPath(descriptor.key));
        }

        KeySorter sorter;
        for (const ObjectRef& object : _graph.list(std::move(keys))) {
            SortKey sortKey;
            for (size_t index = 0; index < descriptors.size(); ++index) {
                appendValue(sortKey, expressions[index]->expressionValue(object), directionOf(descriptors[index]));
            }
            sorter.add(keyOf(object), sortKey);
        }
        return sorter.sortedKeys();
    }

    ObjectGraph& _graph;
    // Held by reference, so the request must outlive the run.
    const NSFetchRequest& _request;
    /// Made once for the whole fetch, since nothing else holds them.
    mutable std::optional<std::vector<ObjectRef>> _objectsEditedAlike;
    // Must stay declared below the members that its callback reads through changedObjects(), since
    // members are made in this order. The callback also captures this, so a Fetch must not be
    // copied or moved.
    SqlCondition _condition;
    std::vector<PredicateRef> _untranslated;
    std::unordered_set<ObjectKey> _changedKeys;
    std::vector<ObjectRef> _changedMatches;
};

} // namespace

ObjectList fetchObjects(ObjectGraph& graph, const NSFetchRequest& request)
{
    // Models are compared by address: an entity of another model is refused even if it has the
    // same name.
    if (!request.entity || request.entity->managedObjectModel() != graph.registry().catalog().model.get())
        throw NSError(NSCoreDataError, "The fetch request names no entity of the model.");
    return graph.list(Fetch(graph, request).run());
}

SortKey sortKeyOf(const ObjectRef& object, const std::vector<SortTerm>& terms)
{
    SortKey sortKey;
    for (const SortTerm& term : terms)
        appendValue(sortKey, term.property ? object->value(term.property) : Value(object), term.direction);
    return sortKey;
}

SortKey sortKeyOf(const Value::Array& values, const std::vector<SortTerm>& terms)
{
    SortKey sortKey;
    // There must be at least one value per term, in the same order; the index is not checked.
    for (size_t index = 0; index < terms.size(); ++index)
        appendValue(sortKey, values[index], terms[index].direction);
    return sortKey;
}

} // namespace Persistence
