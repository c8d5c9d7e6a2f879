/*
 * Turns the conflicts into sorted items and answers an outline's questions about them. A node is
 * either the root, a pointer into the items or an object's ID, and child() leads from one level to
 * the next. Replacing or resizing the items leaves earlier pointer nodes dangling.
 */
#include "UniquenessViolationsInspectorModel.h"

#include <Keel/Fatal.h>
#include <Keel/Overloaded.h>

#include <algorithm>

namespace OrvUIInspector {

using Model = UniquenessViolationsInspectorModel;

std::vector<Model::Item> Model::itemsFor(const OrvKit::ConstraintConflicts& conflicts)
{
    std::vector<Item> items;
    for (const auto& [id, conflictsOfObject] : conflicts) {
        Item& item = items.emplace_back(Item{id});
        for (const auto& conflict : conflictsOfObject)
            item.violations.wrapped.push_back({conflict.constraint, conflict.conflictingObjects});
    }
    std::ranges::sort(items, {}, &Item::id);
    return items;
}

// For one object that violates two constraints, with 1 and 3 conflicting objects, the root has 1
// child, the object 2, the constraints 1 and 3, and the IDs 0.
int Model::numberOfChildren(const Node& node) const
{
    return std::visit(
        Keel::Overloaded{
            [&](std::monostate) { return static_cast<int>(items.size()); },
            [](const Item* item) { return static_cast<int>(item->violations.wrapped.size()); },
            [](const Item::UniquenessViolation* violation) { return violation->conflictingObjects.size(); },
            [](const NSManagedObjectID&) { return 0; },
        },
        node);
}

// The index is not checked here and must be below numberOfChildren() of the same node.
Model::Node Model::child(int index, const Node& node) const
{
    return std::visit(Keel::Overloaded{
                          [&](std::monostate) -> Node { return &items[index]; },
                          [&](const Item* item) -> Node { return &item->violations.wrapped[index]; },
                          [&](const Item::UniquenessViolation* violation) -> Node {
                              // The ID itself is put into the node, so this level does not point
                              // into the items.
                              return violation->conflictingObjects.objectID(index);
                          },
                          [](const NSManagedObjectID&) -> Node { Keel::fatal("a conflicting object has no children"); },
                      },
                      node);
}

} // namespace OrvUIInspector
