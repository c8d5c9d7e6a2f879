#include "CoreDataStackProvider.h"

#include "PersistentContainerProvider.h"

namespace OrvKit {

namespace {

StackRef makeStack(const ModelResult& result, const QUrl& storeUrl)
{
    const auto* model = std::get_if<ModelRef>(&result);
    if (!model)
        return nullptr;

    PersistentContainerProvider provider(std::make_shared<PersistentContainerProviderDefaultFileSystem>(), *model,
                                         storeUrl);
    auto container = provider.makePersistentContainer();
    return container ? std::make_shared<CoreDataStack>(std::move(container)) : nullptr;
}

} // namespace

CoreDataStackProvider::CoreDataStackProvider(std::shared_ptr<ModelProvider> modelProvider, QUrl storeUrl)
    : _modelProvider(std::move(modelProvider))
    , _storeUrl(std::move(storeUrl))
{}

void CoreDataStackProvider::provideCoreDataStack(StackHandler onStack)
{
    // The handler may drop this provider, and with it the model provider that is calling.
    const auto modelProvider = _modelProvider;
    modelProvider->provideModel([storeUrl = _storeUrl, onStack = std::move(onStack)](const ModelResult& result) {
        onStack(makeStack(result, storeUrl));
    });
}

} // namespace OrvKit
