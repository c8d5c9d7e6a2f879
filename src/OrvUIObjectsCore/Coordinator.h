#pragma once

#include "UiInstructions.h"

#include <Persistence/predicate/NSSortDescriptor.h>

namespace OrvUIObjectsCore {

using Persistence::NSSortDescriptor;

/// Keeps the rows of one objects table, and says how the table must follow when they change. The list is already the
/// new one when a result is returned. What a kind of request does not support changes nothing.
class Coordinator {
public:
    Coordinator() = default;
    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;
    virtual ~Coordinator() = default;

    /// Empty until the first fetch.
    const ObjectList& objects() const { return _objects; }
    int numberOfFetchedObjects() const { return _objects.size(); }
    ObjectRef fetchedObject(int index) const { return _objects.at(index); }
    std::optional<int> firstIndex(const ObjectRef& object) const { return _objects.indexOf(object); }

    /// Reads the rows afresh. When that fails it throws, and the list stays as it was.
    void performFetch();
    /// The same, leaving a failure to fetchFailure().
    UiInstructionResult refetch();
    /// Why the last fetch failed: the list is then not what was asked for.
    const std::optional<QString>& fetchFailure() const { return _fetchFailure; }

    /// The order that a fetch gives; empty where the rows have an order of their own.
    virtual std::vector<NSSortDescriptor> effectiveSortDescriptors() const { return {}; }
    virtual UiInstructionResult applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors);
    virtual bool isFiltered() const { return false; }
    virtual UiInstructionResult applyPredicate(const PredicateRef& predicate);
    /// Fetches again, so that the rows show what the store holds now.
    virtual UiInstructionResult refresh();

    /// Rows come and go with the change report that follows these two. Null where nothing can be added.
    virtual ObjectRef addObject() { return nullptr; }
    virtual void deleteObjects(const ObjectList&) {}

    /// Nothing when the table need not change.
    virtual std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) = 0;
    virtual std::optional<UiInstructionResult> contextDidSave(const CoreDataChanges& changes);

protected:
    /// A save taken as a round of updates of every object that it names.
    std::optional<UiInstructionResult> saveAsUpdates(const CoreDataChanges& changes);
    /// May throw a Keel::ExceptionError.
    virtual ObjectList fetchObjects() = 0;
    /// Makes the resulting objects the list.
    UiInstructionResult adopt(UiInstructions instructions);

private:
    ObjectList _objects;
    std::optional<QString> _fetchFailure;
};

} // namespace OrvUIObjectsCore
