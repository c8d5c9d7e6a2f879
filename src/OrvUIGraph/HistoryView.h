#pragma once

#include "Forward.h"

#include <Loom/PopUpButton.h>

namespace OrvUIGraph {

/// The pop-up that lists the navigator's pages, root first, and shows the last. Choosing one removes those after it.
class HistoryView final : public Loom::PopUpButton {
    Q_OBJECT

public:
    HistoryView();

    std::vector<GraphRequestRef> items() const;

    void reset();
    void replace(const GraphRequestRef& request);
    void push(const GraphRequestRef& request);
    /// Removes the last item. When that was the only one, nothing is reported.
    void pop();
    /// A request that no item holds changes nothing. Null is the same as pop().
    void popTo(const GraphRequestRef& request);

Q_SIGNALS:
    /// With the request that has become the last. It may refill the list.
    void popped(const OrvUIGraph::GraphRequestRef& request);

private:
    void popToIndex(int index);
};

} // namespace OrvUIGraph
