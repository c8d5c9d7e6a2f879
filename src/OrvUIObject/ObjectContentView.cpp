/*
 * Stacks the rows, passes on their signals and moves Tab through them. setItemViews() swaps the
 * rows themselves, while update() keeps them and hands each a new item. Both go through
 * configure() and then link the tab order afresh.
 */
#include "ObjectContentView.h"

#include <Loom/TextField.h>

#include <QScrollArea>
#include <QVBoxLayout>

namespace OrvUIObject {

// Uses the nearest enclosing scroll area and does nothing if there is none.
static void scrollIntoView(QWidget* view)
{
    for (QWidget* ancestor = view; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor))
            return area->ensureWidgetVisible(view, 0, 0);
    }
}

ObjectContentView::ObjectContentView()
    : _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins({});
    _layout->setSpacing(0);
}

void ObjectContentView::setItemViews(std::vector<ItemView*> rows)
{
    // Ends a running edit while the old rows are still in place.
    Loom::endEditing(this);
    for (ItemView* row : std::exchange(_itemViews, std::move(rows))) {
        _layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    for (ItemView* row : _itemViews) {
        passOnReports(row);
        // Setting a row's own configuration again fills in the icon, name and marks, which its
        // constructor leaves out.
        configure(row, row->configuration());
        _layout->addWidget(row);
        row->show();
    }
    updateTabOrder();
}

void ObjectContentView::update(const std::vector<Item>& items)
{
    Keel::precondition(items.size() == _itemViews.size(), "Each row needs one item");
    for (size_t index = 0; index < items.size(); ++index) {
        // Works on a copy of the row's configuration, so its fraction digits and date styles
        // survive and only the item changes.
        auto configuration = _itemViews[index]->configuration();
        configuration.item = items[index];
        configure(_itemViews[index], std::move(configuration));
    }
    // New items may have replaced controls, and the new widgets must be linked in.
    updateTabOrder();
}

void ObjectContentView::configure(ItemView* row, ItemView::Configuration configuration)
{
    row->setConfiguration(std::move(configuration));
}

void ObjectContentView::passOnReports(ItemView* row)
{
    connect(row, &ItemView::utilsRequested, this, &ObjectContentView::utilsRequested);
    connect(row, &ItemView::errorsRequested, this, &ObjectContentView::errorsRequested);
    connect(row, &ItemView::relationshipChosen, this, &ObjectContentView::relationshipChosen);
    connect(row, &ItemView::fetchedPropertyChosen, this, &ObjectContentView::fetchedPropertyChosen);
    connect(row, &ItemView::tabbed, this, std::bind_front(&ObjectContentView::editNextField, this, row));
}

void ObjectContentView::updateTabOrder()
{
    QWidget* previous = nullptr;
    for (const ItemView* row : _itemViews) {
        for (QWidget* view : row->keyViews()) {
            // Skipped views do not become the previous one, so their neighbours are linked
            // directly.
            if (view->focusPolicy() == Qt::NoFocus)
                continue;
            if (previous)
                setTabOrder(previous, view);
            previous = view;
        }
    }
}

void ObjectContentView::editNextField(const ItemView* row, ItemView::TabDirection direction)
{
    const int step = direction == ItemView::TabDirection::Forward ? 1 : -1;
    const auto start = std::ranges::find(_itemViews, row) - _itemViews.begin();
    // Tries the rows beyond this one until one accepts the edit, and does not wrap around. From
    // index 2 of 5, Forward tries 3 and 4, Backward 1 and 0. If none accepts, nothing happens
    // here.
    for (auto index = start + step; index >= 0 && index < std::ssize(_itemViews); index += step) {
        if (_itemViews[index]->beginEditing()) {
            scrollIntoView(_itemViews[index]);
            return;
        }
    }
}

} // namespace OrvUIObject
