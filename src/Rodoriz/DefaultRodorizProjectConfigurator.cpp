/*
 * Joins the setup screen to a subscription on the store's context and works out the reason not to
 * open from the current record at each call.
 */
#include "DefaultRodorizProjectConfigurator.h"

#include "SBProject+Setup.h"

#include <Cabinet/Store.h>

namespace Rodoriz {

// The subscription is reached through _viewController, so that member must stay declared before
// _recordChanges.
DefaultRodorizProjectConfigurator::DefaultRodorizProjectConfigurator(Cabinet::SBProject project)
    : _viewController(std::move(project))
    , _recordChanges(_viewController.project().store().context()->didChangeObjects().subscribe(
          [this](const auto&) { Q_EMIT setupChanged(); }))
{}

std::optional<QString> DefaultRodorizProjectConfigurator::reasonItCannotOpen()
{
    const Cabinet::SBProject& project = _viewController.project();
    return Rodoriz::reasonItCannotOpen(project, modelChoices(project, ModelFileCache::Listing::Reuse));
}

} // namespace Rodoriz
