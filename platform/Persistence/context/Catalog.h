#pragma once

#include <Persistence/model/RelationshipEnds.h>

namespace Persistence {

/// What objects need to know about their model and their store, even after the store is closed.
struct Catalog {
    explicit Catalog(ModelRef objectModel)
        : model(std::move(objectModel))
        , ends(*model)
    {}

    ModelRef model;
    RelationshipEnds ends;
    /// Empty until the store is loaded.
    QString storeUuid;
};

} // namespace Persistence
