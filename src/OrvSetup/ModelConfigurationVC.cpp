/*
 * Feeds the model list from the configuration and turns its selection into itemChosen(). A new
 * configuration goes through applyConfiguration(), which replaces the rows and the selection with
 * reporting off, and then reports the result. Later selections reach reportSelection() through the
 * table's signal.
 */
#include "ModelConfigurationVC.h"

namespace OrvSetup {

void ModelConfigurationVC::setFileFolder(const std::optional<QUrl>& folder)
{
    _fileFolder = folder;
    if (isViewLoaded())
        _listView->setFileFolder(_fileFolder);
}

void ModelConfigurationVC::chooseModel()
{
    // Called for its effect: it loads the view and so sets _listView, which is null before
    // loadView().
    view();
    _listView->chooseModel();
}

void ModelConfigurationVC::loadView()
{
    _listView = setView(new ModelConfigurationView);
    _listView->setFileFolder(_fileFolder);
}

void ModelConfigurationVC::viewDidLoad()
{
    _listView->table()->setDataSource(this);
    connect(_listView, &ModelConfigurationView::fileDropped, this, &ModelConfigurationVC::fileDropped);
    connect(_listView->table(), &Loom::TableView::selectedRowsChanged, this, [this] {
        if (_reportsSelection)
            reportSelection();
    });
}

int ModelConfigurationVC::numberOfRows() const
{
    return configuration() ? static_cast<int>(configuration()->items.size()) : 0;
}

Loom::ReusableTableCellView* ModelConfigurationVC::cell(int row, const Loom::TableColumn&)
{
    return configuration() ? _listView->table()->makeCell(configuration()->items[row]) : nullptr;
}

void ModelConfigurationVC::applyConfiguration()
{
    auto* table = _listView->table();
    _reportsSelection = false;
    table->reloadData();
    _listView->setPlaceholderShown(configuration() && configuration()->items.empty());
    // Reporting stays off after this return, until a configuration with rows arrives.
    if (!configuration() || configuration()->items.empty())
        return;

    // Until the user picks a row, no row stands for a choice that is not among them.
    const auto row = configuration()->indexOfSelectedItem;
    table->setAllowsEmptySelection(!row);
    // The index is clamped to the rows: with 3 items, 5 selects row 2 and -1 selects row 0.
    table->selectRows(row ? Keel::IndexSet{std::clamp(*row, 0, numberOfRows() - 1)} : Keel::IndexSet());
    if (row)
        table->scrollRowToVisible(*row);
    _reportsSelection = true;
    reportSelection();
}

void ModelConfigurationVC::reportSelection()
{
    // With no row selected this returns before empty selections are forbidden, so a configuration
    // without an index stays unselected until the first pick.
    const auto row = _listView->table()->safeSelectedRow();
    if (!row || !configuration())
        return;
    // Once chosen, a model can only be replaced by another.
    _listView->table()->setAllowsEmptySelection(false);
    Q_EMIT itemChosen(std::optional(configuration()->items[*row]));
}

} // namespace OrvSetup
