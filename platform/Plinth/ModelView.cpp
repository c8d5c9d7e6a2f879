/*
 * Shows the model tree as an outline and is its own data source. An index path leads from the root
 * through _tree: one index names a heading, longer paths name entries. Choices are reported by the
 * change of selection, or by a mouse press on the entry that is already selected.
 */
#include "ModelView.h"

#include <OrvAssets/Icons.h>

#include <QMouseEvent>

namespace Plinth {

namespace {

using Registration = Loom::CellRegistration<Loom::TextCell, ModelNode>;

void showHeading(const ModelNode& node, Loom::TextCell& cell, const Loom::TableColumn&)
{
    cell.text = node.title;
}

void styleHeading(Loom::TextCell& cell, Loom::ReusableTableCellView& view)
{
    cell.font = Loom::Fonts::boldTextStyle(Loom::TextStyle::Caption1);
    cell.textColor = Loom::Colors::secondaryLabel();
    view.insets = {0, 10, 0, 0};
}

void showEntry(const ModelNode& node, Loom::TextCell& cell, const Loom::TableColumn&)
{
    // Dereferences the selection, which headings lack, so cell() must use this for entries only.
    const bool isTemplate = std::holds_alternative<FetchRequestTemplate>(*node.selection);
    cell.text = node.title;
    cell.icon = isTemplate ? OrvAssets::fetchRequestIcon() : OrvAssets::entityIcon();
}

} // namespace

ModelView::ModelView()
    : OutlineView(Style::SourceList)
    , _headingRegistration(Registration(showHeading, styleHeading))
    , _entryRegistration(Registration(showEntry))
{
    setAccessibleName("Model");
    setDataSource(this);
    connect(this, &OutlineView::selectedItemChanged, this, &ModelView::reportSelection);
}

void ModelView::setConfiguration(std::optional<Configuration> configuration)
{
    // By way of an empty tree, or the place of the old selection would be selected in the new model.
    _tree = {};
    reloadData();

    // Replaced only after the tree is emptied, since the old rows point to entities of the old
    // model.
    _configuration = std::move(configuration);
    if (!_configuration)
        return;
    _tree = ModelNode::treeOf(*_configuration->model);
    reloadData();
    expandAll();
    // The path {0, 0} is the first entry under the first heading. A tree with any heading has one,
    // because treeOf() drops empty sections.
    if (_configuration->selectFirstModelEntry && !_tree.children.empty())
        selectItem(Loom::IndexPath{0, 0});
}

int ModelView::numberOfChildren(const Loom::IndexPath& item) const
{
    return static_cast<int>(node(item).children.size());
}

Loom::ReusableTableCellView* ModelView::cell(const Loom::IndexPath& item, const Loom::TableColumn& tableColumn)
{
    const auto& registration = isGroupItem(item) ? _headingRegistration : _entryRegistration;
    return Loom::dequeueConfiguredReusableCell(registration, node(item), tableColumn);
}

// Each index picks a child one level down, so {0, 2} is the third entry under the first heading,
// and an empty path is the root itself. Indexes must be in range.
const ModelNode& ModelView::node(const Loom::IndexPath& item) const
{
    const ModelNode* node = &_tree;
    for (const int index : item)
        node = &node->children[index];
    return *node;
}

void ModelView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Read before the base class handles the press, which may move the selection.
    const auto chosen = selectedItem();
    // Only on the entry itself: its disclosure triangle only opens and closes it.
    const bool isOnChosenEntry = chosen && visualRect(modelIndex(*chosen)).contains(point);
    OutlineView::mousePressEvent(event);
    // If the press moved the selection, selectedItemChanged has reported it already. Only a left
    // press that leaves it unchanged is reported here.
    if (isOnChosenEntry && event->button() == Qt::LeftButton && selectedItem() == chosen)
        reportSelection();
}

void ModelView::reportSelection()
{
    const auto item = selectedItem();
    // A heading carries no selection, so it reports nothing chosen, just as an empty selection
    // does.
    Q_EMIT entryChosen(item ? node(*item).selection : std::nullopt);
}

} // namespace Plinth
