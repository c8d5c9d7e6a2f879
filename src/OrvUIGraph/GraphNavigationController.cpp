#include "GraphNavigationController.h"

#include <Loom/Layout.h>

namespace OrvUIGraph {

GraphNavigationController::GraphNavigationController()
{
    _navController.delegate = static_cast<Loom::NavigationControllerDelegate*>(this);
}

std::vector<GraphContent> GraphNavigationController::contents() const
{
    std::vector<GraphContent> contents;
    for (auto* controller : _navController.viewControllers())
        contents.emplace_back(controller);
    return contents;
}

std::optional<GraphContent> GraphNavigationController::top() const
{
    auto* controller = _navController.topViewController();
    return controller ? std::optional(GraphContent(controller)) : std::nullopt;
}

void GraphNavigationController::setInitial(std::unique_ptr<Loom::ViewController> page)
{
    if (!page && !top()) {
        reportTop();
        return;
    }
    std::vector<std::unique_ptr<Loom::ViewController>> pages;
    if (page)
        pages.push_back(std::move(page));
    _navController.setViewControllers(std::move(pages));
}

void GraphNavigationController::popTo(const GraphRequestRef& request)
{
    const auto pages = contents();
    const auto found = std::ranges::find(pages, request, &GraphContent::graphRequest);
    if (found != pages.end())
        _navController.popToViewController(found->controller());
}

void GraphNavigationController::contextDidChange(const CoreDataChanges& changes)
{
    for (auto& page : contents())
        page.contextDidChange(changes);
}

void GraphNavigationController::contextDidSave(const CoreDataChanges& changes)
{
    for (auto& page : contents())
        page.contextDidSave(changes);
}

void GraphNavigationController::viewDidLoad()
{
    Loom::ovLayout(_navController.view(), view());
}

void GraphNavigationController::reportTop()
{
    if (delegate)
        delegate->navigationControllerDidMakeTop(*this, top());
}

} // namespace OrvUIGraph
