/*
 * Shows the model tree while there is a configuration and a message otherwise, and passes the
 * tree's choices on as its own signal.
 */
#include "SidebarVC.h"

namespace OrvWorkbench {

void SidebarVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void SidebarVC::viewDidLoad()
{
    connect(&_modelVC, &Plinth::ModelVC::entryChosen, this, &SidebarVC::entryChosen);
}

void SidebarVC::applyConfiguration()
{
    if (configuration())
        _container->showChild(&_modelVC);
    else
        _container->showChild(&_message);
    _modelVC.setConfiguration(configuration());
}

} // namespace OrvWorkbench
