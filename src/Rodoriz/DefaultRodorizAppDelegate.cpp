/*
 * Answers requests about a project by looking its record up in the store at each call, so a record
 * deleted in the meantime is noticed. A found record gives a configurator and, once nothing keeps
 * it from opening, a stack provider made from its model and store locations. A missing one gives a
 * configurator that only shows a message, no provider, and no change of title. The store has to be
 * set before these calls, because requiredStore() insists on it.
 */
#include "DefaultRodorizAppDelegate.h"

#include "DefaultRodorizProjectConfigurator.h"
#include "ProjectRecords.h"
#include "SBProject+Setup.h"

#include <Keel/Fatal.h>
#include <Loom/MessageView.h>
#include <OrvKit/CoreDataStackProvider.h>
#include <OrvKit/FileBasedModel.h>
#include <OrvKit/XcodeModelCompiler.h>
#include <OrvSettings/Preferences.h>

namespace Rodoriz {

namespace {

/// For a project that is still listed here after another process has deleted it.
class DeletedProjectConfigurator final : public RodorizProjectConfigurator {
public:
    Loom::ViewController& viewController() override { return _message; }
    std::optional<QString> reasonItCannotOpen() override { return "The project no longer exists."; }

private:
    Loom::MessageVC _message{{.text = "This project no longer exists."}};
};

} // namespace

ConfiguratorRef DefaultRodorizAppDelegate::rodorizAppConfiguratorFor(RodorizApp&, const RodorizProjectMetadata& project)
{
    if (const auto record = findProject(requiredStore(), project))
        return std::make_shared<DefaultRodorizProjectConfigurator>(*record);
    return std::make_shared<DeletedProjectConfigurator>();
}

std::shared_ptr<OrvKit::CoreDataStackProviding>
DefaultRodorizAppDelegate::rodorizAppStackProviderFor(RodorizApp&, const RodorizProjectMetadata& project)
{
    const auto record = findProject(requiredStore(), project);
    if (!record)
        return nullptr;
    // The model and store locations are dereferenced below without a test of their own, so a
    // record that lacks either has to be turned away here.
    if (reasonItCannotOpen(*record, modelChoices(*record, ModelFileCache::Listing::Reuse)))
        return nullptr;

    auto model = std::make_shared<OrvKit::FileBasedModel>(OrvKit::defaultFileManager(), *record->modelUrl(),
                                                          record->relativeModelPath());
    // The model gets its compiler through this delegate, whose modelCompiler() makes a new one at
    // each call.
    model->setModelCompilerDelegate(this);
    return std::make_shared<OrvKit::CoreDataStackProvider>(std::move(model), *record->storeUrl());
}

void DefaultRodorizAppDelegate::rodorizAppDidChangeTitle(RodorizApp&, const QString& title,
                                                         const RodorizProjectMetadata& project)
{
    retitleProject(requiredStore(), project, title);
}

std::shared_ptr<OrvKit::ModelCompiler> DefaultRodorizAppDelegate::modelCompiler()
{
    return std::make_shared<OrvKit::XcodeModelCompiler>(OrvSettings::Preferences::Integration::defaultXcrunUrl());
}

Cabinet::Store& DefaultRodorizAppDelegate::requiredStore() const
{
    Keel::precondition(_store != nullptr, "The application delegate has no project store.");
    return *_store;
}

} // namespace Rodoriz
