/*
 * Opens a project in two stages: the model provider delivers a model, then a persistent container
 * is made from it and the store's URL. A failure in either stage reaches the handler as a null
 * stack with a sentence for the user. The second stage runs inside the model provider's
 * completion, so it may happen after provideCoreDataStack() has returned.
 */
#include "CoreDataStackProvider.h"

#include "PersistentContainerProvider.h"

namespace OrvKit {

namespace {

// An exception_ptr can be read only by throwing it again. The pointer must not be null.
QString messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Keel::ExceptionError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

/// The model's errors are terse.
QString reasonIn(const std::exception_ptr& failure)
{
    QString message = messageOf(failure);
    // These two texts must stay the same as those that FileBasedModel::compile() reports, or the
    // user gets the raw message instead.
    if (message == "failed to compile")
        return "The model compiler did not write a model.";
    if (message.startsWith("unable to compile because compiler could not be created"))
        return "There is no model compiler. Choose one in the preferences.";
    // Other messages become sentences: "unknown file type" turns into "Unknown file type."
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    return message.endsWith('.') ? message : message + '.';
}

void makeStack(const ModelResult& result, const QUrl& storeUrl, const CoreDataStackProviding::StackHandler& onStack)
{
    const auto* model = std::get_if<ModelRef>(&result);
    if (!model)
        return onStack(nullptr, "The model cannot be loaded. " + reasonIn(std::get<std::exception_ptr>(result)));

    // Kept in a variable because it is asked for the reason after its attempt has failed.
    PersistentContainerProvider provider(std::make_shared<PersistentContainerProviderDefaultFileSystem>(), *model,
                                         storeUrl);
    if (auto container = provider.makePersistentContainer())
        return onStack(std::make_shared<CoreDataStack>(std::move(container)), {});
    onStack(nullptr, "The store cannot be opened. " + provider.reasonForFailure());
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
    // The callback owns copies of the URL and the handler and does not use this provider, which
    // may be gone when a compile ends.
    modelProvider->provideModel([storeUrl = _storeUrl, onStack = std::move(onStack)](const ModelResult& result) {
        makeStack(result, storeUrl, onStack);
    });
}

void CoreDataStackProvider::cancel()
{
    _modelProvider->cancel();
}

} // namespace OrvKit
