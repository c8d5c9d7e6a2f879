/*
 * Asks the provider for a creator, lets it make the utilities, and shows them by their kind: a
 * menu at the pointer or below the view, a controller in a popover beside the given rectangle. The
 * menu is handed over at once, while the popover is owned here until it closes. `dismissed` hangs
 * on the closing signal of either, with the presenter as the receiver, so destroying the presenter
 * cuts it off.
 */
#include "UtilsPresenter.h"

#include <Loom/DestroyLater.h>
#include <Loom/MenuItem.h>
#include <Loom/Popover.h>

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace OrvUIControls {

static QRect bounds(const PositioningView& positioningView)
{
    return positioningView.rect.value_or(positioningView.view->rect());
}

static QPoint menuPosition(const PositioningView& positioningView, const QEvent* event)
{
    if (const auto* mouseEvent = dynamic_cast<const QMouseEvent*>(event))
        return mouseEvent->globalPosition().toPoint();
    const auto* menuEvent = dynamic_cast<const QContextMenuEvent*>(event);
    // A context menu asked for by key has no pointer position to go by, so it opens at the lower
    // left corner of the cell or view, as it does without an event.
    if (menuEvent && menuEvent->reason() == QContextMenuEvent::Mouse)
        return menuEvent->globalPos();
    return positioningView.view->mapToGlobal(bounds(positioningView).bottomLeft());
}

UtilsPresenter::UtilsPresenter(std::shared_ptr<UtilsProviding> provider)
    : _provider(std::move(provider))
{}

UtilsPresenter::~UtilsPresenter() = default;

void UtilsPresenter::presetUtils(const UtilsRequestRef& request, const PositioningView& positioningView,
                                 const QEvent* event, std::function<void()> dismissed)
{
    // A view that is not on screen has no window in which the user could have asked.
    if (!event && !positioningView.view->isVisible())
        return;
    const auto creator = _provider->makeCreator(request);
    if (!creator)
        return;

    auto utils = creator->makeUtils();
    if (auto* menu = std::get_if<std::unique_ptr<QMenu>>(&utils)) {
        // Connected before the menu is shown, because the move below leaves `menu` empty.
        connect(menu->get(), &QMenu::aboutToHide, this, [dismissed] {
            if (dismissed)
                dismissed();
        });
        Loom::popUpContextMenu(std::move(*menu), menuPosition(positioningView, event), positioningView.view);
    } else {
        showPopover(std::get<std::unique_ptr<Loom::ViewController>>(std::move(utils)), positioningView,
                    std::move(dismissed));
        // Lets whoever holds the request close the popover through it.
        connect(request.get(), &UtilsRequest::dismissRequested, this, &UtilsPresenter::closePopover);
    }
}

bool UtilsPresenter::canPresentUtils(const UtilsRequestRef& request) const
{
    return _provider->canHandleUtilsRequest(request);
}

void UtilsPresenter::showPopover(std::unique_ptr<Loom::ViewController> controller,
                                 const PositioningView& positioningView, std::function<void()> dismissed)
{
    // An earlier popover has to close before its place is taken, so that two are never open
    // together.
    closePopover();
    _popover = std::make_unique<Loom::DetailsPopover>(std::move(controller));
    connect(_popover.get(), &Loom::Popover::closed, this, [this, dismissed = std::move(dismissed)] {
        // This runs inside a signal of the popover itself, so it must not be destroyed on the
        // spot. Moving it out also leaves `_popover` null before `dismissed` runs, which may then
        // present something new.
        Loom::destroyLater(std::move(_popover));
        if (dismissed)
            dismissed();
    });
    _popover->show(bounds(positioningView), positioningView.view, Qt::BottomEdge);
}

void UtilsPresenter::closePopover()
{
    if (_popover)
        _popover->close();
}

} // namespace OrvUIControls
