/*
 * Follows a key path through objects, dictionaries and collections: valueForKeys feeds the result
 * of each key into the next, starting from the root. A key asked of a collection is asked of its
 * elements, which leads valueForKey back into itself through valuesForKey and appendValueForKey.
 * Two questions about a to-many relationship, its count and whether it holds an object, go to the
 * object that owns it instead of to its members.
 */
#include "KeyPath.h"

#include <Persistence/values/NSError.h>

#include <span>

namespace Persistence {

namespace {

using Keys = std::span<const QString>;

constexpr QStringView countKey = u"@count";

Value valueForKey(const Value& value, const QString& key);

/// The object whose to-many relationship of that name the value is, else null.
KeyedObjectRef ownerOfToMany(const Value& value, const QString& key)
{
    auto object = value.object<KeyedObject>();
    return object && object->hasToMany(key) ? object : nullptr;
}

// Flattens by one level: elements that give [1, 2] and 3 yield [1, 2, 3], while a nil is kept as
// an entry of its own.
void appendValueForKey(const Value& element, const QString& key, Value::Array& values)
{
    Value value = valueForKey(element, key);
    if (const auto* members = value.objects<KeyedObjectList>()) {
        for (int index = 0, count = members->size(); index < count; ++index)
            values.emplace_back(members->keyedObject(index));
    } else if (value.array()) {
        values.insert(values.end(), value.array()->begin(), value.array()->end());
    } else {
        values.push_back(std::move(value));
    }
}

Value valuesForKey(const KeyedObjectList& objects, const QString& key)
{
    Value::Array values;
    for (int index = 0, count = objects.size(); index < count; ++index)
        appendValueForKey(objects.keyedObject(index), key, values);
    return values;
}

Value valuesForKey(const Value::Array& elements, const QString& key)
{
    Value::Array values;
    for (const Value& element : elements)
        appendValueForKey(element, key, values);
    return values;
}

Value valueOfObject(const Value& value, const KeyedObject& object, const QString& key)
{
    if (auto property = object.valueForKey(key))
        return std::move(*property);
    // Objects compare as their IDs do.
    if (key == u"objectID")
        return value;
    throw NSError(NSCoreDataError, QString("The entity “%1” has no property “%2”.").arg(object.entityName(), key));
}

Value valueForKey(const Value& value, const QString& key)
{
    if (value.isNil())
        return {};
    if (const auto object = value.object<KeyedObject>())
        return valueOfObject(value, *object, key);
    if (const auto* entries = value.dictionary())
        return entries->contains(key) ? entries->at(key) : Value();
    // Has to come before the collection cases, which would ask each element for @count instead of
    // counting them.
    if (const auto count = countOf(value); count && key == countKey)
        return *count;
    if (const auto* objects = value.objects<KeyedObjectList>())
        return valuesForKey(*objects, key);
    if (value.array())
        return valuesForKey(*value.array(), key);
    if (const auto* text = value.getIf<QString>(); text && key == u"length")
        return text->size();
    if (const auto* data = value.getIf<QByteArray>(); data && key == u"length")
        return data->size();
    if (const auto* date = value.getIf<Keel::Date>(); date && key == u"timeIntervalSinceReferenceDate")
        return date->timeIntervalSinceReferenceDate;
    throw NSError(NSCoreDataError, QString("The value %1 has no key “%2”.").arg(value.description().left(80), key));
}

Value countOfMembers(const KeyedObject& object, const QString& key)
{
    if (const auto count = object.countOfMembers(key))
        return *count;
    throw NSError(NSCoreDataError, QString("The objects of “%1” cannot be counted.").arg(key));
}

Value valueForKeys(Value value, Keys keys)
{
    for (size_t index = 0; index < keys.size(); ++index) {
        // For department.employees.@count, the second step sees the count ahead, asks the
        // department for it and skips both keys. Without an owner, as when the value is already a
        // collection, the key is read in the usual way and the next step counts the result.
        const bool isCounted = index + 1 < keys.size() && keys[index + 1] == countKey;
        if (const auto owner = isCounted ? ownerOfToMany(value, keys[index]) : nullptr) {
            value = countOfMembers(*owner, keys[index]);
            ++index;
        } else {
            value = valueForKey(value, keys[index]);
        }
    }
    return value;
}

} // namespace

KeyPath::KeyPath(const QString& path)
    : _keys(path.split('.'))
{}

Value KeyPath::valueIn(const Value& root) const
{
    return valueForKeys(root, Keys(_keys.constData(), _keys.size()));
}

// Walks all keys but the last, then asks the object found there. If that is no object, or the last
// key is no to-many relationship of it, the result is nothing, which differs from false: the
// caller still has to read the value.
std::optional<bool> KeyPath::holdsObject(const Value& root, const KeyedObjectRef& member) const
{
    // Without a key, size() - 1 below would turn into a huge span length.
    if (_keys.isEmpty())
        return std::nullopt;
    const Value owner = valueForKeys(root, Keys(_keys.constData(), _keys.size() - 1));
    if (const auto object = ownerOfToMany(owner, _keys.last()))
        return object->holdsMember(_keys.last(), member);
    return std::nullopt;
}

// An empty collection gives 0, not nothing, so the result also tells whether a value is a
// collection at all; NSComparisonPredicate uses it that way.
std::optional<int> countOf(const Value& collection)
{
    if (const auto* objects = collection.objects<KeyedObjectList>())
        return objects->size();
    return collection.array() ? std::optional(int(collection.array()->size())) : std::nullopt;
}

} // namespace Persistence
