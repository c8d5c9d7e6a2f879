#pragma once

#include "FileBasedModelFileSystem.h"
#include "ModelCompiler.h"
#include "ModelProvider.h"

#include <Keel/ExceptionError.h>
#include <Keel/Weak.h>

#include <optional>

namespace OrvKit {

/// Why a model file gives no model.
class FileBasedModelError : public Keel::ExceptionError {
public:
    using ExceptionError::ExceptionError;

    QString debugDescription() const { return "FileBasedModelError: " + message(); }
};

/// The model in a file, rewritten for browsing. A compiled model is loaded at once; a source is compiled first.
class FileBasedModel final : public ModelProvider {
public:
    /// Without a relative path the location itself is the model.
    FileBasedModel(std::shared_ptr<FileBasedModelFileSystem> fs, QUrl url, std::optional<QString> relativePath);

    const std::shared_ptr<FileBasedModelFileSystem>& fs() const { return _fs; }
    const QUrl& url() const { return _url; }
    const std::optional<QString>& relativePath() const { return _relativePath; }

    ModelCompilerProvider* modelCompilerDelegate() const { return _modelCompilerDelegate.get(); }
    void setModelCompilerDelegate(ModelCompilerProvider* delegate) { _modelCompilerDelegate = delegate; }

    void provideModel(Completion completion) override;
    void cancel() override;

private:
    QUrl modelUrl() const;
    void compile(const QUrl& source, Completion completion) const;

    std::shared_ptr<FileBasedModelFileSystem> _fs;
    QUrl _url;
    std::optional<QString> _relativePath;
    Keel::Weak<ModelCompilerProvider> _modelCompilerDelegate;
    /// Those that it has used, which may still be at work.
    mutable std::vector<std::shared_ptr<ModelCompiler>> _compilers;
};

} // namespace OrvKit
