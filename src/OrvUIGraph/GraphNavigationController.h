#pragma once

#include "GraphContent.h"

#include <Keel/Weak.h>
#include <Loom/NavigationController.h>

namespace OrvUIGraph {

class GraphNavigationController;

class GraphNavigationControllerDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// With nothing when the stack has become empty.
    virtual void navigationControllerDidMakeTop(GraphNavigationController& navigationController,
                                                const std::optional<GraphContent>& top) = 0;
};

/// The stack of the navigator's pages. It shows the top one, and keeps all of them in step with the context.
/// A page may be popped from inside its own callback.
class GraphNavigationController final : public Loom::ViewController,
                                        public ContextChangesConsuming,
                                        private Loom::NavigationControllerDelegate {
public:
    GraphNavigationController();

    Keel::Weak<GraphNavigationControllerDelegate> delegate;

    /// From bottom to top.
    std::vector<GraphContent> contents() const;
    std::optional<GraphContent> top() const;

    /// Starts again from that page, or from none. The delegate hears of it once.
    void setInitial(std::unique_ptr<Loom::ViewController> page);
    void push(std::unique_ptr<Loom::ViewController> page);
    /// The root stays.
    void pop() { _navController.popViewController(); }
    /// Leaves the page with that request on top. A request that no page holds changes nothing.
    void popTo(const GraphRequestRef& request);

    void contextDidChange(const CoreDataChanges& changes) override;
    void contextDidSave(const CoreDataChanges& changes) override;

protected:
    void viewDidLoad() override;

private:
    void navigationControllerDidShow(Loom::NavigationController&, Loom::ViewController*) override;
    void loadIfShown(Loom::ViewController& page) const;

    Loom::NavigationController _navController;
};

} // namespace OrvUIGraph
