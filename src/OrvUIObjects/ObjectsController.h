#pragma once

#include "ObjectsView.h"

#include <Keel/Callback.h>
#include <Loom/ViewController.h>

namespace OrvUIObjects {

using Persistence::NSSortDescriptor;

/// One objects table, kept in step with sorting, filtering, inserting, deleting and the changes of its context, which
/// the owner hands on. What is set before the view loads takes effect when it does; nothing is fetched until then.
class ObjectsController final : public Loom::ViewController, private ObjectsDataSource {
public:
    ObjectsController();
    ~ObjectsController() override;

    /// A click on the count in a relationship's cell.
    Keel::Callback<void(const RelationshipAction&)> onRelationship;
    /// With the selected objects in the order of their rows, and with none after a complete reload.
    Keel::Callback<void(const ObjectList&)> onSelectionChanged;
    /// After the user has resized, moved, hidden or shown a column.
    Keel::Callback<void(const Loom::ColumnConfiguration&)> onColumnConfiguration;

    const std::optional<ObjectsTableView::Configuration>& configuration() const { return _configuration; }
    /// Fetches anew, without the earlier sort order and filter. Nothing empties the table.
    void setConfiguration(std::optional<ObjectsTableView::Configuration> configuration);
    const ObjectsTableView::Options& options() const { return _options; }
    void setOptions(const ObjectsTableView::Options& options);
    /// Held weakly, and only handed to the view.
    std::shared_ptr<OrvUIControls::UtilsProviding> utilsProvider() const { return _utilsProvider.lock(); }
    void setUtilsProvider(const std::shared_ptr<OrvUIControls::UtilsProviding>& provider);

    /// These two need the view to be loaded.
    ObjectList selectedObjects() const;
    std::optional<ObjectsViewRequest> request() const;

    /// Nothing, or an empty text, shows all objects. The view must be loaded and configured.
    void applyFilter(const std::optional<QString>& text);
    /// The rows come and go with the next change report, which also selects the new row and scrolls to it.
    void insertObject();
    void deleteObjects();
    void refresh();

    void contextDidChange(const CoreDataChanges& changes);
    void contextDidSave(const CoreDataChanges& changes);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    ObjectRef objectAtIndex(int index) const override;
    ObjectList objectsAtIndexes(const Keel::IndexSet& indexes) const override;
    int numberOfObjects() const override;

    ObjectsTableView& table() const;
    bool showsRows() const;
    void configure();
    void applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors);
    void apply(const std::optional<UiInstructionResult>& result);
    void revealInsertedObject();
    void showFetchState();

    std::weak_ptr<OrvUIControls::UtilsProviding> _utilsProvider;
    ObjectsTableView::Options _options;
    std::optional<ObjectsTableView::Configuration> _configuration;
    std::unique_ptr<Coordinator> _coordinator;
    /// Until the change report that brings its row.
    ObjectRef _insertedObject;
    ObjectsView* _objectsView = nullptr; // The view.
};

} // namespace OrvUIObjects
