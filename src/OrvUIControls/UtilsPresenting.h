#pragma once

#include "UtilsRequest.h"

#include <Keel/Weak.h>

#include <QRect>

#include <optional>

class QEvent;
class QWidget;

namespace OrvUIControls {

/// Where utilities appear: at a whole view, or at a part of it such as a painted cell.
struct PositioningView {
    PositioningView(QWidget* view, std::optional<QRect> rect = std::nullopt)
        : view(view)
        , rect(rect)
    {}

    QWidget* view;
    /// In the view's coordinates.
    std::optional<QRect> rect;
};

/// Shows the utilities of a property next to a view.
class UtilsPresenting : public virtual Keel::WeaklyReferenced {
public:
    /// Returns at once. A menu opens at the pointer of a mouse or context-menu event, and otherwise below the view.
    /// `dismissed` is called once when the utilities close, and never when there were none to show.
    virtual void presetUtils(const UtilsRequestRef& request, const PositioningView& positioningView,
                             const QEvent* event, std::function<void()> dismissed) = 0;
    virtual bool canPresentUtils(const UtilsRequestRef& request) const = 0;

    void presetUtils(const UtilsRequestRef& request, const PositioningView& positioningView, const QEvent* event)
    {
        presetUtils(request, positioningView, event, nullptr);
    }
};

} // namespace OrvUIControls
