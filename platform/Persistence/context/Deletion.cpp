#include "Deletion.h"

#include "Linking.h"

namespace Persistence {

namespace {

bool hasRule(const RelationshipEnd* end, NSDeleteRule rule)
{
    return !end->isHidden() && end->relationship->deleteRule() == rule;
}

} // namespace

void deleteWithRules(ObjectGraph& graph, const ObjectRef& object)
{
    std::vector<ObjectRef> doomed{object};
    ObjectSet seen{object};
    std::vector<ExistingLink> links;
    for (size_t index = 0; index < doomed.size(); ++index) {
        const ObjectRef owner = doomed[index];
        const ObjectState& state = stateOf(owner);
        for (const auto* end : graph.ends().of(state.entity)) {
            if (deniesDeletion(end))
                continue;
            const size_t firstOfEnd = links.size();
            addLinksInOtherColumn(graph, owner, end, nullptr, links);
            for (const ObjectKey& key : graph.members(state, state.edits, end)) {
                const ExistingLink& link = links.emplace_back(graph, owner, end, key);
                if (hasRule(end, NSDeleteRule::Cascade) && link.memberExists() && !link.member()->isDeleted()
                    && seen.insert(link.member()).second)
                    doomed.push_back(link.member());
            }
            addLinksOfMembers(graph, links, firstOfEnd);
        }
    }

    for (const ObjectRef& each : doomed)
        graph.changes().didDelete(each);
    for (const ExistingLink& link : links)
        link.breakUp(graph);
}

bool deniesDeletion(const RelationshipEnd* end)
{
    return hasRule(end, NSDeleteRule::Deny) && !end->isTransient;
}

} // namespace Persistence
