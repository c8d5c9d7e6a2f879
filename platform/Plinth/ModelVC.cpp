#include "ModelVC.h"

#include <Keel/Callback.h>

namespace Plinth {

void ModelVC::setConfiguration(std::optional<ModelView::Configuration> configuration)
{
    view();
    _modelView->setConfiguration(std::move(configuration));
}

void ModelVC::loadView()
{
    _modelView = setView(new ModelView);
    _modelView->onSelection = Keel::guarded(this, Keel::forwardingTo(onSelection));
}

} // namespace Plinth
