/*
 * Lays out a header, a scrolling document and a footer in three grid rows, with an optional center
 * view sharing the document's cell. Setters go through replace(), which deletes the old widget and
 * keeps guarded pointers to the new one. User scrolling sets a flag that a single-shot timer
 * clears once the scroll bar has been quiet.
 */
#include "ScrollView.h"

#include "Layout.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace Loom {
namespace {

constexpr int headerRow = 0;
constexpr int documentRow = 1;
constexpr int footerRow = 2;
constexpr std::chrono::milliseconds scrollingPause(150);

QAbstractScrollArea* makeScrollArea(QWidget* documentView)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // The stretch takes up spare height, so a short document keeps its own height at the top.
    area->setWidget(Column{documentView, stretch()}.spacing(0).makeView());
    // Must follow setWidget(), which turns the widget's background filling on and would hide the
    // scroll view's own background.
    area->widget()->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

FloatingView::FloatingView(Qt::Alignment alignment)
    : _alignment(alignment)
{
    Column{}.attachTo(this);
}

void FloatingView::setContent(QWidget* content)
{
    if (content == _content)
        return;
    delete std::exchange(_content, content);
    if (!content)
        return;
    layout()->addWidget(content);
    // No alignment lets the layout stretch the content over the whole width; any other alignment
    // keeps it at its own width.
    layout()->setAlignment(content, _alignment & Qt::AlignLeft ? Qt::Alignment() : _alignment);
}

FloatingHeaderView::FloatingHeaderView(Qt::Alignment alignment)
    : FloatingView(alignment)
{
    // Reserves the bottom pixel row for the hairline that paintEvent() draws at height() - 1.
    layout()->setContentsMargins(0, 0, 0, 1);
}

void FloatingHeaderView::paintEvent(QPaintEvent* event)
{
    FloatingView::paintEvent(event);
    QPainter(this).fillRect(0, height() - 1, width(), 1, Colors::separator().resolved());
}

ScrollView::ScrollView(QWidget* documentView)
    : View({Colors::controlBackground()})
    , _layout(new QGridLayout(this))
{
    _layout->setContentsMargins({});
    _layout->setSpacing(0);
    _layout->setRowStretch(documentRow, 1);
    _scrollingPause.setSingleShot(true);
    connect(&_scrollingPause, &QTimer::timeout, this, [this] { setLiveScrolling(false); });
    setDocumentView(documentView);
}

void ScrollView::setDocumentView(QWidget* view)
{
    if (view == _documentView)
        return;
    _documentView = view;
    // A view that already scrolls goes into the grid directly; another is wrapped. A wrapped view
    // belongs to its scroll area and is destroyed with it in replace().
    auto* area = qobject_cast<QAbstractScrollArea*>(view);
    if (view && !area)
        area = makeScrollArea(view);
    replace(_scrollArea, area, documentRow);
    if (!area)
        return;

    // The center view lies in the same cell, and a newly added area would otherwise cover it.
    area->lower();
    // This signal comes from actions on the scroll bar, not from setValue(), so scrolling from
    // code does not count. Each action restarts the pause, and live scrolling ends 150 ms after
    // the last.
    connect(area->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        _scrollingPause.start(scrollingPause);
        setLiveScrolling(true);
    });
}

void ScrollView::setFloatingHeaderView(FloatingHeaderView* view)
{
    replace(_header, view, headerRow);
}

void ScrollView::setFloatingFooterView(FloatingFooterView* view)
{
    replace(_footer, view, footerRow);
}

void ScrollView::setFloatingCenterView(FloatingView* view)
{
    replace(_center, view, documentRow);
    if (!view)
        return;
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->raise();
    _layout->setAlignment(view, Qt::AlignVCenter);
}

void ScrollView::replace(QPointer<QWidget>& slot, QWidget* view, int row)
{
    // Setting the same view again must not delete it. A view destroyed elsewhere has already left
    // the slot null, and deleting null does nothing.
    if (slot == view)
        return;
    delete slot;
    slot = view;
    if (view)
        _layout->addWidget(view, row, 0);
}

void ScrollView::setLiveScrolling(bool isLiveScrolling)
{
    if (std::exchange(_isLiveScrolling, isLiveScrolling) != isLiveScrolling)
        Q_EMIT liveScrollingChanged(isLiveScrolling);
}

} // namespace Loom
