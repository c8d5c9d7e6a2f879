#pragma once

#include <Persistence/values/PropertyList.h>
#include <Persistence/values/Value.h>

#include <optional>

namespace Persistence {

class KeyedUnarchiver;

/// A place in the object graph of a keyed archive, valid while its unarchiver lives. Nothing is instantiated: an
/// object of an unknown class is just its keys. Every step throws an NSError once the walk has gone too deep or has
/// read far more than the archive holds, which is what ends a walk through a cyclic or exponentially shared graph.
class ArchivedObject {
public:
    bool isNil() const;
    /// Empty for a string, a number or anything else that is not an instance of a class.
    QString className() const;
    bool isKindOf(const QString& className) const;

    /// Nil when the key is absent.
    ArchivedObject operator[](const QString& key) const;
    /// Of an array or a set; none for anything else.
    std::vector<ArchivedObject> elements() const;
    /// Of a dictionary, in the archive's order and without keys that are not strings; none for anything else.
    std::vector<std::pair<QString, ArchivedObject>> entries() const;

    /// False when nil.
    bool toBool() const;
    /// 0 when nil. Throws an NSError for anything else that is not a 32-bit integer.
    int toInt() const;
    std::optional<QString> toString() const;
    /// Nothing for an object of a class that a Value cannot hold, or an array with one. Dictionaries leave those out.
    std::optional<Value> toValue() const;

private:
    friend class KeyedUnarchiver;

    /// Follows the node if it is a reference.
    ArchivedObject(KeyedUnarchiver& unarchiver, const PropertyList& node, int depth);

    ArchivedObject child(const PropertyList& node) const;
    std::optional<Value> instanceValue() const;

    KeyedUnarchiver* _unarchiver;
    const PropertyList* _node;
    int _depth;
};

/// Reads a keyed archive in a binary property list.
class KeyedUnarchiver {
public:
    /// Throws an NSError when the data is not a keyed archive.
    explicit KeyedUnarchiver(const QByteArray& data);
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    ArchivedObject root();

private:
    friend class ArchivedObject;

    const PropertyList& visit(const PropertyList& node);

    PropertyList _archive;
    const PropertyList::Array* _objects;
    /// How much more may be read, in about bytes.
    qint64 _allowance;
};

} // namespace Persistence
