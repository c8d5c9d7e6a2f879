#include "Linking.h"

namespace Persistence {

namespace {

Edits& editsFor(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end)
{
    graph.changes().willEdit(object, end->relationship);
    return stateOf(object).edits;
}

void attach(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end, const ObjectKey& other)
{
    Edits& edits = editsFor(graph, object, end);
    if (end->isToMany)
        edits.members[end].add(other);
    else
        edits.targets[end] = other;
}

void detach(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end, const ObjectKey& other)
{
    const ObjectState& state = stateOf(object);
    if (!end->isToMany) {
        if (graph.target(state, state.edits, end) == other)
            editsFor(graph, object, end).targets[end] = std::nullopt;
        return;
    }
    MemberEdits& members = editsFor(graph, object, end).members[end];
    const bool canBeStored = !state.key.isTemporary && !other.isTemporary && !end->isTransient;
    if (canBeStored || members.isAdded(other))
        members.remove(other);
}

bool canJoin(const ObjectGraph& graph, const RelationshipEnd* end, const ObjectRef& member)
{
    return graph.isEditable(member) && member->entity()->isKindOf(end->destination);
}

void markChanged(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end)
{
    Edits& edits = editsFor(graph, owner, end);
    if (end->isToMany)
        edits.members.try_emplace(end);
    else
        edits.targets[end] = graph.target(stateOf(owner), edits, end);
}

} // namespace

ExistingLink::ExistingLink(ObjectGraph& graph, ObjectRef owner, const RelationshipEnd* end, const ObjectKey& member)
    : _owner(std::move(owner))
    , _end(end)
    , _member(graph.object(member))
    , _memberExists(graph.exists(stateOf(_member)))
{}

void ExistingLink::breakUp(ObjectGraph& graph) const
{
    detach(graph, _owner, _end, keyOf(_member));
    const bool isOwnInverse = _member == _owner && _end->inverse == _end;
    if (_memberExists && !isOwnInverse)
        detach(graph, _member, _end->inverse, keyOf(_owner));
}

void link(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member)
{
    if (!canJoin(graph, end, member) || graph.areLinked(stateOf(owner), end, stateOf(member)))
        return;

    std::vector<ExistingLink> formerLinks;
    for (const auto& [object, side] : {std::pair(owner, end), std::pair(member, end->inverse)}) {
        if (const auto former = graph.target(stateOf(object), stateOf(object).edits, side))
            formerLinks.emplace_back(graph, object, side, *former);
    }
    for (const ExistingLink& former : formerLinks)
        former.breakUp(graph);
    attach(graph, owner, end, keyOf(member));
    attach(graph, member, end->inverse, keyOf(owner));
}

void unlink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member)
{
    if (graph.owns(member) && member->entity()->isKindOf(end->destination) && graph.exists(stateOf(member))
        && graph.areLinked(stateOf(owner), end, stateOf(member)))
        ExistingLink(graph, owner, end, keyOf(member)).breakUp(graph);
}

void replaceMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectList& members)
{
    ObjectState& state = stateOf(owner);
    std::vector<ObjectRef> wanted;
    std::vector<ObjectKey> wantedOrder;
    std::unordered_set<ObjectKey> wantedKeys;
    for (const ObjectRef& member : members) {
        if (canJoin(graph, end, member) && wantedKeys.insert(keyOf(member)).second) {
            wanted.push_back(member);
            wantedOrder.push_back(keyOf(member));
        }
    }
    if (!end->isToMany && wanted.empty() && !members.isEmpty())
        return;

    for (const ObjectKey& key : graph.members(state, state.edits, end)) {
        if (!wantedKeys.contains(key))
            ExistingLink(graph, owner, end, key).breakUp(graph);
    }
    for (const ObjectRef& member : wanted)
        link(graph, owner, end, member);
    markChanged(graph, owner, end);

    if (end->isOrdered && graph.members(state, state.edits, end) != wantedOrder) {
        MemberEdits& edits = state.edits.members[end];
        for (const ObjectKey& key : wantedOrder) {
            edits.remove(key);
            edits.add(key);
        }
    }
}

} // namespace Persistence
