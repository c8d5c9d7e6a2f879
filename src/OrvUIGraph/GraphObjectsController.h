#pragma once

#include "ContextChangesConsuming.h"
#include "HasGraphRequest.h"
#include "ObjectGraphRequest.h"

#include <Loom/ContainerView.h>
#include <OrvUIObjects/ObjectsController.h>

namespace OrvUIGraph {

struct GraphObjectsConfiguration {
    Loom::ItemIdentifier baseId;
    ObjectsRequestRef request;
    /// The stored layout, if there is one.
    std::optional<Loom::ColumnConfiguration> columnConfiguration;
};

/// A page with an editable table of the objects of one request. It fetches nothing until its view loads.
class GraphObjectsController final : public Loom::ConfiguredViewController<GraphObjectsConfiguration>,
                                     public ContextChangesConsuming,
                                     public HasGraphRequest {
    Q_OBJECT

public:
    using Options = OrvUIObjects::ObjectsTableView::Options;

    const Options& options() const { return _objectsController.options(); }
    void setOptions(const Options& options) { _objectsController.setOptions(options); }

    void transition(Configuration configuration) { setConfiguration(std::move(configuration)); }
    GraphRequestRef graphRequest() const override;

    /// Empty until the view has loaded.
    ObjectList selectedObjects() const;

    /// The last filter that was applied. Setting it only stores it.
    const std::optional<QString>& filterString() const { return _filterString; }
    void setFilterString(std::optional<QString> filter) { _filterString = std::move(filter); }
    void applyFilter(const std::optional<QString>& filter);

    /// Does nothing once the object that the page starts from is deleted.
    void insertObject();
    void deleteObjects();
    void refresh();

    void contextDidChange(const CoreDataChanges& changes) override;
    void contextDidSave(const CoreDataChanges& changes) override;

Q_SIGNALS:
    /// Those of the table.
    void columnConfigurationChanged(const Loom::ColumnConfiguration& configuration);
    void selectionChanged(const OrvUIGraph::ObjectList& objects);
    void relationshipChosen(const OrvUIObjects::RelationshipAction& action);
    void fetchedPropertyChosen(const OrvUIGraph::ObjectRef& object,
                               const OrvUIGraph::NSFetchedPropertyDescription* property);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void applyConfiguration() override;

private:
    bool showsTable() const;

    std::optional<QString> _filterString;
    OrvUIObjects::ObjectsController _objectsController;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIGraph
