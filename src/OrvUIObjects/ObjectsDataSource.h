#pragma once

#include "Forward.h"

#include <Keel/IndexSet.h>
#include <Keel/Weak.h>

namespace OrvUIObjects {

/// Where an objects table gets its rows.
class ObjectsDataSource : public virtual Keel::WeaklyReferenced {
public:
    virtual ObjectRef objectAtIndex(int index) const = 0;
    /// Makes none of the objects.
    virtual ObjectList objectsAtIndexes(const Keel::IndexSet& indexes) const = 0;
    virtual int numberOfObjects() const = 0;
};

} // namespace OrvUIObjects
