#include "ObjectController.h"

#include <Keel/Callback.h>
#include <Loom/TextField.h>
#include <OrvUIControls/ValidationErrorPopover.h>

namespace OrvUIObject {

using OrvUIControls::ValidationErrorPopover;

ObjectController::ObjectController() = default;
ObjectController::~ObjectController() = default;

void ObjectController::setConfiguration(std::optional<ObjectView::Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (isViewLoaded())
        _objectView->setConfiguration(_configuration);
}

void ObjectController::setHeaderConfiguration(std::optional<ObjectHeaderView::Configuration> configuration)
{
    _headerConfiguration = std::move(configuration);
    if (isViewLoaded())
        _objectView->setHeaderConfiguration(_headerConfiguration);
}

void ObjectController::endEditing()
{
    if (isViewLoaded())
        Loom::endEditing(_objectView);
}

void ObjectController::loadView()
{
    _objectView = setView(new ObjectView);
}

void ObjectController::viewDidLoad()
{
    _objectView->onErrors = [this](const ValidationErrorList& errors, QWidget* mark) { showErrors(errors, mark); };
    _objectView->onShowUtils = Keel::forwardingTo(onShowUtils);
    _objectView->onHasUtils = [this](const auto* property) { return onHasUtils && onHasUtils(property); };
    _objectView->onRelationship = Keel::forwardingTo(onRelationship);
    _objectView->onFetchedProperty = Keel::forwardingTo(onFetchedProperty);
    _objectView->onChange = Keel::forwardingTo(onChange);
    _objectView->setHeaderConfiguration(_headerConfiguration);
    _objectView->setConfiguration(_configuration);
}

void ObjectController::showErrors(const ValidationErrorList& errors, QWidget* mark)
{
    if (!_errorsPopover)
        _errorsPopover = std::make_unique<ValidationErrorPopover>();
    if (!errors.empty())
        _errorsPopover->show(errors.back(), ValidationErrorPopover::Placement::Bottom, mark);
}

} // namespace OrvUIObject
