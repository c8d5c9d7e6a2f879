#pragma once

#include "BoundedCache.h"
#include "ObjectKey.h"
#include "StoreFile.h"
#include "StoreLayout.h"

namespace Persistence {

/// Reads what the store holds for a to-many end of an object. Reading throws an NSError.
class MemberReader {
public:
    MemberReader(StoreFile& file, const StoreLayout& layout);

    /// In their order if the end is ordered, else by key.
    std::vector<ObjectKey> members(const ObjectKey& owner, const RelationshipEnd* end);
    int count(const ObjectKey& owner, const RelationshipEnd* end);
    bool contains(const ObjectKey& owner, const RelationshipEnd* end, const ObjectKey& member);
    /// The objects whose column for a stored to-one end names the target, whatever the target's own row says.
    std::vector<ObjectKey> referrers(const RelationshipEnd* end, const ObjectKey& target);

    void clearCache() { _counts.clear(); }

private:
    struct Queries {
        QString members;
        QString count;
        QString contains;
        QString referrers;
    };

    const Queries& queriesFor(const RelationshipEnd* end);

    StoreFile& _file;
    const StoreLayout& _layout;
    std::unordered_map<const RelationshipEnd*, Queries> _queries;
    BoundedCache<ObjectPart<RelationshipEnd>, int, ObjectPartHash> _counts;
};

/// The SQL that finds the members of a to-many end.
struct MemberSource {
    MemberSource(const StoreLayout& layout, const RelationshipEnd* end, const QString& ownerKey);

    /// From FROM to the end of WHERE. The table of the link is `l`.
    QString clauses;
    QString entityNumber;
};

} // namespace Persistence
