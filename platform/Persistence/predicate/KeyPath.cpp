#include "KeyPath.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>

#include <span>

namespace Persistence {

namespace {

using Keys = std::span<const QString>;

constexpr QStringView countKey = u"@count";

Value valueForKey(const Value& value, const QString& key);

const NSPropertyDescription* propertyOf(const Value& value, const QString& key)
{
    const auto* object = value.getIf<ObjectRef>();
    return object ? (*object)->entity()->propertyNamed(key) : nullptr;
}

const NSRelationshipDescription* toManyOf(const Value& value, const QString& key)
{
    const NSPropertyDescription* property = propertyOf(value, key);
    const NSRelationshipDescription* relationship = property ? property->asRelationship() : nullptr;
    return relationship && relationship->isToMany() ? relationship : nullptr;
}

template <typename Collection>
Value valuesForKey(const Collection& collection, const QString& key)
{
    Value::Array values;
    for (const auto& element : collection) {
        Value value = valueForKey(element, key);
        if (const auto* members = value.getIf<ObjectList>())
            values.insert(values.end(), members->begin(), members->end());
        else if (value.array())
            values.insert(values.end(), value.array()->begin(), value.array()->end());
        else
            values.push_back(std::move(value));
    }
    return values;
}

Value valueOfObject(const ObjectRef& object, const QString& key)
{
    if (const NSPropertyDescription* property = object->entity()->propertyNamed(key))
        return object->value(property);
    // Objects compare as their IDs do.
    if (key == u"objectID")
        return object;
    throw NSError(NSCoreDataError, QString("The entity “%1” has no property “%2”.").arg(object->entity()->name(), key));
}

Value valueForKey(const Value& value, const QString& key)
{
    if (value.isNil())
        return {};
    if (const auto* object = value.getIf<ObjectRef>())
        return valueOfObject(*object, key);
    if (const auto* entries = value.dictionary())
        return entries->contains(key) ? entries->at(key) : Value();
    if (const auto count = countOf(value); count && key == countKey)
        return *count;
    if (const auto* objects = value.getIf<ObjectList>())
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

Value countOfMembers(const NSManagedObject& object, const NSRelationshipDescription* relationship)
{
    if (const auto count = object.count(relationship))
        return *count;
    throw NSError(NSCoreDataError, QString("The objects of “%1” cannot be counted.").arg(relationship->name()));
}

Value valueForKeys(Value value, Keys keys)
{
    for (size_t index = 0; index < keys.size(); ++index) {
        const bool isCounted = index + 1 < keys.size() && keys[index + 1] == countKey;
        if (const auto* relationship = isCounted ? toManyOf(value, keys[index]) : nullptr) {
            value = countOfMembers(**value.getIf<ObjectRef>(), relationship);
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

std::optional<bool> KeyPath::holdsObject(const Value& root, const ObjectRef& member) const
{
    if (_keys.isEmpty())
        return std::nullopt;
    const Value owner = valueForKeys(root, Keys(_keys.constData(), _keys.size() - 1));
    if (const auto* relationship = toManyOf(owner, _keys.last()))
        return (*owner.getIf<ObjectRef>())->containsObject(member, relationship);
    return std::nullopt;
}

std::optional<int> countOf(const Value& collection)
{
    if (const auto* objects = collection.getIf<ObjectList>())
        return objects->size();
    return collection.array() ? std::optional(int(collection.array()->size())) : std::nullopt;
}

} // namespace Persistence
