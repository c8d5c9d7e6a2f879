/*
 * Wraps a box layout that is also the only record of the views: they are added to it and read back
 * from it in layout order, with no second list to keep in step.
 */
#include "StackView.h"

namespace Loom {

StackView::StackView(const std::vector<QWidget*>& views, Qt::Orientation orientation, Qt::Alignment alignment)
    : _layout(orientation == Qt::Horizontal ? Row{}.attachTo(this) : Column{}.attachTo(this))
    , _alignment(alignment)
{
    for (QWidget* view : views)
        addArrangedSubview(view);
}

void StackView::addArrangedSubview(QWidget* view, int stretch)
{
    _layout->addWidget(view, stretch, _alignment);
}

std::vector<QWidget*> StackView::arrangedSubviews() const
{
    std::vector<QWidget*> views;
    for (int index = 0; index < _layout->count(); ++index) {
        // An item without a widget, such as a spacer, is skipped.
        if (QWidget* view = _layout->itemAt(index)->widget())
            views.push_back(view);
    }
    return views;
}

} // namespace Loom
