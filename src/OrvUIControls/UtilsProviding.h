#pragma once

#include "UtilsCreating.h"
#include "UtilsRequest.h"

#include <Keel/Weak.h>

namespace OrvUIControls {

/// Decides which utilities a property has.
class UtilsProviding : public virtual Keel::WeaklyReferenced {
public:
    /// Null when the property has none.
    virtual std::unique_ptr<UtilsCreating> makeCreator(const UtilsRequestRef& request) const = 0;

    bool canHandleUtilsRequest(const UtilsRequestRef& request) const { return makeCreator(request) != nullptr; }
};

} // namespace OrvUIControls
