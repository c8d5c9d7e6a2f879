#pragma once

#include "Forward.h"
#include "KeyedObject.h"
#include "ValueTree.h"

#include <Keel/Date.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <compare>
#include <concepts>
#include <map>
#include <variant>
#include <vector>

namespace Persistence {

/// Whatever a key can hold: nil, an attribute's value, related objects, or a constant of a predicate.
/// An empty or null QString or QByteArray is a value; only Value() and a null ObjectRef are nil.
///
/// Objects and lists of objects are a context's own, and a value holds them as the KeyedObject and KeyedObjectList
/// that every NSManagedObject and ObjectList is: values lie below the contexts.
class Value : public ValueTree<Value, bool, qint64, double, QString, Keel::Date, QByteArray, QUuid, QUrl,
                               KeyedObjectRef, std::shared_ptr<const KeyedObjectList>> {
public:
    using ValueTree::ValueTree;
    /// A null object is nil.
    template <std::derived_from<KeyedObject> Object>
    Value(std::shared_ptr<Object> object)
    {
        if (object)
            _storage = KeyedObjectRef(std::move(object));
    }
    template <std::derived_from<KeyedObjectList> List>
    Value(const List& objects)
        : ValueTree(std::shared_ptr<const KeyedObjectList>(std::make_shared<const List>(objects)))
    {}

    /// The object that the value holds, else null. Where the contexts are known, that is an NSManagedObject.
    template <typename Object = NSManagedObject>
    std::shared_ptr<Object> object() const
    {
        const auto* object = getIf<KeyedObjectRef>();
        return object ? std::static_pointer_cast<Object>(*object) : nullptr;
    }
    /// The list of objects that the value holds, else null. Where the contexts are known, that is an ObjectList.
    template <typename List = ObjectList>
    const List* objects() const
    {
        const auto* objects = getIf<std::shared_ptr<const KeyedObjectList>>();
        return objects ? static_cast<const List*>(objects->get()) : nullptr;
    }

    /// To and from what formatters and controls hold. Only nil and attribute values convert; the rest gives nil.
    static Value fromVariant(const QVariant& variant);
    QVariant toVariant() const;

    bool isNil() const { return std::holds_alternative<std::monostate>(_storage); }
    /// A Boolean, an integer or a double.
    bool isNumber() const;

    /// Any number as a double.
    std::optional<double> toDouble() const;
    /// Any number that is exactly a 64-bit integer.
    std::optional<qint64> toInteger() const;

    /// For messages and debugging.
    QString description() const;

    /// Numbers are equal by their exact value, whatever their types; NaN equals nothing.
    bool operator==(const Value& other) const;
    /// The order of sorting and of `<`: nil first, numbers by exact value, texts by code point (as SQLite sorts
    /// UTF-8), bytes and UUIDs bytewise, URLs by their text, objects by ID. Unlike kinds are unordered.
    std::partial_ordering compare(const Value& other) const;
    size_t hash() const;
};

} // namespace Persistence

template <>
struct std::hash<Persistence::Value> {
    size_t operator()(const Persistence::Value& value) const { return value.hash(); }
};
