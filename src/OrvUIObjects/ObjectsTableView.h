#pragma once

#include "ObjectsDataSource.h"
#include "RelationshipAction.h"
#include "TableOptions.h"

#include <Keel/Weak.h>
#include <Loom/MessageView.h>
#include <Loom/TableView.h>
#include <OrvUIControls/Forward.h>
#include <OrvUIObjectsCore/ObjectsViewRequest.h>

namespace OrvUIObjects {

using Persistence::NSSortDescriptor;

/// The objects of one request in a table: a row for each object, a column for each supported property.
/// It writes edits straight into the objects, and offers a cell's utilities on a right click or the menu key.
class ObjectsTableView final : public Loom::View, private Loom::TableViewDataSource {
    Q_OBJECT

public:
    using Options = TableOptions;

    struct Configuration {
        /// What the identifiers of the columns start with.
        Loom::ItemIdentifier baseId;
        ObjectsViewRequest request;
        /// The stored layout, if there is one.
        std::optional<Loom::ColumnConfiguration> columnConfiguration = std::nullopt;
        bool isEditable = true;
        bool allowsMultipleSelection = true;

        bool sortingEnabled() const { return request.kind() != ObjectsViewRequest::Kind::FetchedProperty; }
    };

    explicit ObjectsTableView(std::shared_ptr<OrvUIControls::UtilsPresenting> utilsPresenter);
    ~ObjectsTableView() override;

    Keel::Weak<ObjectsDataSource> dataSource;

    const Options& options() const;
    void setOptions(const Options& options);

    const std::optional<Configuration>& configuration() const { return _configuration; }
    std::optional<ObjectsViewRequest> request() const;
    /// Builds the columns anew and shows the data source's rows, none of them selected. Nothing empties the table.
    void transition(std::optional<Configuration> configuration);

    /// For a data source that has already changed.
    void apply(const UiInstructionResult& result);
    /// Shows the state colours of the saved objects anew.
    void contextDidSave(const CoreDataChanges& changes);

    /// In the order of their rows.
    ObjectList selectedObjects() const;
    /// Selects the row alone, scrolls it into view and takes the focus, so that typing goes into the row.
    void revealRow(int row);

    /// Marks the sorted column; reports nothing.
    void showSortDescriptors(const std::vector<NSSortDescriptor>& descriptors);
    /// What stands in the middle of the table while it has no rows.
    void setEmptyMessage(const Loom::MessageView::Configuration& message);

Q_SIGNALS:
    void selectionChanged(const OrvUIObjects::ObjectList& objects);
    /// A click on the count in a relationship's cell.
    void relationshipChosen(const OrvUIObjects::RelationshipAction& action);
    /// A click on the count in a fetched property's cell.
    void fetchedPropertyChosen(const OrvUIObjects::ObjectRef& object,
                               const OrvUIObjects::NSFetchedPropertyDescription* property);
    void sortDescriptorsChosen(const std::vector<OrvUIObjects::NSSortDescriptor>& descriptors);
    /// After the user has resized, moved, hidden or shown a column.
    void columnConfigurationChanged(const Loom::ColumnConfiguration& configuration);

private:
    int numberOfRows() const override;
    Loom::ReusableTableCellView* cell(int row, const Loom::TableColumn& column) override;
    void paintRow(QPainter& painter, const Loom::TableRow& row) override;

    std::unique_ptr<CellProvider> makeCellProvider();
    ObjectRef objectOfRow(int row);
    void reloadWithoutSelection();
    void updateEmptyMessage();
    void presentUtils(Loom::TableView::Location location, const QEvent* event);

    std::shared_ptr<OrvUIControls::UtilsPresenting> _utilsPresenter;
    std::unique_ptr<CellProvider> _cellProvider;
    std::optional<Configuration> _configuration;
    /// The objects of the rows that were painted last, so that a row's cells do not each make theirs.
    std::unordered_map<int, ObjectRef> _objectsByRow;
    /// While the rows are replaced, whatever is selected on the way is no news.
    bool _isReloading = false;
    // Owned by this view.
    ObjectsTable* _table;
    Loom::MessageView* _emptyMessage;
};

} // namespace OrvUIObjects
