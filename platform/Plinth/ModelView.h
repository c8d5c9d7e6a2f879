#pragma once

#include "ModelNode.h"

#include <Loom/CellRegistration.h>
#include <Loom/OutlineView.h>

namespace Plinth {

/// The sidebar's tree of a model's entities and fetch-request templates.
class ModelView final : public Loom::OutlineView, public Loom::OutlineViewDataSource {
    Q_OBJECT

public:
    struct Configuration {
        Persistence::ContextRef context;
        Persistence::ModelRef model;
        bool selectFirstModelEntry = false;
    };

    ModelView();

    /// Forgets the selection without reporting that.
    void setConfiguration(std::optional<Configuration> configuration);

    int numberOfChildren(const Loom::IndexPath& item) const override;
    Loom::ReusableTableCellView* cell(const Loom::IndexPath& item, const Loom::TableColumn& tableColumn) override;
    bool isGroupItem(const Loom::IndexPath& item) const override { return item.size() == 1; }

Q_SIGNALS:
    /// The user's choice, and the first entry when the configuration asks for it. A click on the chosen entry chooses
    /// it again, so that it leads back to the entry's own page.
    void entryChosen(const std::optional<Plinth::Selection>& selection);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const ModelNode& node(const Loom::IndexPath& item) const;
    void reportSelection();

    std::optional<Configuration> _configuration;
    ModelNode _tree;
    Loom::AnyCellRegistration<ModelNode> _headingRegistration;
    Loom::AnyCellRegistration<ModelNode> _entryRegistration;
};

} // namespace Plinth
