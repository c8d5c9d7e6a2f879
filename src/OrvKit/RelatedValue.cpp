/*
 * Holds the content of a relationship as a kind and an optional list of objects, whichever the
 * kind. The factories and the public constructor end in the private constructor, which makes the
 * shared list only when there is a payload. A null _members therefore means no payload, which is
 * not the same as an empty list.
 */
#include "RelatedValue.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSRelationshipDescription.h>

namespace OrvKit {

namespace {

using Kind = RelatedValue::Kind;

Kind kindFor(const NSRelationshipDescription* relationship)
{
    if (!relationship->isToMany())
        return Kind::Object;
    return relationship->isOrdered() ? Kind::OrderedSet : Kind::Set;
}

// The shape of the value must match the kind: a list for a to-one relationship gives nothing, as
// does a single object for a to-many one.
std::optional<ObjectList> objectsIn(const Value& value, Kind kind)
{
    if (const ObjectRef object = value.object(); object && kind == Kind::Object)
        return ObjectList{object};
    if (const auto* members = value.objects(); members && kind != Kind::Object)
        return *members;
    return std::nullopt;
}

} // namespace

/// The objects, shared by the copies of a value.
struct RelatedValue::Members {
    const ObjectList& list() const { return objects; }

    ObjectList objects;
};

RelatedValue::RelatedValue(Kind kind, const std::optional<ObjectList>& objects)
    : _kind(kind)
{
    if (objects)
        _members = std::make_shared<Members>(Members{.objects = *objects});
}

RelatedValue::RelatedValue(const Value& value, const NSRelationshipDescription* relationship)
    : RelatedValue(kindFor(relationship), objectsIn(value, kindFor(relationship)))
{}

RelatedValue RelatedValue::object(const ObjectRef& payload)
{
    return {Kind::Object, objectsIn(payload, Kind::Object)};
}

RelatedValue RelatedValue::set(const std::optional<ObjectList>& payload)
{
    return {Kind::Set, payload};
}

RelatedValue RelatedValue::orderedSet(const std::optional<ObjectList>& payload)
{
    return {Kind::OrderedSet, payload};
}

Value RelatedValue::rawValue() const
{
    if (!_members)
        return {};
    // A payload of kind Object comes from objectsIn(), which puts exactly one object in the list,
    // so position 0 exists.
    return _kind == Kind::Object ? Value(_members->list().at(0)) : Value(_members->list());
}

std::optional<int> RelatedValue::count() const
{
    // An empty to-many relationship counts 0, while a value without payload has no count.
    return _members ? std::optional(_members->list().size()) : std::nullopt;
}

std::optional<ObjectList> RelatedValue::all() const
{
    return _members ? std::optional(_members->list()) : std::nullopt;
}

std::optional<ObjectSet> RelatedValue::asManagedObjectsSet() const
{
    // The kind is tested first, so an Object value throws even without payload.
    if (_kind == Kind::Object)
        throw Keel::ExceptionError("invalid type");
    return _members ? std::optional(asManagedObjects(_members->list())) : std::nullopt;
}

bool RelatedValue::operator==(const RelatedValue& other) const
{
    if (_kind != other._kind || !_members != !other._members)
        return false;
    // True for copies that share one list and for two values without payload. Past this line both
    // pointers are set and can be followed.
    if (_members == other._members)
        return true;

    const ObjectList& mine = _members->list();
    const ObjectList& theirs = other._members->list();
    if (_kind != Kind::Set)
        return mine == theirs;
    // For a set, [a, b] equals [b, a]: the sizes are both 2, and both positions of the first list
    // are shared with the second. This counts on no object being listed twice.
    return mine.size() == theirs.size() && mine.indexesSharedWith(theirs).count() == mine.size();
}

// Equal values agree in both hashed parts. Sets that differ only in their members share a hash,
// and operator== tells them apart.
size_t RelatedValue::hash() const
{
    // Not of the members, which may not have been read.
    return Keel::hashOf(_kind, _members != nullptr);
}

ObjectSet asManagedObjects(const ObjectList& objects)
{
    // An object listed twice appears once in the set.
    return {objects.begin(), objects.end()};
}

} // namespace OrvKit
