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
    Model::Node node(const Loom::IndexPath& item) const;

    Model _violations;
    Loom::AnyCellRegistration<Model::Item> _itemRegistration;
    Loom::AnyCellRegistration<Model::Item::UniquenessViolation> _violationRegistration;
    Loom::AnyCellRegistration<NSManagedObjectID> _objectRegistration;
};

} // namespace OrvUIInspector
