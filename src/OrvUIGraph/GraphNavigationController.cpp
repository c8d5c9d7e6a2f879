/*
 * Keeps the stack of pages inside a Loom navigation controller and translates between its
 * controllers and GraphContent. Nothing is mirrored here: contents() and top() are read anew from
 * that controller at each call. Pages go in as owned pointers, and news of the one shown comes
 * back through navigationControllerDidShow() to the delegate.
 */
#include "GraphNavigationController.h"

#include <Loom/Layout.h>

namespace OrvUIGraph {

GraphNavigationController::GraphNavigationController()
{
    _navController.delegate = static_cast<Loom::NavigationControllerDelegate*>(this);
}

// The wrappers do not own their pages, so use them only while those are on the stack.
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
    std::vector<std::unique_ptr<Loom::ViewController>> pages;
    if (page) {
        // Must precede the move, which leaves page null.
        loadIfShown(*page);
        pages.push_back(std::move(page));
    }
    _navController.setViewControllers(std::move(pages));
}

void GraphNavigationController::push(std::unique_ptr<Loom::ViewController> page)
{
    loadIfShown(*page);
    _navController.pushViewController(std::move(page));
}

void GraphNavigationController::popTo(const GraphRequestRef& request)
{
    const auto pages = contents();
    // Compares shared pointers, not contents: an equal request made separately is not found, and
    // then the stack stays as it is.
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

// A page calls back while it loads. Were it on top by then, the owner would hear of it in the middle of the change.
void GraphNavigationController::loadIfShown(Loom::ViewController& page) const
{
    // Calling view() is done for the loading alone, so its result is dropped.
    if (isViewLoaded())
        page.view();
}

void GraphNavigationController::navigationControllerDidShow(Loom::NavigationController&, Loom::ViewController*)
{
    // Passes top() instead of the controller it was given, so an empty stack arrives as nullopt.
    if (delegate)
        delegate->navigationControllerDidMakeTop(*this, top());
}

} // namespace OrvUIGraph
