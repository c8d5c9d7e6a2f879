#pragma once

#include "ObjectKey.h"

#include <Persistence/model/RelationshipEnds.h>

namespace Persistence {

/// How the members of a to-many end differ from the stored ones, without knowing those.
/// A stored member that is both removed and added has moved to the end.
class MemberEdits {
public:
    /// The key must not be a member.
    void add(const ObjectKey& key) { _added[key] = ++_additionCount; }
    /// The key must be a member.
    void remove(const ObjectKey& key);

    bool isAdded(const ObjectKey& key) const { return _added.contains(key); }
    /// In the order of their addition.
    std::vector<ObjectKey> added() const;
    const std::unordered_set<ObjectKey>& removed() const { return _removed; }
    int growth() const { return int(_added.size()) - int(_removed.size()); }

    std::vector<ObjectKey> appliedTo(std::vector<ObjectKey> stored, const RelationshipEnd* end) const;

private:
    std::unordered_map<ObjectKey, qint64> _added;
    std::unordered_set<ObjectKey> _removed;
    qint64 _additionCount = 0;
};

/// How an object differs from its row.
struct Edits {
    std::map<const NSAttributeDescription*, Value> values;
    std::map<const RelationshipEnd*, std::optional<ObjectKey>> targets;
    std::map<const RelationshipEnd*, MemberEdits> members;

    bool isEmpty() const { return values.empty() && targets.empty() && members.empty(); }
    /// The persistent ones, in the entity's order.
    std::vector<const NSPropertyDescription*> changedProperties() const;
    /// Whether the property is one of changedProperties().
    bool changes(const NSPropertyDescription* property) const;
    /// Whether saving them makes a new version of the object's row.
    bool changesRow() const;
    /// Whether other objects now lead to this one through a relationship without inverse.
    bool gainsReferrers() const;

    /// Keeps only what is transient, with the keys that the objects have after the save.
    void forgetSaved(const std::function<ObjectKey(const ObjectKey&)>& currentKey);
};

} // namespace Persistence
