#pragma once

#include "Forward.h"

#include <vector>

namespace OrvUIGraph {

/// A plain list of requests, from the first page to the last.
class History {
public:
    const std::vector<GraphRequestRef>& items() const { return _items; }

    void push(GraphRequestRef request) { _items.push_back(std::move(request)); }
    /// Removes what follows the last mention of the request, which must be there. Null removes the last item.
    void popTo(const GraphRequestRef& request);
    void reset() { _items.clear(); }

private:
    std::vector<GraphRequestRef> _items;
};

} // namespace OrvUIGraph
