#pragma once

#include "ObjectValue.h"
#include "RelatedValue.h"

namespace OrvKit {

/// An attribute of an object has a new value.
struct ValueChange {
    ObjectRef object;
    const NSAttributeDescription* attribute;
    ObjectValue newValue;

    QString description() const;

    bool operator==(const ValueChange&) const = default;
    size_t hash() const { return Keel::hashOf(object, attribute, newValue); }
};

/// A relationship of an object has a new content.
struct RelatedValueChange {
    ObjectRef object;
    const NSRelationshipDescription* relationship;
    RelatedValue newValue;

    bool hasChanges(const NSRelationshipDescription* ofRelationship, const ObjectRef& ofObject) const;

    bool operator==(const RelatedValueChange&) const = default;
    size_t hash() const { return Keel::hashOf(object, relationship, newValue); }
};

/// One changed property of one object.
class Change {
public:
    Change(ValueChange change);
    Change(RelatedValueChange change);

    /// The change as one of the two kinds, or null when it is of the other.
    const ValueChange* value() const { return std::get_if<ValueChange>(&_payload); }
    const RelatedValueChange* relatedValue() const { return std::get_if<RelatedValueChange>(&_payload); }

    /// The attribute or the relationship.
    const NSPropertyDescription* property() const;
    bool changes(const NSRelationshipDescription* relationship, const ObjectRef& object) const;

    bool operator==(const Change&) const = default;
    size_t hash() const;

private:
    std::variant<ValueChange, RelatedValueChange> _payload;
};

} // namespace OrvKit

template <>
struct std::hash<OrvKit::ValueChange> : Keel::MemberHash {};
template <>
struct std::hash<OrvKit::RelatedValueChange> : Keel::MemberHash {};
template <>
struct std::hash<OrvKit::Change> : Keel::MemberHash {};
