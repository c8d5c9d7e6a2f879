#pragma once

#include <QBoxLayout>
#include <QMargins>

#include <functional>
#include <initializer_list>

namespace Loom {

/// The usual distance between two controls, and between a window's edge and its content.
inline constexpr int systemSpacing = 8;
inline constexpr int layoutMargin = 20;

class Box;

/// One entry of a Row or a Column: a widget, another box, or what the functions below make.
class LayoutItem {
public:
    LayoutItem(QWidget* widget);
    LayoutItem(const Box& box);
    explicit LayoutItem(std::function<void(QBoxLayout&)> add);

    void addTo(QBoxLayout& layout) const { _add(layout); }

private:
    std::function<void(QBoxLayout&)> _add;
};

/// Empty room of a fixed size, on top of the spacing.
LayoutItem space(int size);
/// Empty room that takes what is left.
LayoutItem stretch();
/// An item that takes what is left.
LayoutItem stretched(LayoutItem item, int factor = 1);
/// An item that keeps its own size, at that side of its room.
LayoutItem aligned(LayoutItem item, Qt::Alignment alignment);

/// A layout as one nested expression. It starts with no margins and the system spacing.
///
///     Column{stretched(table), Row{stretch(), cancel, ok}.margins(systemSpacing)}.spacing(0).attachTo(view);
class Box {
public:
    Box& spacing(int spacing);
    Box& margins(int all) { return margins({all, all, all, all}); }
    Box& margins(const QMargins& margins);

    /// Becomes the view's layout, and the view the owner of the widgets.
    QBoxLayout* attachTo(QWidget* view) const;
    /// A new plain widget with this layout, for the caller to own.
    QWidget* makeView() const;

protected:
    Box(QBoxLayout::Direction direction, std::initializer_list<LayoutItem> items);

private:
    friend LayoutItem;
    QBoxLayout* makeLayout() const;

    QBoxLayout::Direction _direction;
    std::vector<LayoutItem> _items;
    QMargins _margins;
    int _spacing = systemSpacing;
};

struct Row : Box {
    Row(std::initializer_list<LayoutItem> items)
        : Box(QBoxLayout::LeftToRight, items)
    {}
};

struct Column : Box {
    Column(std::initializer_list<LayoutItem> items)
        : Box(QBoxLayout::TopToBottom, items)
    {}
};

inline constexpr Qt::Edges allEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

/// Gives the view to the parent, pinned to the chosen edges; along an axis without an edge it is centred.
/// Views pinned to one parent lie over each other, the last on top. The parent must have no other layout.
void ovLayout(QWidget* view, QWidget* parent, const QMargins& insets = {}, Qt::Edges edges = allEdges);

} // namespace Loom
