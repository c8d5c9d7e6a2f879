/*
 * Shows the violations as a three-level outline and is its own data source. The base view asks by
 * index path, and node() translates each path into a node of the model, which decides the child
 * count and the kind of cell. setItems() swaps the whole model and carries the expanded rows over
 * by object ID and constraint.
 */
#include "ViolationsOutlineView.h"

#include "ViolationCells.h"

#include <OrvKit/NSManagedObjectID+HumanReadable.h>

#include <set>

namespace OrvUIInspector {

namespace {

using Item = UniquenessViolationsInspectorModelItem;

// Adds up the conflicting objects of all constraints: with 1 and 3 the cell says 2 violations and
// 4 objects. An object that conflicts under both constraints is counted twice.
void showItem(const Item& item, UVSummaryContentView& cell, const Loom::TableColumn&)
{
    qint64 conflictingObjects = 0;
    for (const auto& violation : item.violations.wrapped)
        conflictingObjects += violation.conflictingObjects.size();
    cell.setConfiguration({OrvKit::humanReadableRepresentation(item.id, OrvKit::EntityName::Shown),
                           std::ssize(item.violations.wrapped), conflictingObjects});
}

void showViolation(const Item::UniquenessViolation& violation, UVViolationContentView& cell, const Loom::TableColumn&)
{
    cell.setConfiguration({violation.constraint, violation.conflictingObjects.size()});
}

void showObject(const NSManagedObjectID& id, UVConflictingObjectContentView& cell, const Loom::TableColumn&)
{
    cell.text = OrvKit::humanReadableRepresentation(id, OrvKit::EntityName::Shown);
}

// Both template arguments are deduced from the function passed in, so its signature alone ties a
// kind of row to its cell class. The insets are the same for all three levels.
template <typename Content, typename Shown>
Loom::AnyCellRegistration<Shown> registrationFor(void (*show)(const Shown&, Content&, const Loom::TableColumn&))
{
    return Loom::CellRegistration<Content, Shown>(show, [](Content&, Loom::ReusableTableCellView& view) {
        view.insets = {3, 3, 3, 3};
    });
}

} // namespace

ViolationsOutlineView::ViolationsOutlineView()
    : _itemRegistration(registrationFor(showItem))
    , _violationRegistration(registrationFor(showViolation))
    , _objectRegistration(registrationFor(showObject))
{
    column.identifier = Loom::identifierPrefix + ".orv6.UniquenessViolationsInspectorVC.column";
    column.title = "Uniqueness Violations";
    setAccessibleName(column.title);
    setDataSource(this);
}

void ViolationsOutlineView::setItems(std::vector<Item> items)
{
    // Rows come and go as objects are mended, so what is expanded follows the objects, not the positions.
    std::set<std::pair<NSManagedObjectID, QStringList>> expanded;
    // Has to run before the items are replaced, since the paths are made from the old ones. An
    // object's own row is recorded with an empty constraint, a constraint's row with its names.
    forEachExpandable([&](const Loom::IndexPath& path, const NSManagedObjectID& id, const QStringList& constraint) {
        if (isExpanded(modelIndex(path))) {
            expanded.emplace(id, constraint);
            collapse(modelIndex(path));
        }
    });
    _violations.items = std::move(items);
    reloadData();
    // Walks the new items, so an object that moved from row 3 to row 1 is expanded at row 1.
    // Entries whose object or constraint is gone are not visited, and new rows stay collapsed.
    forEachExpandable([&](const Loom::IndexPath& path, const NSManagedObjectID& id, const QStringList& constraint) {
        if (expanded.contains({id, constraint}))
            expandItem(path);
    });
}

void ViolationsOutlineView::forEachExpandable(const ExpandableVisitor& visit) const
{
    // Children first, so that collapsing a parent leaves the paths below it to be read.
    for (int row = 0; row < std::ssize(_violations.items); ++row) {
        const Item& item = _violations.items[row];
        for (int child = 0; child < std::ssize(item.violations.wrapped); ++child)
            visit({row, child}, item.id, item.violations.wrapped[child].constraint);
        // The shorter path and the empty constraint mark the object's own row.
        visit({row}, item.id, {});
    }
}

int ViolationsOutlineView::numberOfChildren(const Loom::IndexPath& item) const
{
    return _violations.numberOfChildren(node(item));
}

Loom::ReusableTableCellView* ViolationsOutlineView::cell(const Loom::IndexPath& item,
                                                         const Loom::TableColumn& tableColumn)
{
    // Kept in a local because the last case passes on a reference to the ID inside it; the other
    // two refer to the model's items.
    const auto shown = node(item);
    if (const auto* object = std::get_if<const Item*>(&shown))
        return Loom::dequeueConfiguredReusableCell(_itemRegistration, **object, tableColumn);
    if (const auto* violation = std::get_if<const Item::UniquenessViolation*>(&shown))
        return Loom::dequeueConfiguredReusableCell(_violationRegistration, **violation, tableColumn);
    return Loom::dequeueConfiguredReusableCell(_objectRegistration, std::get<NSManagedObjectID>(shown), tableColumn);
}

// Starts at the root, which is what a default node holds, and takes one step per index. An empty
// path gives the root, {2} the third object, {2, 0} its first constraint and {2, 0, 1} the second
// object conflicting there. A fourth index would end in the model's fatal error.
ViolationsOutlineView::Model::Node ViolationsOutlineView::node(const Loom::IndexPath& item) const
{
    Model::Node node;
    for (const int index : item)
        node = _violations.child(index, node);
    return node;
}

} // namespace OrvUIInspector
