#pragma once

#include "Forward.h"

#include <Persistence/context/ObjectList.h>

#include <optional>
#include <vector>

namespace OrvUIInspector {

struct SelectedObjects {
    const NSEntityDescription* entity = nullptr;
    /// May be empty.
    ObjectList objects;
    /// Those to show, in order.
    std::vector<const NSPropertyDescription*> properties;
};

/// What the inspector pane shows. The context keeps the descriptions alive.
struct Configuration {
    /// Null while no project is open.
    ContextRef context;
    /// The one chosen in the sidebar.
    const NSEntityDescription* entity = nullptr;
    /// The selection of the navigator's top page.
    std::optional<SelectedObjects> selectedObjects;
};

} // namespace OrvUIInspector
