#include "SidebarVC.h"

#include <Keel/Callback.h>

namespace OrvWorkbench {

void SidebarVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void SidebarVC::viewDidLoad()
{
    _modelVC.onSelection = Keel::forwardingTo(onSelection);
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
