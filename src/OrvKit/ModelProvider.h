#pragma once

#include "Forward.h"

#include <exception>
#include <functional>
#include <variant>

namespace OrvKit {

/// A model, or the Keel::ExceptionError that says why there is none.
using ModelResult = std::variant<ModelRef, std::exception_ptr>;

/// Gives the model that a store is opened with.
class ModelProvider {
public:
    using Completion = std::function<void(const ModelResult&)>;

    virtual ~ModelProvider() = default;

    /// Calls the completion once, now or from the event loop. The provider logs why it failed.
    virtual void provideModel(Completion completion) = 0;
    /// Ends the work of calls that are pending, which then fail.
    virtual void cancel() {}
};

} // namespace OrvKit
