#include "Deletion.h"

#include "AttributeValues.h"
#include "Linking.h"

namespace Persistence {

namespace {

bool hasRule(const RelationshipEnd* end, NSDeleteRule rule)
{
    return !end->isHidden() && end->relationship->deleteRule() == rule;
}

/// Throws the error that a save would give, before anything is deleted.
void requireNoDenyingMembers(ObjectGraph& graph, const ObjectRef& object, const ObjectSet& doomed)
{
    const ObjectState& state = stateOf(object);
    for (const auto* end : graph.ends().of(state.entity)) {
        if (!deniesDeletion(end))
            continue;
        for (const ObjectKey& key : graph.members(state, state.edits, end)) {
            const ObjectRef member = graph.object(key);
            if (member->isDeleted() || doomed.contains(member) || !graph.exists(stateOf(member)))
                continue;
            const NSError denial = propertyError(NSValidationRelationshipDeniedDeleteError, end->relationship,
                                                 "must be empty before the object can be deleted");
            NSError error(denial.code,
                          describe(state.key, *graph.registry().catalog().model) + ": " + denial.message());
            error.validationObject = object;
            error.validationKey = denial.validationKey;
            throw error;
        }
    }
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
        requireNoDenyingMembers(graph, each, seen);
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
