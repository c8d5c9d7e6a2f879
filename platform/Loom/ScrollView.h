#pragma once

#include "View.h"

#include <QPointer>
#include <QTimer>

class QAbstractScrollArea;
class QGridLayout;

namespace Loom {

/// Holds what a scroll view shows without scrolling it. Used as it is, it lies over the middle.
class FloatingView : public View {
public:
    /// Qt::AlignLeft gives the content the whole width; with the others it keeps its own.
    explicit FloatingView(Qt::Alignment alignment = Qt::AlignHCenter);

    QWidget* content() const { return _content; }
    /// Takes ownership, and destroys the content before.
    void setContent(QWidget* content);

private:
    Qt::Alignment _alignment;
    QWidget* _content = nullptr; // Owned by this view.
};

/// Stays above the scrolling content, with a hairline below.
class FloatingHeaderView : public FloatingView {
public:
    explicit FloatingHeaderView(Qt::Alignment alignment = Qt::AlignLeft);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Stays below the scrolling content.
class FloatingFooterView : public FloatingView {
public:
    using FloatingView::FloatingView;
};

/// Scrolls a document view, with views that stay in place around it. A table or an outline scrolls by itself; any
/// other view gets the whole width and its own height, from the top. It has the control background unless set.
class ScrollView : public View {
    Q_OBJECT

public:
    explicit ScrollView(QWidget* documentView = nullptr);

    QWidget* documentView() const { return _documentView; }
    /// Takes ownership, and destroys the view before.
    void setDocumentView(QWidget* view);

    /// Each takes ownership, and destroys the view before unless it is the same. Null shows none.
    void setFloatingHeaderView(FloatingHeaderView* view);
    void setFloatingFooterView(FloatingFooterView* view);
    /// Clicks and drops go through it.
    void setFloatingCenterView(FloatingView* view);

    /// True while the user scrolls, until a moment after.
    bool isLiveScrolling() const { return _isLiveScrolling; }

Q_SIGNALS:
    void liveScrollingChanged(bool isLiveScrolling);

private:
    void setLiveScrolling(bool isLiveScrolling);

    void replace(QPointer<QWidget>& slot, QWidget* view, int row);

    // Owned by this view.
    QGridLayout* _layout;
    QWidget* _documentView = nullptr;
    QPointer<QWidget> _scrollArea;
    QPointer<QWidget> _header;
    QPointer<QWidget> _footer;
    QPointer<QWidget> _center;

    bool _isLiveScrolling = false;
    QTimer _scrollingPause;
};

} // namespace Loom
