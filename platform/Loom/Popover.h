#pragma once

#include "ViewController.h"

#include <functional>

namespace Loom {

/// Shows a controller's view in a small window next to another view, until the user clicks elsewhere or presses
/// Escape. Destroying it closes it without a report.
class Popover : public virtual Keel::WeaklyReferenced {
public:
    /// Not owned.
    explicit Popover(ViewController* controller);
    ~Popover() override;

    /// Once for each showing, however it closes. An owner that drops the popover here uses destroyLater().
    std::function<void()> onClose;

    ViewController* controller() const { return _controller.get(); }

    /// At that edge of a rectangle in the view's coordinates, or at the opposite edge when the screen has no room.
    void show(const QRect& rect, QWidget* view, Qt::Edge preferredEdge);
    void close();
    bool isShown() const;

private:
    class Frame;

    Keel::Weak<ViewController> _controller;
    QPointer<Frame> _frame; // While it is shown.
};

/// A popover that owns its controller.
class DetailsPopover : public Popover {
public:
    explicit DetailsPopover(std::unique_ptr<ViewController> controller);

private:
    std::unique_ptr<ViewController> _ownedController;
};

} // namespace Loom
