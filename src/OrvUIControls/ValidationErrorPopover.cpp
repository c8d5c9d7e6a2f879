/*
 * Shows errors in one reused popover. The four overloads funnel into the one that takes a list and
 * a rectangle: a placement becomes an edge plus the reference's own rect(), and a single error
 * becomes a list of one. That last overload fills the controller and opens the popover.
 */
#include "ValidationErrorPopover.h"

#include "ErrorViewController.h"

#include <Loom/Popover.h>

namespace OrvUIControls {

static Qt::Edge edge(ValidationErrorPopover::Placement placement)
{
    return placement == ValidationErrorPopover::Placement::Top ? Qt::TopEdge : Qt::BottomEdge;
}

// The popover takes a raw pointer to the controller, so _controller must stay declared before
// _popover: it is then built first and destroyed last.
ValidationErrorPopover::ValidationErrorPopover()
    : _controller(std::make_unique<ErrorViewController>())
    , _popover(std::make_unique<Loom::Popover>(_controller.get()))
{}

ValidationErrorPopover::~ValidationErrorPopover() = default;

void ValidationErrorPopover::show(const OrvKit::ValidationErrors& errors, Placement placement, QWidget* reference)
{
    show(errors, reference->rect(), reference, edge(placement));
}

void ValidationErrorPopover::show(const OrvKit::ValidationError& error, Placement placement, QWidget* reference)
{
    show(error, reference->rect(), reference, edge(placement));
}

void ValidationErrorPopover::show(const OrvKit::ValidationErrors& errors, const QRect& rect, QWidget* view,
                                  Qt::Edge preferredEdge)
{
    // Closed first, so that the content changes while nothing is open.
    _popover->close();
    _controller->errorView()->configure(errors.allErrors());
    _popover->show(rect, view, preferredEdge);
}

void ValidationErrorPopover::show(const OrvKit::ValidationError& error, const QRect& rect, QWidget* view,
                                  Qt::Edge preferredEdge)
{
    show(OrvKit::ValidationErrors(std::vector{error}), rect, view, preferredEdge);
}

} // namespace OrvUIControls
