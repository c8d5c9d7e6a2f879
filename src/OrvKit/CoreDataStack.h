#pragma once

#include "Forward.h"

#include <Persistence/context/NSPersistentContainer.h>

namespace OrvKit {

/// What an open project works on: a loaded container, with its model and its one context.
class CoreDataStack {
public:
    explicit CoreDataStack(std::shared_ptr<NSPersistentContainer> container)
        : _container(std::move(container))
    {}
    virtual ~CoreDataStack() = default;

    const std::shared_ptr<NSPersistentContainer>& container() const { return _container; }
    virtual const ContextRef& context() const { return _container->viewContext(); }
    virtual const ModelRef& model() const { return _container->managedObjectModel(); }

private:
    std::shared_ptr<NSPersistentContainer> _container;
};

} // namespace OrvKit
