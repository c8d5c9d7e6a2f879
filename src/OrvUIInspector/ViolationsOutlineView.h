#pragma once

#include "UniquenessViolationsInspectorModel.h"

#include <Loom/CellRegistration.h>
#include <Loom/OutlineView.h>

namespace OrvUIInspector {

/// Shows the tree of violations.
class ViolationsOutlineView final : public Loom::OutlineView, public Loom::OutlineViewDataSource {
public:
    using Model = UniquenessViolationsInspectorModel;

    ViolationsOutlineView();

    void setItems(std::vector<Model::Item> items);

    int numberOfChildren(const Loom::IndexPath& item) const override;
    Loom::ReusableTableCellView* cell(const Loom::IndexPath& item, const Loom::TableColumn& tableColumn) override;

private:
    using ExpandableVisitor = std::function<void(const Loom::IndexPath& path, const NSManagedObjectID& object,
                                                 const QStringList& constraint)>;

    Model::Node node(const Loom::IndexPath& item) const;
    /// Each row that has children, with the object it belongs to and its constraint, which is empty for the object.
    void forEachExpandable(const ExpandableVisitor& visit) const;

    Model _violations;
    Loom::AnyCellRegistration<Model::Item> _itemRegistration;
    Loom::AnyCellRegistration<Model::Item::UniquenessViolation> _violationRegistration;
    Loom::AnyCellRegistration<NSManagedObjectID> _objectRegistration;
};

} // namespace OrvUIInspector
