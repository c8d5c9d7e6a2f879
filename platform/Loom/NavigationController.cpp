/*
 * Owns a stack of controllers and shows the last one in a ContainerView. Pushing, popping and
 * setting all go through replaceAbove(), which cuts the stack to a length, appends, updates the
 * container and then tells the delegate. The stack can change before the view is loaded;
 * loadView() then shows whatever is on top.
 */
#include "NavigationController.h"

#include "DestroyLater.h"

namespace Loom {

std::vector<ViewController*> NavigationController::viewControllers() const
{
    std::vector<ViewController*> controllers;
    for (const auto& controller : _stack)
        controllers.push_back(controller.get());
    return controllers;
}

ViewController* NavigationController::topViewController() const
{
    return _stack.empty() ? nullptr : _stack.back().get();
}

void NavigationController::setViewControllers(std::vector<std::unique_ptr<ViewController>> controllers)
{
    replaceAbove(0, std::move(controllers));
}

void NavigationController::pushViewController(std::unique_ptr<ViewController> controller)
{
    std::vector<std::unique_ptr<ViewController>> added;
    added.push_back(std::move(controller));
    replaceAbove(_stack.size(), std::move(added));
}

void NavigationController::popViewController()
{
    if (_stack.size() > 1)
        replaceAbove(_stack.size() - 1, {});
}

void NavigationController::popToViewController(const ViewController* controller)
{
    const auto found = std::ranges::find(_stack, controller, &std::unique_ptr<ViewController>::get);
    // Without the check for the top, the delegate would hear of a change that did not happen. In a
    // stack of three, going to the first keeps one and drops two.
    if (found != _stack.end() && controller != topViewController())
        replaceAbove(found - _stack.begin() + 1, {});
}

void NavigationController::loadView()
{
    _container = setView(new ContainerView);
    _container->showChild(topViewController());
}

void NavigationController::replaceAbove(size_t keptCount, std::vector<std::unique_ptr<ViewController>> added)
{
    // Removes from the top down, handing each controller over before its slot goes, so none is
    // destroyed by pop_back().
    for (; _stack.size() > keptCount; _stack.pop_back())
        destroyLater(std::move(_stack.back()));
    std::ranges::move(added, std::back_inserter(_stack));

    if (isViewLoaded())
        _container->showChild(topViewController());
    // Comes last, when stack and container agree, so the delegate may change the stack again from
    // its callback.
    if (delegate)
        delegate->navigationControllerDidShow(*this, topViewController());
}

} // namespace Loom
