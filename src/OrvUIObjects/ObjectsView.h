#pragma once

#include "ObjectsTableView.h"

namespace OrvUIObjects {

/// Where an ObjectsView gets its rows.
class ObjectsViewDataSource : public virtual Keel::WeaklyReferenced {
public:
    virtual ObjectRef objectAtIndex(const ObjectsView& view, int index) const = 0;
    /// Makes none of the objects.
    virtual ObjectList objectsAtIndexes(const ObjectsView& view, const Keel::IndexSet& indexes) const = 0;
    virtual int numberOfObjects(const ObjectsView& view) const = 0;
    virtual std::optional<int> indexFor(const ObjectsView& view, const ObjectRef& object) const = 0;
};

/// The view of an ObjectsController. It holds the table, and gives it the standard utilities.
class ObjectsView final : public Loom::View, private ObjectsTableViewDataSource {
public:
    explicit ObjectsView(std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider);
    ~ObjectsView() override;

    /// Only kept: the table has a provider of its own.
    std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider;
    Keel::Weak<ObjectsViewDataSource> dataSource;
    std::function<void(const ObjectList&)> onSelectionChanged;
    std::function<void(const RelationshipAction&)> onRelationship;
    std::function<void(const Loom::ColumnConfiguration&)> onColumnConfiguration;

    ObjectsTableView& table() const { return *_table; }
    const ObjectsTableView::Options& options() const { return _table->options(); }
    void setOptions(const ObjectsTableView::Options& options) { _table->setOptions(options); }
    const std::optional<ObjectsTableView::Configuration>& configuration() const { return _table->configuration(); }
    std::optional<ObjectsViewRequest> request() const { return _table->request(); }
    void contextDidSave(const CoreDataChanges& changes) { _table->contextDidSave(changes); }

private:
    ObjectRef objectAtIndex(const ObjectsTableView&, int index) const override;
    ObjectList objectsAtIndexes(const ObjectsTableView&, const Keel::IndexSet& indexes) const override;
    std::optional<int> indexFor(const ObjectsTableView&, const ObjectRef& object) const override;
    int numberOfObjects(const ObjectsTableView&) const override;

    ObjectsTableView* _table; // Owned by this view.
};

} // namespace OrvUIObjects
