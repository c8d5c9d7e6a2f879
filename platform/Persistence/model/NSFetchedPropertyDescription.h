#pragma once

#include "NSFetchRequest.h"
#include "NSPropertyDescription.h"

namespace Persistence {

/// A property whose value is the result of a fetch. Its predicate may use $FETCH_SOURCE and $FETCHED_PROPERTY.
class NSFetchedPropertyDescription final : public NSPropertyDescription {
public:
    NSFetchedPropertyDescription()
    {
        setTransient(true);
        setReadOnly(true);
    }

    /// Models in the wild have fetched properties without a request, or whose request has no entity.
    const std::optional<NSFetchRequest>& fetchRequest() const { return _fetchRequest; }
    void setFetchRequest(std::optional<NSFetchRequest> request) { _fetchRequest = std::move(request); }

    const NSFetchedPropertyDescription* asFetchedProperty() const override { return this; }

private:
    std::optional<NSFetchRequest> _fetchRequest;
};

} // namespace Persistence
