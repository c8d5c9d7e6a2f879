#pragma once

#include "Layout.h"
#include "View.h"

namespace Loom {

/// A row or column of views that changes while it is shown. For a fixed arrangement use Row and Column.
class StackView : public View {
public:
    /// The alignment is across the stack; without one the views fill it.
    explicit StackView(const std::vector<QWidget*>& views = {}, Qt::Orientation orientation = Qt::Horizontal,
                       Qt::Alignment alignment = {});

    /// Takes ownership.
    void addArrangedSubview(QWidget* view, int stretch = 0);
    std::vector<QWidget*> arrangedSubviews() const;

    void setSpacing(int spacing) { _layout->setSpacing(spacing); }
    void setEdgeInsets(const QMargins& insets) { _layout->setContentsMargins(insets); }

private:
    QBoxLayout* _layout; // Owned by this view.
    Qt::Alignment _alignment;
};

} // namespace Loom
