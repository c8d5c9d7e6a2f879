/*
 * Works out from the navigator's top page what the editing toolbar offers. update() has
 * controlsFor build fresh Controls for the kind of page, then adds what the page alone does not
 * decide: the history flag and the configure flag. The result is a plain value, which
 * EditingToolbar::apply brings to the items.
 */
#include "EditingToolbarState.h"

#include <Keel/Overloaded.h>
#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>

namespace Rodoriz {

using OrvUIGraph::GraphState;

namespace {

using Controls = EditingToolbarState::Controls;
using InsertMode = InsertToolbarItem::Mode;

Controls controlsFor(const GraphState& state)
{
    const auto selection = state.selectedObjects();
    // No selection counts as zero selected objects, which leaves deleting disabled on the pages
    // that go by the count.
    const qint64 count = selection ? static_cast<qint64>(selection->size()) : 0;

    // Nothing can be added to an object that is deleted, nor can an object of an abstract entity be saved.
    const auto insertable = [](bool canInsert, InsertMode mode) {
        // Keeps flag and mode in step: insertable(false, InsertMode::ToMany) gives false and no
        // mode.
        return std::pair(canInsert, canInsert ? std::optional(mode) : std::nullopt);
    };
    // Controls that a page does not name keep their defaults, so the inspector stays enabled and
    // the rest is off.
    const Keel::Overloaded controlsForPage{
        [&](const GraphState::Entity& page) {
            // A page without an entity offers no insertion either; the null check also guards the
            // call after it.
            const auto [insert, insertMode] = insertable(page.entity && !page.entity->isAbstract(), InsertMode::Entity);
            return Controls{.insert = insert,
                            .insertMode = insertMode,
                            .deleteEnabled = count > 0,
                            .deleteMode = DeleteMode::Entity{{count}},
                            .filterEnabled = true};
        },
        [&](const GraphState::FetchRequest&) { return Controls{.deleteEnabled = count > 0, .filterEnabled = true}; },
        [&](const GraphState::ToOne& page) {
            // With a related object, insert is false, the mode is ToOneWithObject and deleting is
            // enabled. Without one, and with an owner that is not deleted, insert is true, the
            // mode is ToOneEmpty and deleting is disabled.
            const bool hasObject = page.relatedObject != nullptr;
            const auto [insert, insertMode] =
                insertable(!hasObject && !page.object->isDeleted(), InsertMode::ToOneEmpty);
            return Controls{.insert = insert,
                            .insertMode = hasObject ? InsertMode::ToOneWithObject : insertMode,
                            .deleteEnabled = hasObject,
                            .deleteMode = DeleteMode::ToOne{hasObject}};
        },
        [&](const GraphState::ToMany& page) {
            // Inserting depends on the owning object and not on the selection, so an empty
            // selection disables deleting alone.
            const auto [insert, insertMode] = insertable(!page.object->isDeleted(), InsertMode::ToMany);
            return Controls{.insert = insert,
                            .insertMode = insertMode,
                            .deleteEnabled = count > 0,
                            .deleteMode = DeleteMode::ToMany{{count}},
                            .filterEnabled = true,
                            .editObjectsEnabled = true};
        },
        // Its objects are the result of a fetch, which nothing on the page can delete from.
        [](const GraphState::FetchedProperty&) { return Controls(); },
        [](const GraphState::Empty&) { return Controls(); }};
    return std::visit(controlsForPage, state.payload());
}

} // namespace

void EditingToolbarState::update(const GraphState& state, size_t numberOfRequests, std::optional<QString> filter)
{
    // An empty navigator has no page to filter, so a filter passed along with it is dropped.
    filterString = state.isEmpty() ? std::nullopt : std::move(filter);

    // Saved across the next assignment, which replaces all the controls and would reset this flag
    // to false.
    const bool configureEnabled = controls.configureEnabled;
    controls = controlsFor(state);
    controls.configureEnabled = configureEnabled;
    controls.historyEnabled = numberOfRequests > 0;
}

} // namespace Rodoriz
