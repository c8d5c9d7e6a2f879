#pragma once

#include "ContainerView.h"

#include <Keel/Weak.h>

#include <vector>

namespace Loom {

class NavigationController;

class NavigationControllerDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// After each change of the stack, with the new top: null when the stack has become empty.
    virtual void navigationControllerDidShow(NavigationController& navigationController, ViewController* top) = 0;
};

/// Owns a stack of controllers and shows the top one. What leaves the stack is destroyed later, from the event loop,
/// so a controller may be popped from inside its own callback.
class NavigationController : public ViewController {
public:
    Keel::Weak<NavigationControllerDelegate> delegate;

    /// From bottom to top.
    std::vector<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    void setViewControllers(std::vector<std::unique_ptr<ViewController>> controllers);
    void pushViewController(std::unique_ptr<ViewController> controller);
    /// The root is never popped.
    void popViewController();
    /// Does nothing for the top controller, or for one that is not in the stack.
    void popToViewController(const ViewController* controller);

protected:
    void loadView() override;

private:
    void replaceAbove(size_t keptCount, std::vector<std::unique_ptr<ViewController>> added);

    std::vector<std::unique_ptr<ViewController>> _stack;
    ContainerView* _container = nullptr; // The view.
};

} // namespace Loom
