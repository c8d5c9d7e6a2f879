#pragma once

// Changes to relationships, made at both ends. Each step reads all it needs before it changes anything, so an
// NSError from the store never leaves one end changed without the other.

#include "ObjectGraph.h"

namespace Persistence {

/// A link between two objects, whose rows have been read so that breaking it needs no more reading.
class ExistingLink {
public:
    ExistingLink(ObjectGraph& graph, ObjectRef owner, const RelationshipEnd* end, const ObjectKey& member);

    const ObjectRef& member() const { return _member; }
    bool memberExists() const { return _memberExists; }
    void breakUp(ObjectGraph& graph) const;

private:
    ObjectRef _owner;
    const RelationshipEnd* _end;
    ObjectRef _member;
    bool _memberExists;
};

// The owner must be editable. A member that is not, or that is of the wrong entity, is passed over.

/// Whatever a to-one end on either side led to before is let go.
void link(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member);
void unlink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member);
/// Marks the end as changed even if it stays as it is. A to-one end takes one member or none.
void replaceMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectList& members);

} // namespace Persistence
