#pragma once

#include "ObjectsTableView.h"

namespace OrvUIObjects {

/// The view of an ObjectsController. It holds the table, and gives it the standard utilities.
class ObjectsView final : public Loom::View {
    Q_OBJECT

public:
    explicit ObjectsView(std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider);

    /// Only kept: the table has a provider of its own.
    std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider;

    /// Its reports are the view's.
    ObjectsTableView& table() const { return *_table; }
    const ObjectsTableView::Options& options() const { return _table->options(); }
    void setOptions(const ObjectsTableView::Options& options) { _table->setOptions(options); }
    const std::optional<ObjectsTableView::Configuration>& configuration() const { return _table->configuration(); }
    std::optional<ObjectsViewRequest> request() const { return _table->request(); }
    void contextDidSave(const CoreDataChanges& changes) { _table->contextDidSave(changes); }

private:
    ObjectsTableView* _table; // Owned by this view.
};

} // namespace OrvUIObjects
