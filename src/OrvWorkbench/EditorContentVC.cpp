/*
 * Switches the middle pane between the navigator and the message, setting or clearing the
 * navigator's configuration before the swap.
 */
#include "EditorContentVC.h"

namespace OrvWorkbench {

void EditorContentVC::showNavigator(OrvUIGraph::GraphController::Configuration configuration)
{
    _graphVC.setConfiguration(std::move(configuration));
    _container->showChild(&_graphVC);
}

void EditorContentVC::showNoSelection()
{
    _graphVC.setConfiguration(std::nullopt);
    _container->showChild(&_message);
}

void EditorContentVC::loadView()
{
    _container = setView(new Loom::ContainerView);
    _container->setBackgroundConfiguration({.backgroundColor = Loom::Colors::controlBackground()});
    // The pane starts with the message, as no entry has been chosen yet.
    _container->showChild(&_message);
}

} // namespace OrvWorkbench
