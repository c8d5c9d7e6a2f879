#pragma once

#include <Persistence/values/Value.h>

#include <QStringList>

namespace Persistence {

/// Keys that lead from one value to another: the properties of an object and its `objectID`, the entries of a
/// dictionary, the `length` of a text or of data, a date's `timeIntervalSinceReferenceDate`, a collection's `@count`.
/// Any other key of a collection gives what its elements hold, as one flat array. Nil leads to nil.
class KeyPath {
public:
    KeyPath() = default;
    /// The keys are joined by dots.
    explicit KeyPath(const QString& path);

    /// Throws an NSError for an unknown key.
    Value valueIn(const Value& root) const;
    /// Whether the to-many relationship at the end of the path holds the object, without loading its members.
    /// Nothing when the path leads elsewhere.
    std::optional<bool> holdsObject(const Value& root, const KeyedObjectRef& member) const;

private:
    QStringList _keys;
};

/// How many elements an array or a list of objects has. Nothing for any other value.
std::optional<int> countOf(const Value& collection);

} // namespace Persistence
