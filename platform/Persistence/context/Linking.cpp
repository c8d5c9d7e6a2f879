/*
 * Keeps both ends of a relationship in step in the pending edits while objects are linked,
 * unlinked or given new members. Linking and breaking first collect every link that has to go as
 * an ExistingLink and only then break them, because the collecting reads the same edits that
 * breaking changes. A new pair is attached last. A relationship with a named inverse is handled as
 * a second link with an inverse of its own.
 */
#include "Linking.h"

namespace Persistence {

namespace {

Edits& editsFor(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end)
{
    // The relationship is announced before its edits are handed out for writing. Code that takes
    // the edits directly relies on an earlier call of this for the same end.
    graph.changes().willEdit(object, end->relationship);
    return graph.changes().editsToChange(stateOf(object));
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
        // Cleared only while it still points to the other object, so that a newer target survives.
        // The empty optional is itself an edit, saying that there is no target.
        if (graph.target(state, graph.edits(state), end) == other)
            editsFor(graph, object, end).targets[end] = std::nullopt;
        return;
    }
    MemberEdits& members = editsFor(graph, object, end).members[end];
    // A removal is noted only if the store may hold the link or the edits added it. For a
    // temporary member that was never added there is nothing to take back.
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
    // The owner is to count as edited here even if nothing differs. try_emplace leaves existing
    // member edits alone; for a single target, the right side is evaluated first, so the current
    // target is read before the entry is made.
    if (end->isToMany)
        edits.members.try_emplace(end);
    else
        edits.targets[end] = graph.target(stateOf(owner), edits, end);
}

} // namespace

// _memberExists is worked out from _member, so _member has to be declared before it. The answer is
// that of the moment of collecting.
ExistingLink::ExistingLink(ObjectGraph& graph, ObjectRef owner, const RelationshipEnd* end, const ObjectKey& member)
    : _owner(std::move(owner))
    , _end(end)
    , _member(graph.object(member))
    , _memberExists(graph.exists(stateOf(_member)))
{}

void ExistingLink::breakUp(ObjectGraph& graph) const
{
    detach(graph, _owner, _end, keyOf(_member));
    // An object linked to itself through a relationship that is its own inverse holds the link
    // once, so one detach is enough.
    const bool isOwnInverse = _member == _owner && _end->inverse == _end;
    if (_memberExists && !isOwnInverse)
        detach(graph, _member, _end->inverse, keyOf(_owner));
}

namespace {

/// Links the two at this end and its inverse, and lets go of every link that either held there before: in the
/// edits, in its own column or in the other's, and those of one-sided relationships that leaned on them.
void linkBothEnds(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member)
{
    // Asked again because link() also comes here with the named inverse, where the roles are
    // swapped and the former owner has to fit as the member.
    if (!canJoin(graph, end, member) || graph.areLinked(stateOf(owner), end, stateOf(member)))
        return;

    std::vector<ExistingLink> formerLinks;
    // Both sides are searched alike. If A holds 1 and B holds 2 one to one, linking A with 2
    // collects A–1 from the first side and 2–B from the second, so 1 and B end up free.
    for (const auto& [object, side, successor] :
         {std::tuple(owner, end, member), std::tuple(member, end->inverse, owner)}) {
        if (const auto former = graph.target(stateOf(object), graph.edits(stateOf(object)), side))
            formerLinks.emplace_back(graph, object, side, *former);
        addLinksInOtherColumn(graph, object, side, successor, formerLinks);
        addLinksLeaningOn(graph, object, side, successor, formerLinks);
    }
    addLinksOfMembers(graph, formerLinks, 0);
    // Nothing may be collected after this point, as the edits no longer show the former links.
    for (const ExistingLink& former : formerLinks)
        former.breakUp(graph);
    attach(graph, owner, end, keyOf(member));
    attach(graph, member, end->inverse, keyOf(owner));
}

} // namespace

void link(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member)
{
    if (!canJoin(graph, end, member) || graph.areLinked(stateOf(owner), end, stateOf(member)))
        return;
    // As where the application runs, the end that a one-sided relationship names follows it: each keeps its own.
    if (end->namedInverse)
        linkBothEnds(graph, member, end->namedInverse, owner);
    linkBothEnds(graph, owner, end, member);
}

void unlink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectRef& member)
{
    // breakLink() does not ask whether the link exists, so it is asked here. An object of another
    // graph or entity, or one that is gone, is passed over silently.
    if (graph.owns(member) && member->entity()->isKindOf(end->destination) && graph.exists(stateOf(member))
        && graph.areLinked(stateOf(owner), end, stateOf(member)))
        breakLink(graph, owner, end, keyOf(member));
}

