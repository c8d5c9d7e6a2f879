/*
 * Cuts the list of requests back, searching from its end.
 */
#include "History.h"

#include <Keel/Fatal.h>

#include <algorithm>

namespace OrvUIGraph {

void History::popTo(const GraphRequestRef& request)
{
    if (!request) {
        if (!_items.empty())
            _items.pop_back();
        return;
    }
    const auto found = std::find(_items.rbegin(), _items.rend(), request);
    Keel::precondition(found != _items.rend(), "pop(to:) called with an item that is not in the history.");
    // base() points just past the match, which therefore stays: with A, B, A, C, popping to A
    // removes C.
    _items.erase(found.base(), _items.end());
}

} // namespace OrvUIGraph
