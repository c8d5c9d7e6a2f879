#pragma once

#include "ObjectsView.h"

#include <Loom/ViewController.h>

namespace OrvUIObjects {

using Persistence::NSSortDescriptor;

/// One objects table, kept in step with sorting, filtering, inserting, deleting and the changes of its context, which
/// the owner hands on. What is set before the view loads takes effect when it does; nothing is fetched until then.
/// A new configuration fetches anew, without the earlier sort order and filter. Nothing empties the table.
class ObjectsController final : public Loom::ConfiguredViewController<ObjectsTableView::Configuration>,
                                private ObjectsDataSource {
    Q_OBJECT

public:
    ObjectsController();
    ~ObjectsController() override;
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

Q_SIGNALS:
    /// A click on the count in a relationship's cell.
    void relationshipChosen(const OrvUIObjects::RelationshipAction& action);
    /// A click on the count in a fetched property's cell.
    void fetchedPropertyChosen(const OrvUIObjects::ObjectRef& object,
                               const OrvUIObjects::NSFetchedPropertyDescription* property);
    /// With the selected objects in the order of their rows, and with none after a complete reload.
    void selectionChanged(const OrvUIObjects::ObjectList& objects);
    /// After the user has resized, moved, hidden or shown a column.
    void columnConfigurationChanged(const Loom::ColumnConfiguration& configuration);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void applyConfiguration() override;

private:
    ObjectRef objectAtIndex(int index) const override;
    ObjectList objectsAtIndexes(const Keel::IndexSet& indexes) const override;
    int numberOfObjects() const override;

    ObjectsTableView& table() const;
    bool showsRows() const;
    void applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors);
    void apply(const std::optional<UiInstructionResult>& result);
    void revealInsertedObject();
    void showFetchState();

    std::weak_ptr<OrvUIControls::UtilsProviding> _utilsProvider;
    ObjectsTableView::Options _options;
    std::unique_ptr<Coordinator> _coordinator;
    /// Until the change report that brings its row.
    ObjectRef _insertedObject;
    ObjectsView* _objectsView = nullptr; // The view.
};

} // namespace OrvUIObjects
