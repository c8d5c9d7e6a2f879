#include "EditingToolbarState.h"

#include <Keel/Overloaded.h>

namespace Rodoriz {

using OrvUIGraph::GraphState;

namespace {

using Controls = EditingToolbarState::Controls;
using InsertMode = InsertToolbarItem::Mode;

Controls controlsFor(const GraphState& state)
{
    const auto selection = state.selectedObjects();
    const qint64 count = selection ? static_cast<qint64>(selection->size()) : 0;

    const Keel::Overloaded controlsForPage{
        [&](const GraphState::Entity&) {
            return Controls{.insert = true,
                            .insertMode = InsertMode::Entity,
                            .deleteEnabled = count > 0,
                            .deleteMode = DeleteMode::Entity{{count}},
                            .filterEnabled = true};
        },
        [&](const GraphState::FetchRequest&) { return Controls{.deleteEnabled = count > 0, .filterEnabled = true}; },
        [&](const GraphState::ToOne& page) {
            const bool hasObject = page.relatedObject != nullptr;
            return Controls{.insert = !hasObject,
                            .insertMode = hasObject ? InsertMode::ToOneWithObject : InsertMode::ToOneEmpty,
                            .deleteEnabled = hasObject,
                            .deleteMode = DeleteMode::ToOne{hasObject}};
        },
        [&](const GraphState::ToMany&) {
            return Controls{.insert = true,
                            .insertMode = InsertMode::ToMany,
                            .deleteEnabled = count > 0,
                            .deleteMode = DeleteMode::ToMany{{count}},
                            .filterEnabled = true,
                            .editObjectsEnabled = true};
        },
        [&](const GraphState::FetchedProperty&) { return Controls{.deleteEnabled = count > 0}; },
        [](const GraphState::Empty&) { return Controls(); }};
    return std::visit(controlsForPage, state.payload());
}

} // namespace

void EditingToolbarState::update(const GraphState& state, size_t numberOfRequests, std::optional<QString> filter)
{
    filterString = state.isEmpty() ? std::nullopt : std::move(filter);

    const bool configureEnabled = controls.configureEnabled;
    controls = controlsFor(state);
    controls.configureEnabled = configureEnabled;
    controls.historyEnabled = numberOfRequests > 0;
}

} // namespace Rodoriz
