#pragma once

#include "DeleteToolbarItem.h"
#include "InsertToolbarItem.h"

#include <OrvUIGraph/GraphState.h>

namespace Rodoriz {

/// What the editing toolbar offers. A value made without arguments is the state of a project that has just opened.
struct EditingToolbarState {
    struct Controls {
        bool insert = false;
        std::optional<InsertToolbarItem::Mode> insertMode;
        bool deleteEnabled = false;
        std::optional<DeleteToolbarItem::Mode> deleteMode;
        bool configureEnabled = false;
        bool filterEnabled = false;
        bool inspectorEnabled = true;
        bool historyEnabled = false;
        bool editObjectsEnabled = false;

        bool operator==(const Controls&) const = default;
    };

    Controls controls;
    std::optional<QString> filterString;

    /// Follows the navigator's top page.
    void update(const OrvUIGraph::GraphState& state, size_t numberOfRequests, std::optional<QString> filter);

    bool operator==(const EditingToolbarState&) const = default;
};

} // namespace Rodoriz
