#pragma once

#include "ContextChangesConsuming.h"
#include "HasGraphRequest.h"
#include "ObjectGraphRequest.h"

#include <Keel/Callback.h>
#include <Loom/ContainerView.h>
#include <OrvUIObjects/ObjectsController.h>

namespace OrvUIGraph {

/// A page with an editable table of the objects of one request. It fetches nothing until its view loads.
class GraphObjectsController final : public Loom::ViewController,
                                     public ContextChangesConsuming,
                                     public HasGraphRequest {
public:
    using Options = OrvUIObjects::ObjectsTableView::Options;

    struct Configuration {
        Loom::ItemIdentifier baseId;
        ObjectsRequestRef request;
        /// The stored layout, if there is one.
        std::optional<Loom::ColumnConfiguration> columnConfiguration;
        std::function<void(const ObjectRef&, const NSFetchedPropertyDescription*)> onFetchedProperty;
    };

    Keel::Callback<void(const Loom::ColumnConfiguration&)> onColumnConfiguration;
    Keel::Callback<void(const ObjectList&)> onSelectionChanged;
    Keel::Callback<void(const OrvUIObjects::RelationshipAction&)> onRelationship;

    const Options& options() const { return _objectsController.options(); }
    void setOptions(const Options& options) { _objectsController.setOptions(options); }

    void transition(Configuration configuration);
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

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    bool showsTable() const;
    void configureTable();

    std::optional<QString> _filterString;
    std::optional<Configuration> _configuration;
    OrvUIObjects::ObjectsController _objectsController;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIGraph
