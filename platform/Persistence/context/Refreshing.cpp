#include "Refreshing.h"

#include "Linking.h"

namespace Persistence {

namespace {

bool editsCollide(const Edits& edits, const Row& before, const Row& now)
{
    // Large values are not at hand to compare.
    return std::ranges::any_of(edits.values,
                               [&](const auto& edit) {
                                   const int index = edit.first->index();
                                   return !before.values[index] || before.values[index] != now.values[index];
                               })
           || std::ranges::any_of(
               edits.targets, [&](const auto& edit) { return before.target(edit.first) != now.target(edit.first); });
}

} // namespace

void discardEdits(ObjectGraph& graph, const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    for (const auto* end : graph.ends().of(state.entity)) {
        if (end->isHidden() || (!state.edits.targets.contains(end) && !state.edits.members.contains(end)))
            continue;
        const auto stored = graph.members(state, {}, end);
        replaceMembers(graph, object, end, graph.list(stored));
        if (graph.members(state, state.edits, end) == stored) {
            state.edits.targets.erase(end);
            state.edits.members.erase(end);
        }
    }
    state.edits.values.clear();
    if (state.edits.isEmpty())
        graph.changes().didRevert(object);
}

void rereadRow(ObjectGraph& graph, ObjectState& object)
{
    graph.store().catchUp();
    if (!object.isRowPinned || !object.row)
        return;
    if (RowRef row = graph.store().rows().row(object.key); row && !editsCollide(object.edits, *object.row, *row))
        object.row = std::move(row);
}

} // namespace Persistence
