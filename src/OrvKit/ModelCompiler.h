#pragma once

#include <Keel/Weak.h>

#include <QUrl>

#include <functional>

namespace OrvKit {

/// A model source, and where its compiled model is to be written.
struct ModelCompilerRequest {
    QUrl source;
    QUrl destination;
};

/// Turns a model source into a compiled model.
class ModelCompiler {
public:
    using Completion = std::function<void(bool wasWritten)>;

    virtual ~ModelCompiler() = default;

    /// Calls the completion once, from the event loop. The compiler may be dropped as soon as this returns.
    virtual void compile(const ModelCompilerRequest& request, Completion completion) = 0;
    /// Ends the compiles that this compiler has started and that still run. Each reports that nothing was written.
    virtual void cancel() {}
};

/// Knows which compiler to use.
class ModelCompilerProvider : public virtual Keel::WeaklyReferenced {
public:
    /// Null when there is none.
    virtual std::shared_ptr<ModelCompiler> modelCompiler() = 0;
};

} // namespace OrvKit
