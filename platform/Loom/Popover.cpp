/*
 * Hosts a controller's view in a popup frame that is made for each showing and discarded after it.
 * However the frame gets hidden, by close() or by Qt, the Hide event reaches eventFilter(), the
 * one place that ends a showing and reports it. The controller is not owned, so its view is taken
 * out of the frame before the frame is deleted.
 */
#include "Popover.h"

#include "Button.h"
#include "ContainerView.h"
#include "look/Drawing.h"

#include <QLayout>
#include <QScreen>

namespace Loom {
namespace {

constexpr int gap = 4;

/// Along one axis: before or after the anchor as preferred, unless only the other side has room.
int beside(int anchorStart, int anchorEnd, int length, int screenStart, int screenEnd, bool prefersBefore)
{
    const int before = anchorStart - gap - length;
    // QRect's bottom and right are the last pixels inside, hence the 1. For an anchor from 100 to
    // 119 and a length of 50, before is 46 and after is 124, each leaving four free pixels.
    const int after = anchorEnd + gap + 1;
    const bool fitsBefore = before >= screenStart;
    const bool fitsAfter = after + length <= screenEnd;
    // The preference decides when both sides fit or neither does; otherwise the side that fits
    // wins.
    return (fitsBefore == fitsAfter ? prefersBefore : fitsBefore) ? before : after;
}

QPoint position(const QSize& size, const QRect& anchor, Qt::Edge edge, const QRect& screen)
{
    QPoint point = anchor.center() - QRect({}, size).center();
    if (edge == Qt::TopEdge || edge == Qt::BottomEdge)
        point.setY(
            beside(anchor.top(), anchor.bottom(), size.height(), screen.top(), screen.bottom(), edge == Qt::TopEdge));
    else
        point.setX(
            beside(anchor.left(), anchor.right(), size.width(), screen.left(), screen.right(), edge == Qt::LeftEdge));
    // The outer maximum wins when the popover is larger than the screen, so its top left corner
    // stays visible.
    return {std::max(screen.left(), std::min(point.x(), screen.right() - size.width())),
            std::max(screen.top(), std::min(point.y(), screen.bottom() - size.height()))};
}

} // namespace

class Popover::Frame final : public ContainerView {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawPopupPanel(painter, rect());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!pressButtonForKey(*this, *event))
            ContainerView::keyPressEvent(event);
    }

    // The mask has a fixed shape and must be made again for each size.
    void resizeEvent(QResizeEvent*) override { setMask(popupMask(rect())); }
};

Popover::Popover(ViewController* controller)
    : _controller(controller)
{}

Popover::~Popover()
{
    // Without the report.
    if (Frame* frame = _frame) {
        // With the filter still in place, hide() would come back through eventFilter() and emit
        // closed().
        frame->removeEventFilter(this);
        frame->hide();
        dismiss(frame);
    }
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == _frame) {
        // The pointer is cleared before the signal, so a slot finds isShown() false and may call
        // show() again.
        dismiss(std::exchange(_frame, nullptr));
        Q_EMIT closed();
    }
    return false;
}

void Popover::dismiss(Frame* frame)
{
    frame->removeChild();
    // This can run inside the frame's own Hide event, so the frame must not be deleted at once.
    frame->deleteLater();
}

void Popover::show(const QRect& rect, QWidget* view, Qt::Edge preferredEdge)
{
    // An earlier showing ends here, with its own closed(), before the new frame takes its place.
    close();
    auto* frame = new Frame;
    _frame = frame;
    frame->setParent(view->window(), Qt::Popup);
    frame->setAttribute(Qt::WA_NoMouseReplay);
    frame->layout()->setContentsMargins(1, 1, 1, 1);
    frame->showChild(controller());
    frame->installEventFilter(this);

    QSize size = frame->sizeHint();
    // Wrapping content can need another height at the final width than its size hint gives.
    if (frame->hasHeightForWidth())
        size.setHeight(frame->heightForWidth(size.width()));
    const QRect anchor(view->mapToGlobal(rect.topLeft()), rect.size());
    frame->setGeometry({position(size, anchor, preferredEdge, view->screen()->availableGeometry()), size});
    frame->show();
    frame->setFocus();
}

void Popover::close()
{
    if (_frame)
        _frame->hide();
}

bool Popover::isShown() const
{
    return !_frame.isNull();
}

DetailsPopover::DetailsPopover(std::unique_ptr<ViewController> controller)
    : Popover(controller.get())
    , _ownedController(std::move(controller))
{}

} // namespace Loom
