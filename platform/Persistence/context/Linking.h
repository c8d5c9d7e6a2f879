#pragma once

// Changes to relationships, made at both ends. Each step reads all it needs before it changes anything, so an
// NSError from the store never leaves one end changed without the other.

#include "ObjectGraph.h"

namespace Persistence {

/// A link between two objects, whose rows have been read so that breaking it needs no more reading.
class ExistingLink {
public:
    ExistingLink(ObjectGraph& graph, ObjectRef owner, const RelationshipEnd* end, const ObjectKey& member);

    const RelationshipEnd* end() const { return _end; }
    const ObjectRef& member() const { return _member; }
    bool memberExists() const { return _memberExists; }
    void breakUp(ObjectGraph& graph) const;

private:
    ObjectRef _owner;
    const RelationshipEnd* _end;
    ObjectRef _member;
    bool _memberExists;
};

/// A file may keep a one-to-one in one column only, or in both for different partners. These are the links that the
/// other side's column holds to the object at a to-one end, but for its own target and the successor, which is about
/// to take the end. Whenever the end changes, they go.
void addLinksInOtherColumn(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end,
                           const ObjectRef& successor, std::vector<ExistingLink>& links);

/// The links of one-sided relationships that name this end of the object as their inverse, but for the successor's.
void addLinksLeaningOn(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end,
                       const ObjectRef& successor, std::vector<ExistingLink>& links);
/// Both of those for the ends of the members that breaking the links from the first on changes.
void addLinksOfMembers(ObjectGraph& graph, std::vector<ExistingLink>& links, size_t first);

// The owner must be editable. A member that is not, or that is of the wrong entity, is passed over.

/// Whatever a to-one end on either side led to before is let go.
void link(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member);
void unlink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member);
/// Breaks the link at both ends, with the links of one-sided relationships that lean on it.
void breakLink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectKey& member);
/// Takes members out of a to-many end, at this end only: for the other end of links that are broken by key.
void removeMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end,
                   const std::vector<ObjectKey>& members);
/// Marks the end as changed even if it stays as it is. A to-one end takes one member or none.
void replaceMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectList& members);

} // namespace Persistence
