#pragma once

#include <OrvKit/ValidationErrors.h>

#include <QRect>

#include <memory>

class QWidget;

namespace Loom {
class Popover;
}

namespace OrvUIControls {

class ErrorViewController;

/// Shows validation errors next to a view, until the user clicks elsewhere.
class ValidationErrorPopover {
public:
    enum class Placement { Bottom, Top };

    ValidationErrorPopover();
    ~ValidationErrorPopover();

    void show(const OrvKit::ValidationErrors& errors, Placement placement, QWidget* reference);
    void show(const OrvKit::ValidationError& error, Placement placement, QWidget* reference);
    /// The rectangle is in the view's coordinates.
    void show(const OrvKit::ValidationErrors& errors, const QRect& rect, QWidget* view, Qt::Edge preferredEdge);
    void show(const OrvKit::ValidationError& error, const QRect& rect, QWidget* view, Qt::Edge preferredEdge);

private:
    std::unique_ptr<ErrorViewController> _controller;
    std::unique_ptr<Loom::Popover> _popover;
};

} // namespace OrvUIControls
