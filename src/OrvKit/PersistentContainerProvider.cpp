#include "PersistentContainerProvider.h"

#include "NSPersistentStoreDescription+SQLite.h"

#include <Logbook/Logger.h>
#include <Persistence/model/NSManagedObjectModel.h>

#include <QFileInfo>

namespace OrvKit {

bool PersistentContainerProviderDefaultFileSystem::fileIsEmpty(const QUrl& url) const
{
    if (url == nullUrl())
        return true;

    const QFileInfo file(url.toLocalFile());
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
    try {
        return _fs->fileIsEmpty(_storeUrl) ? makePersistentContainerUnchecked() : makePersistentContainerAndValidate();
    } catch (const Keel::ExceptionError& error) {
        Logbook::logbook().write(QString("The store %1 cannot be opened: %2")
                                     .arg(_storeUrl.toString(QUrl::PreferLocalFile), error.message()));
        return nullptr;
    }
}

std::shared_ptr<NSPersistentContainer> PersistentContainerProvider::makePersistentContainerAndValidate() const
{
    try {
        if (!_model->isCompatibleWithStoreMetadata(NSPersistentStoreCoordinator::metadataForPersistentStore(_storeUrl)))
            return nullptr;
    } catch (const NSError&) {
        // Persistence has logged it.
        return nullptr;
    }
    return makePersistentContainerUnchecked();
}

std::shared_ptr<NSPersistentContainer> PersistentContainerProvider::makePersistentContainerUnchecked() const
{
    auto container = std::make_shared<NSPersistentContainer>("container", _model);
    container->setPersistentStoreDescriptions({SQLite(_storeUrl, StoreLoading::Synchronous)});

    bool hasFailed = false;
    container->loadPersistentStores([&](const NSPersistentStoreDescription&, const std::optional<NSError>& error) {
        hasFailed = error.has_value();
    });
    return hasFailed ? nullptr : container;
}

} // namespace OrvKit
