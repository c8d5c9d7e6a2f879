#include "ModelConfigurationVC.h"

#include <Keel/Callback.h>

namespace OrvSetup {

void ModelConfigurationVC::setFileFolder(const std::optional<QUrl>& folder)
{
    _fileFolder = folder;
    if (isViewLoaded())
        _listView->setFileFolder(_fileFolder);
}

void ModelConfigurationVC::loadView()
{
    _listView = setView(new ModelConfigurationView);
    _listView->setFileFolder(_fileFolder);
}

void ModelConfigurationVC::viewDidLoad()
{
    _listView->table()->setDataSource(this);
    _listView->onFileUrl = Keel::forwardingTo(onFileUrl);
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
    // What is selected on the way, while the rows are replaced, is nobody's choice.
    table->onSelectionChanged = nullptr;
    table->reloadData();
    _listView->setPlaceholderShown(configuration() && configuration()->items.empty());
    if (!configuration() || configuration()->items.empty())
        return;

    // Until the user picks a row, no row stands for a choice that is not among them.
    const auto row = configuration()->indexOfSelectedItem;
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
    if (!row || !configuration())
        return;
    // Once chosen, a model can only be replaced by another.
    _listView->table()->setAllowsEmptySelection(false);
    Keel::notify(onSelection, std::optional(configuration()->items[*row]));
}

} // namespace OrvSetup
