/*
 * Creates the tree view, hands it configurations and passes its choices on.
 */
#include "ModelVC.h"

namespace Plinth {

void ModelVC::setConfiguration(std::optional<ModelView::Configuration> configuration)
{
    // Has loadView() run first; until then _modelView is null.
    view();
    _modelView->setConfiguration(std::move(configuration));
}

void ModelVC::loadView()
{
    _modelView = setView(new ModelView);
    connect(_modelView, &ModelView::entryChosen, this, &ModelVC::entryChosen);
}

} // namespace Plinth
