#pragma once

#include "NSManagedObjectID.h"

#include <Keel/IndexSet.h>
#include <Persistence/values/KeyedObject.h>

#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Persistence {

class ObjectRegistry;

/// An ordered list of objects of one context, kept as compact IDs: the result of a fetch, the members of a
/// relationship, a selection. An object is made only when it is asked for, and rows are read in batches.
///
/// A value type whose copies share their storage until one changes. It stays right across a save, and it does not
/// keep its context alive: afterwards its objects read as empty.
class ObjectList final : public KeyedObjectList {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ObjectRef;
        using difference_type = int;
        using pointer = void;
        using reference = ObjectRef;

        Iterator() = default;
        Iterator(const ObjectList* list, int index)
            : _list(list)
            , _index(index)
        {}

        ObjectRef operator*() const { return _list->at(_index); }
        Iterator& operator++()
        {
            ++_index;
            return *this;
        }
        Iterator operator++(int) { return {_list, _index++}; }
        bool operator==(const Iterator&) const = default;

    private:
        const ObjectList* _list = nullptr;
        int _index = 0;
    };

    using value_type = ObjectRef;
    using const_iterator = Iterator;

    ObjectList() = default;
    ObjectList(std::initializer_list<ObjectRef> objects);
    explicit ObjectList(const std::vector<ObjectRef>& objects);
    /// In the order of their IDs.
    explicit ObjectList(const ObjectSet& objects);
    /// The objects of all the lists, each once, in the order of their IDs. A list that is so already is taken as it is.
    static ObjectList inOrderOfIDs(const std::vector<ObjectList>& lists);

    int size() const override;
    bool isEmpty() const { return size() == 0; }
    /// Never null. The index must lie in the list.
    ObjectRef at(int index) const;
    NSManagedObjectID objectID(int index) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    /// Null for an empty list, and once the context is gone.
    ContextRef context() const;

    // None of the following makes an object, and each is at most one quick pass over the IDs.

    std::optional<int> indexOf(const ObjectRef& object) const;
    bool contains(const ObjectRef& object) const { return indexOf(object).has_value(); }
    /// The first position of each of the objects that the list holds.
    std::unordered_map<ObjectRef, int> indexesOf(const ObjectSet& objects) const;
    /// Every position of each of the objects, without a map from object to position.
    Keel::IndexSet indexesOfAll(const std::vector<const NSManagedObject*>& objects) const;
    /// The positions of the objects that the other list holds too.
    Keel::IndexSet indexesSharedWith(const ObjectList& other) const;
    ObjectList objectsAt(const Keel::IndexSet& indexes) const;
    /// Those that have been made, in its order.
    std::vector<ObjectRef> madeObjects() const;
    /// All but one, in the same storage.
    ObjectList without(int index) const;

    void append(const ObjectRef& object);
    void remove(const Keel::IndexSet& indexes);

    /// The same objects in the same order.
    bool operator==(const ObjectList& other) const;

    // As a value and a predicate read it.
    KeyedObjectRef keyedObject(int index) const override;
    QUrl uriRepresentation(int index) const override;
    bool holds(const KeyedObjectRef& object) const override;
    bool equals(const KeyedObjectList& other) const override;

private:
    friend class ObjectGraph;
    friend class ChangeTracker;
    struct Storage;

    static constexpr int noIndex = std::numeric_limits<int>::max();

    ObjectList(std::shared_ptr<ObjectRegistry> registry, std::vector<ObjectKey> keys);

    bool canHold(const NSManagedObject* object) const;
    const ObjectKey& keyAt(int index) const;
    ObjectKey checkedKey(int index) const;
    std::vector<ObjectKey> keys() const;
    Keel::IndexSet indexesOfKeys(std::vector<ObjectKey> keys) const;
    /// Replaces the temporary keys of objects that have been saved since.
    void updateKeys() const;
    void readAhead(int index, int step) const;

    std::shared_ptr<Storage> _storage;
    /// A position in the storage that this list skips.
    int _omittedIndex = noIndex;
};

} // namespace Persistence
