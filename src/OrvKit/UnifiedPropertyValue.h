#pragma once

#include "Unified.h"

namespace OrvKit {

/// The unified value of a property of any of the three kinds.
class UnifiedPropertyValue {
public:
    enum class Kind { Attribute, Relationship, FetchedProperty };

    static UnifiedPropertyValue attribute(const UnifiedValue& value) { return {Kind::Attribute, value}; }
    static UnifiedPropertyValue relationship(UnifiedCount count) { return {Kind::Relationship, count}; }
    static UnifiedPropertyValue fetchedProperty(UnifiedCount count) { return {Kind::FetchedProperty, count}; }

    Kind kind() const { return _kind; }
    /// Throws a Keel::ExceptionError unless it is of an attribute.
    UnifiedValue value() const;
    /// Throws a Keel::ExceptionError unless it is of a relationship.
    UnifiedCount relatedValue() const;

    QString debugDescription() const;

    bool operator==(const UnifiedPropertyValue&) const = default;
    size_t hash() const { return Keel::hashOf(_kind, _payload); }

private:
    using Payload = std::variant<UnifiedValue, UnifiedCount>;

    UnifiedPropertyValue(Kind kind, Payload payload)
        : _kind(kind)
        , _payload(std::move(payload))
    {}

    Kind _kind;
    Payload _payload;
};

} // namespace OrvKit

template <>
struct std::hash<OrvKit::UnifiedPropertyValue> : Keel::MemberHash {};
