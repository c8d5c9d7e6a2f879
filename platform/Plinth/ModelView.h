#pragma once

#include "ModelNode.h"

#include <Loom/CellRegistration.h>
#include <Loom/OutlineView.h>

namespace Plinth {

/// The sidebar's tree of a model's entities and fetch-request templates.
class ModelView final : public Loom::OutlineView, public Loom::OutlineViewDataSource {
public:
    struct Configuration {
        Persistence::ContextRef context;
        Persistence::ModelRef model;
        bool selectFirstModelEntry = false;
    };

    ModelView();

    /// The user's choice, and the first entry when the configuration asks for it. A click on the chosen entry chooses
    /// it again, so that it leads back to the entry's own page.
    std::function<void(const std::optional<Selection>&)> onSelection;

    /// Forgets the selection without reporting that.
    void setConfiguration(std::optional<Configuration> configuration);

    int numberOfChildren(const Loom::IndexPath& item) const override;
    Loom::ReusableTableCellView* cell(const Loom::IndexPath& item, const Loom::TableColumn& tableColumn) override;
    bool isGroupItem(const Loom::IndexPath& item) const override { return item.size() == 1; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const ModelNode& node(const Loom::IndexPath& item) const;
    void reportSelection() const;

    std::optional<Configuration> _configuration;
    ModelNode _tree;
    Loom::AnyCellRegistration<ModelNode> _headingRegistration;
    Loom::AnyCellRegistration<ModelNode> _entryRegistration;
};

} // namespace Plinth