void breakLink(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectKey& member)
{
    // Kept apart from the vector, which may move its elements as it grows, because the member is
    // needed again at the end.
    const ExistingLink link(graph, owner, end, member);
    std::vector<ExistingLink> links{link};
    addLinksInOtherColumn(graph, owner, end, nullptr, links);
    addLinksLeaningOn(graph, owner, end, nullptr, links);
    addLinksOfMembers(graph, links, 0);
    for (const ExistingLink& each : links)
        each.breakUp(graph);

    const RelationshipEnd* named = end->namedInverse;
    // If the named end names this one in turn, the link just broken is no longer found, and the
    // recursion stops.
    if (named && link.memberExists() && graph.areLinked(stateOf(link.member()), named, stateOf(owner)))
        breakLink(graph, link.member(), named, keyOf(owner));
}

void addLinksInOtherColumn(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end,
                           const ObjectRef& successor, std::vector<ExistingLink>& links)
{
    const RelationshipEnd* inverse = end->inverse;
    const ObjectState& state = stateOf(object);
    // Only a saved one-to-one link can have a second column that disagrees with the first; in the
    // other cases there is nothing to look up.
    if (end->isToMany || inverse->isToMany || inverse->isHidden() || end->isTransient || state.key.isTemporary)
        return;
    const auto target = graph.target(state, graph.edits(state), end);
    // If object 5 has target 8 while the rows 8 and 9 both name 5, then 9 is added. The target is
    // left to the caller, the successor is spared, and areLinked() drops rows whose edits have
    // since let go.
    for (const ObjectKey& key : graph.store().members().referrers(inverse, state.key)) {
        const ObjectRef other = graph.object(key);
        if (key != target && other != successor && graph.isEditable(other)
            && graph.areLinked(stateOf(other), inverse, state))
            links.emplace_back(graph, object, end, key);
    }
}

void addLinksLeaningOn(ObjectGraph& graph, const ObjectRef& object, const RelationshipEnd* end,
                       const ObjectRef& successor, std::vector<ExistingLink>& links)
{
    const ObjectState& state = stateOf(object);
    for (const RelationshipEnd* follower : end->followers) {
        for (const ObjectKey& key : graph.members(state, graph.edits(state), follower)) {
            // A null successor spares nobody.
            if (!successor || key != keyOf(successor))
                links.emplace_back(graph, object, follower, key);
        }
    }
}

void addLinksOfMembers(ObjectGraph& graph, std::vector<ExistingLink>& links, size_t first)
{
    // The end is fixed beforehand, so links appended on the way are not followed in turn: starting
    // with two, only those two are visited.
    for (size_t index = first, last = links.size(); index < last; ++index) {
        // A copy, since appending to the vector would leave a reference dangling.
        const ExistingLink link = links[index];
        if (link.memberExists()) {
            addLinksInOtherColumn(graph, link.member(), link.end()->inverse, nullptr, links);
            addLinksLeaningOn(graph, link.member(), link.end()->inverse, nullptr, links);
        }
    }
}

// Edits the owner's end only; the members' own ends stay as they are. The end has to be to-many,
// as the edits go into its member list.
void removeMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end,
                   const std::vector<ObjectKey>& members)
{
    if (members.empty())
        return;
    // Once for all of them: the change is one.
    detach(graph, owner, end, members.front());
    MemberEdits& edits = graph.changes().editsToChange(stateOf(owner)).members[end];
    const bool isStored = !keyOf(owner).isTemporary && !end->isTransient;
    for (auto member = members.begin() + 1; member != members.end(); ++member) {
        // The same rule as in detach(), without announcing the change again for each member.
        if ((isStored && !member->isTemporary) || edits.isAdded(*member))
            edits.remove(*member);
    }
}

void replaceMembers(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end, const ObjectList& members)
{
    ObjectState& state = stateOf(owner);
    std::vector<ObjectRef> wanted;
    std::vector<ObjectKey> wantedOrder;
    std::unordered_set<ObjectKey> wantedKeys;
    for (const ObjectRef& member : members) {
        // Members that cannot join are dropped, and of duplicates the first counts: 3, 7, 3
        // becomes 3, 7.
        if (canJoin(graph, end, member) && wantedKeys.insert(keyOf(member)).second) {
            wanted.push_back(member);
            wantedOrder.push_back(keyOf(member));
        }
    }
    // A single target stays when the list held only objects that cannot join; an empty list does
    // clear it.
    if (!end->isToMany && wanted.empty() && !members.isEmpty())
        return;

    for (const ObjectKey& key : graph.members(state, graph.edits(state), end)) {
        if (!wantedKeys.contains(key))
            breakLink(graph, owner, end, key);
    }
    // Members already linked return at once from link(), so only new ones cause edits.
    for (const ObjectRef& member : wanted)
        link(graph, owner, end, member);
    markChanged(graph, owner, end);

    if (end->isOrdered && graph.members(state, graph.edits(state), end) != wantedOrder) {
        MemberEdits& edits = graph.changes().editsToChange(state).members[end];
        // Taking out and adding each key in turn rebuilds the order. From 3, 7 to the wanted 7, 3,
        // moving 7 leaves 3, 7, and moving 3 then gives 7, 3.
        for (const ObjectKey& key : wantedOrder) {
            edits.remove(key);
            edits.add(key);
        }
    }
}

} // namespace Persistence
