#include "ModelConfigurationVC.h"

#include <Keel/Callback.h>

namespace OrvSetup {

void ModelConfigurationVC::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (isViewLoaded())
        configure();
}

void ModelConfigurationVC::loadView()
{
    _listView = setView(new ModelConfigurationView);
}

void ModelConfigurationVC::viewDidLoad()
{
    _listView->table()->setDataSource(this);
    _listView->onFileUrl = Keel::forwardingTo(onFileUrl);
    configure();
}

int ModelConfigurationVC::numberOfRows() const
{
    return _configuration ? static_cast<int>(_configuration->items.size()) : 0;
}

Loom::ReusableTableCellView* ModelConfigurationVC::cell(int row, const Loom::TableColumn&)
{
    return _configuration ? _listView->table()->makeCell(_configuration->items[row]) : nullptr;
}

void ModelConfigurationVC::configure()
{
    auto* table = _listView->table();
    // What is selected on the way, while the rows are replaced, is nobody's choice.
    table->onSelectionChanged = nullptr;
    table->reloadData();
    _listView->setPlaceholderShown(_configuration && _configuration->items.empty());
    if (!_configuration || _configuration->items.empty())
        return;

    // Until the user picks a row, no row stands for a choice that is not among them.
    const auto row = _configuration->indexOfSelectedItem;
    table->setAllowsEmptySelection(!row);
    table->selectRows(row ? Keel::IndexSet{std::clamp(*row, 0, numberOfRows() - 1)} : Keel::IndexSet());
    if (row)
        table->scrollRowToVisible(*row);
    table->onSelectionChanged = [this] { reportSelection(); };
    reportSelection();
}

void ModelConfigurationVC::reportSelection()
{
    const auto row = _listView->table()->safeSelectedRow();
    if (!row || !_configuration)
        return;
    // Once chosen, a model can only be replaced by another.
    _listView->table()->setAllowsEmptySelection(false);
    Keel::notify(onSelection, std::optional(_configuration->items[*row]));
}

} // namespace OrvSetup
