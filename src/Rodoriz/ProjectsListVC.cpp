/*
 * Shows the projects of a stored configuration in a one-column table and passes the selection,
 * double clicks and both buttons on to a delegate. A change goes into the configuration first and
 * then to the table, which asks back through numberOfRows() and cell(). While the view is not
 * loaded only the configuration changes, and viewDidLoad() catches up by calling updateUI(). The
 * selected project is a copy that readSelection() takes from the table's selected row, so it can
 * lag behind the list until it is read again.
 */
#include "ProjectsListVC.h"

#include <Loom/Layout.h>

namespace Rodoriz {

using Loom::Button;
using Loom::Column;
using Loom::dequeueConfiguredReusableCell;
using Loom::IconButton;
using Loom::identifierPrefix;
using Loom::MessageView;
using Loom::ReusableTableCellView;
using Loom::Row;
using Loom::space;
using Loom::stretch;
using Loom::stretched;
using Loom::systemSpacing;
using Loom::TableColumn;
using Loom::TableView;
using Loom::View;

namespace {

constexpr int barMargin = 5;
constexpr int rowHeight = 28;

} // namespace

ProjectsListVC::ProjectsListVC()
    : _registration([](const auto& project, auto& content, const auto&) { content.setProject(project); })
{}

void ProjectsListVC::updateUI()
{
    if (!isViewLoaded())
        return;

    _reportsSelection = false;
    _table->reloadData();
    if (const auto& selected = _configuration.selectedProject; !_configuration.projects.empty()) {
        // No selection and a selected project that is no longer listed both end at row 0, which
        // exists because the list is not empty here.
        const int row = selected ? _configuration.indexOfProject(selected->id).value_or(0) : 0;
        _table->selectRows({row});
        _table->scrollRowToVisible(row);
    }
    _reportsSelection = true;
    // The handler was muted above, so the stored selection and the delete button are brought up to
    // date here, without telling the delegate.
    readSelection();
    showTableOrMessage();
}

void ProjectsListVC::appendProject(const RodorizProjectMetadata& project)
{
    const int row = _configuration.appendProject(project);
    if (!isViewLoaded())
        return;
    _table->updateRows({}, {row});
    showTableOrMessage();
}

void ProjectsListVC::deleteProject(const QString& id)
{
    const auto row = _configuration.deleteProject(id);
    if (!row || !isViewLoaded())
        return;
    // Reports are not muted here as they are in updateUI(): if removing the row moves the
    // selection, the delegate hears of the new one.
    _table->updateRows({*row}, {});
    showTableOrMessage();
}

void ProjectsListVC::updateTitle(const QString& title, const QString& id)
{
    // Renames the listed project only. The selected copy keeps its old title until readSelection()
    // runs again.
    const auto row = _configuration.updateTitle(title, id);
    if (row && isViewLoaded())
        _table->reloadRow(*row);
}

TableView* ProjectsListVC::table()
{
    view();
    return _table;
}

void ProjectsListVC::loadView()
{
    _table = new TableView(TableView::Style::SourceList);
    _emptyMessageView = new MessageView({.text = "No Projects"});
    _createButton = new IconButton("plus", "New Project");
    _deleteButton = new IconButton("minus", "Delete Project");
    // Makes up for the bar, so that the message is level with that of the detail pane.
    _emptyMessageView->setContentsMargins(0, _createButton->sizeHint().height() + 2 * barMargin - systemSpacing, 0, 0);

    Column{space(systemSpacing), stretched(_table), stretched(_emptyMessageView),
           Row{_createButton, _deleteButton, stretch()}.spacing(0).margins(barMargin)}
        .spacing(0)
        .attachTo(setView(new View));
}

void ProjectsListVC::viewDidLoad()
{
    configureTable();
    connect(_createButton, &Button::actionTriggered, this, [this] {
        if (delegate)
            delegate->projectsListVCDidRequestCreationOfProject(*this);
    });
    connect(_deleteButton, &Button::actionTriggered, this, [this] {
        // The project may have been renamed since it was selected.
        readSelection();
        // The delegate gets a reference to this local copy, so the project stays valid even if the
        // list or the selection changes during the call.
        if (const auto project = _configuration.selectedProject; project && delegate)
            delegate->projectsListVCDidRequestDeletionOf(*this, *project);
    });
    // Comes last, because it needs the configured table and shows whatever was stored before the
    // view existed.
    updateUI();
}

int ProjectsListVC::numberOfRows() const
{
    return static_cast<int>(_configuration.projects.size());
}

ReusableTableCellView* ProjectsListVC::cell(int row, const TableColumn& column)
{
    // A configuration that has been stored but not shown yet may have fewer rows than the table.
    if (row >= numberOfRows())
        return nullptr;
    return dequeueConfiguredReusableCell(_registration, _configuration.projects[row], column);
}

void ProjectsListVC::configureTable()
{
    _table->setObjectName(identifierPrefix + ".orv6.projectslist.table");
    _table->setAccessibleName("Projects");
    _table->setHeaderView(nullptr);
    _table->setRowHeight(rowHeight);
    _table->addColumns({std::make_shared<TableColumn>()});
    _table->setAllowsEmptySelection(false);
    _table->setDataSource(this);
    // _reportsSelection stays false until the first updateUI() has finished, so nothing that the
    // table selects while it is being set up is reported.
    connect(_table, &TableView::selectedRowsChanged, this, [this] {
        if (_reportsSelection)
            reportSelection();
    });
    connect(_table, &TableView::doubleAction, this, [this](int row) {
        if (delegate && row < numberOfRows())
            delegate->projectsListVCOnSecondaryAction(*this, RodorizProjectMetadata(_configuration.projects[row]));
    });
}

void ProjectsListVC::showTableOrMessage()
{
    _table->setHidden(_configuration.projects.empty());
    _emptyMessageView->setHidden(!_configuration.projects.empty());
}

void ProjectsListVC::readSelection()
{
    // The bound matters after setConfiguration() without updateUI(): with three rows shown and one
    // project stored, row 2 gives no selection and disables the delete button.
    const auto row = _table->safeSelectedRow();
    _configuration.selectedProject =
        row && *row < numberOfRows() ? std::optional(_configuration.projects[*row]) : std::nullopt;
    _deleteButton->setEnabled(_configuration.selectedProject.has_value());
}

void ProjectsListVC::reportSelection()
{
    readSelection();
    if (delegate)
        delegate->projectsListVCDidSelect(*this, std::optional(_configuration.selectedProject));
}

} // namespace Rodoriz
