#pragma once

#include "CoreDataStack.h"
#include "ModelProvider.h"

namespace OrvKit {

/// Opens a project's model and store.
class CoreDataStackProviding {
public:
    using StackHandler = std::function<void(StackRef)>;

    virtual ~CoreDataStackProviding() = default;

    /// Calls the handler once: with a new stack, or with null after the reason has been logged. That happens before
    /// this returns, unless the model must be compiled. The provider may be dropped meanwhile; a handler whose
    /// receiver may go must be Keel::guarded().
    virtual void provideCoreDataStack(StackHandler onStack) = 0;
};

/// Opens a store file with the model that a model provider gives.
class CoreDataStackProvider : public CoreDataStackProviding {
public:
    CoreDataStackProvider(std::shared_ptr<ModelProvider> modelProvider, QUrl storeUrl);

    const std::shared_ptr<ModelProvider>& modelProvider() const { return _modelProvider; }
    const QUrl& storeUrl() const { return _storeUrl; }

    void provideCoreDataStack(StackHandler onStack) final;
    /// Does nothing: a pending call still ends with its handler.
    virtual void cancel() {}

private:
    std::shared_ptr<ModelProvider> _modelProvider;
    QUrl _storeUrl;
};

} // namespace OrvKit
