#pragma once

#include "Forward.h"

#include <OrvKit/Unified.h>
#include <OrvKit/ValidationError.h>
#include <Persistence/model/NSEntityDescription.h>

#include <variant>

namespace OrvUIObject {

using ValidationErrorList = std::vector<OrvKit::ValidationError>;

struct AttributeItem {
    /// Whether one of the objects holds a value that has not been saved.
    bool isChanged = false;
    bool hasUtils = false;
    OrvKit::UnifiedValue value;
    const NSAttributeDescription* attribute;
    ValidationErrorList errors;

    bool operator==(const AttributeItem&) const = default;
    size_t hash() const;
};

struct RelationItem {
    bool hasUtils = false;
    OrvKit::UnifiedCount value;
    const NSRelationshipDescription* relation;
    ValidationErrorList errors;

    bool operator==(const RelationItem&) const = default;
    size_t hash() const;
};

struct FetchedPropertyItem {
    bool hasUtils = false;
    OrvKit::UnifiedCount value;
    const NSFetchedPropertyDescription* fetchedProperty;
    ValidationErrorList errors;

    bool operator==(const FetchedPropertyItem&) const = default;
    size_t hash() const;
};

/// What one row of the object editor shows: a property, and what the edited objects hold in it.
struct Item {
    std::variant<AttributeItem, RelationItem, FetchedPropertyItem> payload;

    /// Null for an item of another kind.
    const AttributeItem* attribute() const { return std::get_if<AttributeItem>(&payload); }
    const RelationItem* relation() const { return std::get_if<RelationItem>(&payload); }
    const FetchedPropertyItem* fetchedProperty() const { return std::get_if<FetchedPropertyItem>(&payload); }

    const NSPropertyDescription* property() const;
    bool hasUtils() const;
    const ValidationErrorList& errors() const;

    bool operator==(const Item&) const = default;
    size_t hash() const;
};

} // namespace OrvUIObject

template <>
struct std::hash<OrvUIObject::AttributeItem> : Keel::MemberHash {};
template <>
struct std::hash<OrvUIObject::RelationItem> : Keel::MemberHash {};
template <>
struct std::hash<OrvUIObject::FetchedPropertyItem> : Keel::MemberHash {};
template <>
struct std::hash<OrvUIObject::Item> : Keel::MemberHash {};
