#pragma once

#include "Forward.h"

#include <QString>
#include <QUrl>

#include <compare>
#include <memory>
#include <optional>

namespace Persistence {

/// An object as a value and a predicate see it: read by the names of its properties and ordered as its ID. Values,
/// predicates and the store lie below the contexts, so this is all they know of an object; every one that a value
/// holds is a context's NSManagedObject.
class KeyedObject {
public:
    /// The value of the property of that name, or nothing when the object's entity has none.
    virtual std::optional<Value> valueForKey(const QString& key) const = 0;
    /// Whether the key names a to-many relationship, which the two that follow ask about.
    virtual bool hasToMany(const QString& key) const = 0;
    /// How many members it holds, without loading one. Nothing when the store cannot tell.
    virtual std::optional<int> countOfMembers(const QString& key) const = 0;
    /// Whether it holds the object, without loading the other members.
    virtual bool holdsMember(const QString& key, const KeyedObjectRef& member) const = 0;
    virtual QString entityName() const = 0;
    /// As their IDs compare: saved objects by key, then inserted ones in the order of their insertion.
    virtual std::strong_ordering compareIDs(const KeyedObject& other) const = 0;
    /// That of its ID.
    virtual QUrl uriRepresentation() const = 0;

protected:
    KeyedObject() = default;
    KeyedObject(const KeyedObject&) = default;
    KeyedObject& operator=(const KeyedObject&) = default;
    ~KeyedObject() = default;
};

/// A list of objects as a value and a predicate see it. Every one that a value holds is a context's ObjectList,
/// which makes an object only when it is asked for.
class KeyedObjectList {
public:
    virtual int size() const = 0;
    /// Never null. The index must lie in the list.
    virtual KeyedObjectRef keyedObject(int index) const = 0;
    /// That of the ID at the index, without making the object.
    virtual QUrl uriRepresentation(int index) const = 0;
    virtual bool holds(const KeyedObjectRef& object) const = 0;
    /// The same objects in the same order.
    virtual bool equals(const KeyedObjectList& other) const = 0;

protected:
    KeyedObjectList() = default;
    KeyedObjectList(const KeyedObjectList&) = default;
    KeyedObjectList& operator=(const KeyedObjectList&) = default;
    ~KeyedObjectList() = default;
};

} // namespace Persistence
