/*
 * Stands between an ObjectView and a host. viewDidLoad wires the view once: edits, choices and
 * utility requests go on as signals of the controller, while error requests end here in a popover.
 * A header configuration may come before the view exists; it is kept and handed over on loading.
 */
#include "ObjectController.h"

#include <Loom/TextField.h>
#include <OrvUIControls/ValidationErrorPopover.h>

namespace OrvUIObject {

using OrvUIControls::ValidationErrorPopover;

ObjectController::ObjectController() = default;
// Defined here, where ValidationErrorPopover is a complete type, which the unique_ptr needs to
// delete it.
ObjectController::~ObjectController() = default;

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
    connect(_objectView, &ObjectView::errorsRequested, this, &ObjectController::showErrors);
    connect(_objectView, &ObjectView::utilsRequested, this, &ObjectController::utilsRequested);
    // Reads the member at each call, so a host may set or replace it after the view has loaded; an
    // unset one counts as no utilities.
    _objectView->hasUtils = [this](const auto* property) { return hasUtils && hasUtils(property); };
    connect(_objectView, &ObjectView::relationshipChosen, this, &ObjectController::relationshipChosen);
    connect(_objectView, &ObjectView::fetchedPropertyChosen, this, &ObjectController::fetchedPropertyChosen);
    connect(_objectView, &ObjectView::changed, this, &ObjectController::changed);
    _objectView->setHeaderConfiguration(_headerConfiguration);
}

void ObjectController::applyConfiguration()
{
    _objectView->setConfiguration(configuration());
}

void ObjectController::showErrors(const ValidationErrorList& errors, QWidget* mark)
{
    if (!_errorsPopover)
        _errorsPopover = std::make_unique<ValidationErrorPopover>();
    // back() needs a list that is not empty; of several errors, the last is shown.
    if (!errors.empty())
        _errorsPopover->show(errors.back(), ValidationErrorPopover::Placement::Bottom, mark);
}

} // namespace OrvUIObject
