/*
 * Makes a view on first request and deletes it with its controller.
 */
#include "ViewController.h"

#include "TextField.h"
#include "View.h"

#include <Keel/Fatal.h>

namespace Loom {

ViewController::~ViewController()
{
    cancelEditing(_view);
    delete _view;
}

std::unique_ptr<ViewController> ViewController::view(QWidget* view)
{
    auto controller = std::make_unique<ViewController>();
    controller->setView(view);
    return controller;
}

QWidget* ViewController::view()
{
    if (!_view) {
        loadView();
        Keel::precondition(_view, "loadView() must set a view");
        // _view is already set, so view() can be called from viewDidLoad() without loading again.
        viewDidLoad();
        applyConfiguration();
    }
    return _view;
}

void ViewController::loadView()
{
    setView(new View);
}

} // namespace Loom
