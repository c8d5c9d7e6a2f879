#pragma once

#include "Forward.h"

#include <Keel/Hash.h>
#include <Persistence/values/Value.h>

namespace OrvKit {

/// The content of one relationship of one object. Each kind may be without payload.
class RelatedValue {
public:
    enum class Kind { Object, Set, OrderedSet };

    /// A value that does not suit the relationship gives no payload.
    RelatedValue(const Value& value, const NSRelationshipDescription* relationship);

    static RelatedValue object(const ObjectRef& payload);
    static RelatedValue set(const std::optional<ObjectList>& payload);
    static RelatedValue orderedSet(const std::optional<ObjectList>& payload);

    Kind kind() const { return _kind; }
    /// The object, the list of members, or nil.
    Value rawValue() const;
    /// The one object, or the members.
    std::optional<ObjectList> all() const;
    std::optional<int> count() const;
    /// Throws a Keel::ExceptionError for the kind Object.
    std::optional<ObjectSet> asManagedObjectsSet() const;

    /// The order of the members counts only for an ordered set.
    bool operator==(const RelatedValue& other) const;
    size_t hash() const;

private:
    struct Members;

    RelatedValue(Kind kind, const std::optional<ObjectList>& objects);

    Kind _kind;
    std::shared_ptr<Members> _members;
};

/// Makes every object of the list.
ObjectSet asManagedObjects(const ObjectList& objects);

} // namespace OrvKit

template <>
struct std::hash<OrvKit::RelatedValue> : Keel::MemberHash {};
