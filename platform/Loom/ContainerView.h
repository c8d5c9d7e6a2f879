#pragma once

#include "View.h"
#include "ViewController.h"

namespace Loom {

/// Shows the view of one controller at a time, filling itself. It owns neither; either side may go first.
class ContainerView : public View {
public:
    ContainerView();
    ~ContainerView() override;

    /// Replaces the child shown before, after ending an edit that is pending in it. Showing the same child again does
    /// nothing, and null shows none.
    void showChild(ViewController* child);
    void removeChild() { showChild(nullptr); }

    ViewController* child() const;

private:
    QPointer<ViewController> _child;
};

} // namespace Loom
