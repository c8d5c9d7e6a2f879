/*
 * Opens one SQLite store and returns a loaded container, or null with a reason kept for
 * reasonForFailure(). An empty file goes straight to loading; any other first has its metadata
 * checked against the model. The private steps report failure by throwing, and
 * makePersistentContainer() turns the two expected exception types into null.
 */
#include "PersistentContainerProvider.h"

#include "NSPersistentStoreDescription+SQLite.h"

#include <Keel/NameList.h>
#include <Logbook/Logger.h>
#include <Persistence/model/NSManagedObjectModel.h>

#include <QFileInfo>

namespace OrvKit {

using Persistence::NSError;
using Persistence::NSPersistentStoreDescription;
using Persistence::NSPersistentStoreIncompatibleVersionHashError;

bool PersistentContainerProviderDefaultFileSystem::fileIsEmpty(const QUrl& url) const
{
    // /dev/null is not a regular file, so without this early answer an in-memory store would fail
    // the isFile() test below.
    if (url == nullUrl())
        return true;

    const QFileInfo file(url.toLocalFile());
    // Existence is tested first, because isFile() is also false for a missing file and would give
    // a misleading reason.
    if (!file.exists())
        throw Keel::ExceptionError("There is no such file.");
    if (!file.isFile())
        throw Keel::ExceptionError("It is not a file.");
    if (!file.isReadable())
        throw Keel::ExceptionError("There is no permission to read it.");
    return file.size() == 0;
}

PersistentContainerProvider::PersistentContainerProvider(std::shared_ptr<PersistentContainerProviderFileSystem> fs,
                                                         ModelRef model, QUrl storeUrl)
    : _fs(std::move(fs))
    , _model(std::move(model))
    , _storeUrl(std::move(storeUrl))
{}

std::shared_ptr<NSPersistentContainer> PersistentContainerProvider::makePersistentContainer()
{
    // Cleared on each call, so that a success after a failure leaves no old reason behind.
    _reasonForFailure.clear();
    try {
        return _fs->fileIsEmpty(_storeUrl) ? makePersistentContainerUnchecked() : makePersistentContainerAndValidate();
    } catch (const NSError& error) {
        // Persistence has logged it.
        _reasonForFailure = error.message();
    } catch (const Keel::ExceptionError& error) {
        Logbook::logbook().write(QString("The store %1 cannot be opened: %2")
                                     .arg(_storeUrl.toString(QUrl::PreferLocalFile), error.message()));
        _reasonForFailure = error.message();
    }
    return nullptr;
}

std::shared_ptr<NSPersistentContainer> PersistentContainerProvider::makePersistentContainerAndValidate() const
{
    const auto metadata = NSPersistentStoreCoordinator::metadataForPersistentStore(_storeUrl);
    // Checked before loading, so that a store of another model version is not loaded and the
    // message can name the entities that differ.
    if (!_model->isCompatibleWithStoreMetadata(metadata)) {
        const QStringList names = _model->entitiesDifferingFrom(metadata);
        throw NSError(NSPersistentStoreIncompatibleVersionHashError,
                      "The store was written for another version of the model: " + Keel::joinedNames(names)
                          + (names.size() == 1 ? " differs." : " differ."));
    }
    return makePersistentContainerUnchecked();
}

std::shared_ptr<NSPersistentContainer> PersistentContainerProvider::makePersistentContainerUnchecked() const
{
    auto container = std::make_shared<NSPersistentContainer>("container", _model);
    // Loading must be synchronous: the callback below writes to a local variable by reference, and
    // that variable is read as soon as the call returns.
    container->setPersistentStoreDescriptions({SQLite(_storeUrl, StoreLoading::Synchronous)});

    std::optional<NSError> failure;
    container->loadPersistentStores(
        [&](const NSPersistentStoreDescription&, const std::optional<NSError>& error) { failure = error; });
    // Thrown after loading has returned, not from within the callback.
    if (failure)
        throw NSError(*failure);
    return container;
}

} // namespace OrvKit
