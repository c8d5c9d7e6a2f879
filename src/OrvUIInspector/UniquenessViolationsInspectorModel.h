#pragma once

#include "Forward.h"

#include <OrvKit/NSManagedObjectContext+Uniqueness.h>

#include <variant>

namespace OrvUIInspector {

/// An object that violates uniqueness constraints.
struct UniquenessViolationsInspectorModelItem {
    struct UniquenessViolation {
        QStringList constraint;
        ObjectList conflictingObjects;
    };

    struct UniquenessViolations {
        std::vector<UniquenessViolation> wrapped;
    };

    NSManagedObjectID id;
    UniquenessViolations violations;
};

/// The violations as a tree: each violating object, below it each constraint, below that each conflicting object.
class UniquenessViolationsInspectorModel {
public:
    using Item = UniquenessViolationsInspectorModelItem;
    /// The root, or a row of one of the three levels. The pointers lead into `items`.
    using Node = std::variant<std::monostate, const Item*, const Item::UniquenessViolation*, NSManagedObjectID>;

    /// In the order of the objects' IDs, so that rows stay in place from one refresh to the next.
    static std::vector<Item> itemsFor(const OrvKit::ConstraintConflicts& conflicts);

    std::vector<Item> items;

    int numberOfChildren(const Node& node) const;
    Node child(int index, const Node& node) const;
    bool isItemExpandable(const Node& node) const { return numberOfChildren(node) > 0; }
};

} // namespace OrvUIInspector
