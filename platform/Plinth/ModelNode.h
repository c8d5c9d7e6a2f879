#pragma once

#include "Selection.h"

#include <optional>
#include <vector>

namespace Plinth {

/// A row of the model tree, with the rows below it.
struct ModelNode {
    QString title;
    /// Nothing for the root and the headings.
    std::optional<Selection> selection;
    std::vector<ModelNode> children;

    /// The entities, nested by inheritance, and then the templates; each by name, under a heading if there are any.
    static ModelNode treeOf(const Persistence::NSManagedObjectModel& model);
};

} // namespace Plinth
