#include "SidebarVC.h"

#include <Keel/Callback.h>

namespace OrvWorkbench {

void SidebarVC::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (isViewLoaded())
        apply();
}

void SidebarVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void SidebarVC::viewDidLoad()
{
    _modelVC.onSelection = Keel::forwardingTo(onSelection);
    apply();
}

void SidebarVC::apply()
{
    if (_configuration)
        _container->showChild(&_modelVC);
    else
        _container->showChild(&_message);
    _modelVC.setConfiguration(_configuration);
}

} // namespace OrvWorkbench
