#pragma once

#include "Forward.h"

#include <Persistence/context/NSPersistentContainer.h>

namespace OrvKit {

/// Makes a loaded container.
class PersistentContainerProviding {
public:
    virtual ~PersistentContainerProviding() = default;

    /// Null after the reason has been logged.
    virtual std::shared_ptr<NSPersistentContainer> makePersistentContainer() = 0;
    /// Why the last call gave null, as a sentence that a user can act on.
    virtual QString reasonForFailure() const = 0;
};

/// What a PersistentContainerProvider needs to know of a file.
class PersistentContainerProviderFileSystem {
public:
    virtual ~PersistentContainerProviderFileSystem() = default;

    /// Throws a Keel::ExceptionError when the file cannot be read.
    virtual bool fileIsEmpty(const QUrl& url) const = 0;
};

/// Answers without opening the file: closing it again would drop the locks of a window that has the store open.
class PersistentContainerProviderDefaultFileSystem : public PersistentContainerProviderFileSystem {
public:
    bool fileIsEmpty(const QUrl& url) const override;
};

/// Loads one store file: an empty one as a new store, any other only if it was written for the model.
class PersistentContainerProvider final : public PersistentContainerProviding {
public:
    PersistentContainerProvider(std::shared_ptr<PersistentContainerProviderFileSystem> fs, ModelRef model,
                                QUrl storeUrl);

    const std::shared_ptr<PersistentContainerProviderFileSystem>& fs() const { return _fs; }
    const ModelRef& model() const { return _model; }
    const QUrl& storeUrl() const { return _storeUrl; }

    std::shared_ptr<NSPersistentContainer> makePersistentContainer() override;
    QString reasonForFailure() const override { return _reasonForFailure; }

private:
    std::shared_ptr<NSPersistentContainer> makePersistentContainerAndValidate() const;
    std::shared_ptr<NSPersistentContainer> makePersistentContainerUnchecked() const;

    std::shared_ptr<PersistentContainerProviderFileSystem> _fs;
    ModelRef _model;
    QUrl _storeUrl;
    QString _reasonForFailure;
};

} // namespace OrvKit
