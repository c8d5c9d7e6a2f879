#pragma once

#include "Forward.h"

namespace OrvUIGraph {

/// Whatever keeps in step with a context, which it does not observe itself.
class ContextChangesConsuming {
public:
    virtual ~ContextChangesConsuming() = default;

    virtual void contextDidChange(const CoreDataChanges& changes) = 0;
    virtual void contextDidSave(const CoreDataChanges& changes) = 0;
};

} // namespace OrvUIGraph
