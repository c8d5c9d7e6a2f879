#pragma once

#include "Forward.h"

namespace OrvUIGraph {

/// A page of the navigator, which is known by its request.
class HasGraphRequest {
public:
    virtual ~HasGraphRequest() = default;

    /// Null until the page has one.
    virtual GraphRequestRef graphRequest() const = 0;
};

} // namespace OrvUIGraph
