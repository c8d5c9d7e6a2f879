// The navigator's commands and edit actions. An action finds out from the state whether it serves the top page.

#include "GraphController.h"

#include <OrvKit/NSManagedObject+Relationships.h>
#include <OrvUIObjects/ObjectsSelectorWC.h>

namespace OrvUIGraph {

/// Runs the work with the state's payload, if that is of the given case and its object has not been deleted.
template <typename Case, typename Work>
static void ifEditable(const GraphState& state, Work work)
{
    if (const auto* page = state.getIf<Case>(); page && !page->object->isDeleted())
        work(*page);
}

void GraphController::insertObject()
{
    if (const auto page = _navController.top())
        page->insertObject();
}

void GraphController::deleteObjects()
{
    if (const auto page = _navController.top())
        page->deleteObjects();
}

void GraphController::applyFilter(const std::optional<QString>& filter)
{
    if (const auto page = _navController.top())
        page->applyFilter(filter);
}

void GraphController::refresh()
{
    if (const auto page = _navController.top())
        page->refresh();
}

void GraphController::onEntityInsertObject()
{
    // Through the table, which then shows the new row.
    insertObject();
}

void GraphController::onEntityDeleteObject()
{
    if (const auto selected = currentState().selectedObjects(); selected && !selected->isEmpty())
        topRequest()->context()->deleteObjects(*selected);
}

void GraphController::onToManyUnassignObjects()
{
    ifEditable<GraphState::ToMany>(currentState(), [](const auto& page) {
        OrvKit::unassign(page.object, page.selectedObjects, page.relationship);
    });
}

void GraphController::onToManyAssignExistingObject()
{
    const GraphState state = currentState();
    if (const auto* page = state.getIf<GraphState::ToMany>())
        assignExistingObjects(page->object, page->relationship);
    else
        onToOneAssignExistingObject();
}

void GraphController::onToOneAssignExistingObject()
{
    const GraphState state = currentState();
    if (const auto* page = state.getIf<GraphState::ToOne>())
        assignExistingObjects(page->object, page->relationship);
}

void GraphController::onToOneCreateAndAssignObject()
{
    ifEditable<GraphState::ToOne>(currentState(),
                                  [](const auto& page) { OrvKit::addObject(page.object, page.relationship); });
}

void GraphController::onToOneDeleteObject()
{
    if (const auto page = _navController.top(); page && page->toOne())
        page->deleteObjects();
}

void GraphController::onToOneUnassignObject()
{
    ifEditable<GraphState::ToOne>(currentState(), [](const auto& page) {
        if (!OrvKit::valueForRelationship(page.object, page.relationship).isNil())
            OrvKit::setValueForRelationship(page.object, {}, page.relationship);
    });
}

// Static, and with its own hold on the object: the page and the navigator may both go while the selector runs.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is the hold on the object said above.
void GraphController::assignExistingObjects(ObjectRef object, const NSRelationshipDescription* relationship)
{
    if (object->isDeleted())
        return;
    OrvUIObjects::ObjectsSelectorWC selector;
    selector.setRequest(OrvUIObjects::ObjectsSelectorVC::Request(object, relationship));
    const auto response = selector.runSelectorModally();
    if (response.objects() && !object->isDeleted())
        OrvKit::assignObjects(object, *response.objects(), relationship);
}

} // namespace OrvUIGraph
