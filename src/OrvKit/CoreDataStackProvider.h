#pragma once

#include "CoreDataStack.h"
#include "ModelProvider.h"

namespace OrvKit {

/// Opens a project's model and store.
class CoreDataStackProviding {
public:
    /// The reason is empty when there is a stack.
    using StackHandler = std::function<void(StackRef stack, const QString& reason)>;

    virtual ~CoreDataStackProviding() = default;

    /// Calls the handler once: with a new stack, or with null and the reason, which has been logged, in words that a
    /// user can act on. That happens before
    /// this returns, unless the model must be compiled. The provider may be dropped meanwhile; a handler whose
    /// receiver may go must check that it is still there, as a QPointer does.
    virtual void provideCoreDataStack(StackHandler onStack) = 0;
    /// Ends the work of a pending call, which then ends with its handler all the same.
    virtual void cancel() {}
};

/// Opens a store file with the model that a model provider gives.
class CoreDataStackProvider : public CoreDataStackProviding {
public:
    CoreDataStackProvider(std::shared_ptr<ModelProvider> modelProvider, QUrl storeUrl);

    const std::shared_ptr<ModelProvider>& modelProvider() const { return _modelProvider; }
    const QUrl& storeUrl() const { return _storeUrl; }

    void provideCoreDataStack(StackHandler onStack) final;
    /// Stops a model compiler that is at work.
    void cancel() override;

private:
    std::shared_ptr<ModelProvider> _modelProvider;
    QUrl _storeUrl;
};

} // namespace OrvKit
