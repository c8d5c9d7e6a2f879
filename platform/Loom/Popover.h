#pragma once

#include "ViewController.h"

namespace Loom {

/// Shows a controller's view in a small window next to another view, until the user clicks elsewhere or presses
/// Escape. Destroying it closes it without a report.
class Popover : public QObject {
    Q_OBJECT

public:
    /// Not owned.
    explicit Popover(ViewController* controller);
    ~Popover() override;

    ViewController* controller() const { return _controller; }

    /// At that edge of a rectangle in the view's coordinates, or at the opposite edge when the screen has no room.
    void show(const QRect& rect, QWidget* view, Qt::Edge preferredEdge);
    void close();
    bool isShown() const;

Q_SIGNALS:
    /// Once for each showing, however it closes. An owner that drops the popover here uses destroyLater().
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Frame;

    static void dismiss(Frame* frame);

    QPointer<ViewController> _controller;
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
