/*
 * Turns a nested expression of boxes into Qt layouts. A LayoutItem holds a function that adds
 * something to a layout, so nothing is built until attachTo() or makeView() calls makeLayout(),
 * which runs the items in order and recurses into inner boxes. ovLayout() works apart from this
 * and piles views up in a single grid cell.
 */
#include "Layout.h"

#include <Keel/Fatal.h>

#include <QGridLayout>
#include <QWidget>

namespace Loom {
namespace {

Qt::Alignment alignmentAlong(bool isPinnedAtStart, bool isPinnedAtEnd, Qt::Alignment start, Qt::Alignment end,
                             Qt::Alignment center)
{
    // No flag along an axis makes the view fill it, which is what holding both edges means.
    if (isPinnedAtStart && isPinnedAtEnd)
        return {};
    return isPinnedAtStart ? start : isPinnedAtEnd ? end : center;
}

} // namespace

LayoutItem::LayoutItem(QWidget* widget)
    : _add([widget](QBoxLayout& layout) { layout.addWidget(widget); })
{}

// Captures a copy of the box, since an inner Row or Column is usually a temporary that is gone
// before the layout is built.
LayoutItem::LayoutItem(const Box& box)
    : _add([box](QBoxLayout& layout) { layout.addLayout(box.makeLayout()); })
{}

LayoutItem::LayoutItem(std::function<void(QBoxLayout&)> add)
    : _add(std::move(add))
{}

LayoutItem space(int size)
{
    return LayoutItem([size](QBoxLayout& layout) { layout.addSpacing(size); });
}

LayoutItem stretch()
{
    return LayoutItem([](QBoxLayout& layout) { layout.addStretch(1); });
}

LayoutItem stretched(LayoutItem item, int factor)
{
    // The item adds itself first, so the last entry is the one to change. This relies on an item
    // adding exactly one entry, as does aligned().
    return LayoutItem([item = std::move(item), factor](QBoxLayout& layout) {
        item.addTo(layout);
        layout.setStretch(layout.count() - 1, factor);
    });
}

LayoutItem aligned(LayoutItem item, Qt::Alignment alignment)
{
    return LayoutItem([item = std::move(item), alignment](QBoxLayout& layout) {
        item.addTo(layout);
        layout.itemAt(layout.count() - 1)->setAlignment(alignment);
    });
}

Box::Box(QBoxLayout::Direction direction, std::initializer_list<LayoutItem> items)
    : _direction(direction)
    , _items(items)
{}

Box& Box::spacing(int spacing)
{
    _spacing = spacing;
    return *this;
}

Box& Box::margins(const QMargins& margins)
{
    _margins = margins;
    return *this;
}

QBoxLayout* Box::attachTo(QWidget* view) const
{
    // Widgets have no parent from the box itself; setLayout() hands them to the view, which must
    // not have a layout yet.
    QBoxLayout* layout = makeLayout();
    view->setLayout(layout);
    return layout;
}

QWidget* Box::makeView() const
{
    auto* view = new QWidget;
    attachTo(view);
    return view;
}

QBoxLayout* Box::makeLayout() const
{
    auto* layout = new QBoxLayout(_direction);
    layout->setContentsMargins(_margins);
    layout->setSpacing(_spacing);
    for (const LayoutItem& item : _items)
        item.addTo(*layout);
    return layout;
}

void ovLayout(QWidget* view, QWidget* parent, const QMargins& insets, Qt::Edges edges)
{
    if (!parent->layout())
        (new QGridLayout(parent))->setContentsMargins({});
    // Null for a layout that is not a grid, which fails the precondition.
    auto* pile = qobject_cast<QGridLayout*>(parent->layout());
    Keel::precondition(pile, "the parent of a pinned view has a layout of its own");

    // Each view gets a frame of its own, so insets differ per view though all frames share cell 0,
    // 0. With the left, right and top edges, a view fills the width and sits at the top, below the
    // top inset.
    auto* frame = new QGridLayout;
    frame->setContentsMargins(insets);
    pile->addLayout(frame, 0, 0);
    frame->addWidget(
        view, 0, 0,
        alignmentAlong(edges & Qt::LeftEdge, edges & Qt::RightEdge, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter)
            | alignmentAlong(edges & Qt::TopEdge, edges & Qt::BottomEdge, Qt::AlignTop, Qt::AlignBottom,
                             Qt::AlignVCenter));
    // Stacking order is among siblings, so this has to follow addWidget(), which makes the parent
    // its parent.
    view->raise();
}

} // namespace Loom
