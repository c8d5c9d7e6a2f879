/*
 * Puts each controller into a pane of a splitter. An item has the same index in _items as its pane
 * has in the splitter, and indexOf() relies on that to get from a controller to its pane. A pane
 * counts as collapsed when it was hidden by setCollapsed() or dragged to zero width.
 */
#include "SplitViewController.h"

#include "ContainerView.h"
#include "TextField.h"

#include <Keel/Fatal.h>

namespace Loom {
namespace {

using Behavior = SplitViewItem::Behavior;

class Pane final : public ContainerView {
public:
    explicit Pane(const SplitViewItem& item)
        : _startingWidth(item.preferredThickness > 0          ? item.preferredThickness
                         : item.behavior == Behavior::Sidebar ? 220
                                                              : 320)
    {
        if (item.behavior == Behavior::Sidebar)
            setBackgroundConfiguration({Colors::sidebarBackground()});
        setMinimumWidth(item.minimumThickness);
        showChild(item.viewController);
    }

    // The splitter takes a pane's first width from its size hint, and setCollapsed() returns to it
    // for a pane that was dragged shut.
    QSize sizeHint() const override { return {_startingWidth, ContainerView::sizeHint().height()}; }

private:
    int _startingWidth;
};

} // namespace

QSplitter* SplitViewController::splitView()
{
    // _splitView is set only in loadView(), so the view is asked for first.
    view();
    return _splitView;
}

void SplitViewController::addSplitViewItem(const SplitViewItem& item)
{
    Keel::precondition(splitView(), "this controller's view is no split view");
    // Taken before the push, this is the index that both the item and its pane are about to get.
    const int index = _items.size();
    _items.push_back(item);
    _splitView->addWidget(new Pane(item));
    _splitView->setCollapsible(index, item.canCollapse);
    _splitView->setStretchFactor(index, item.behavior == Behavior::Content ? 1 : 0);
}

void SplitViewController::setCollapsed(const ViewController* controller, bool isCollapsed)
{
    const int index = indexOf(controller);
    QWidget* pane = _splitView->widget(index);
    if (isCollapsed)
        endEditing(pane);
    pane->setHidden(isCollapsed);

    // A pane that is still collapsed after being shown was dragged shut, so it needs a width:
    // sizes of 0 and 800 with a hint of 220 become 220 and 800, which the splitter then fits to
    // its own width.
    if (auto sizes = _splitView->sizes(); !isCollapsed && this->isCollapsed(controller)) {
        sizes[index] = pane->sizeHint().width();
        _splitView->setSizes(sizes);
    }
}

bool SplitViewController::isCollapsed(const ViewController* controller) const
{
    const int index = indexOf(controller);
    const QWidget* pane = _splitView->widget(index);
    const bool isDraggedShut = _items[index].canCollapse && _splitView->isVisible() && _splitView->sizes()[index] == 0;
    // A child that has not been shown yet is hidden too, so only an explicit hide counts. Likewise
    // the sizes are looked at only while the splitter is visible.
    return isDraggedShut || (pane->isHidden() && pane->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void SplitViewController::loadView()
{
    _splitView = setView(new QSplitter);
}

int SplitViewController::indexOf(const ViewController* controller) const
{
    const auto found = std::ranges::find(_items, controller, &SplitViewItem::viewController);
    Keel::precondition(found != _items.end(), "the controller has no split view item");
    return found - _items.begin();
}

} // namespace Loom
