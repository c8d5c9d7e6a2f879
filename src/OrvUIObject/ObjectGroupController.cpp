/*
 * Joins a selection into one unified object and shows it through a nested ObjectController.
 * setConfiguration ends any edit in progress, stores the new selection and lets updateUi build
 * rows and header from it. Edits come back through write, which takes its targets from the
 * configuration stored at that moment.
 */
#include "ObjectGroupController.h"

#include <Loom/ContainerView.h>
#include <OrvKit/NSManagedObject+Values.h>

namespace OrvUIObject {

using OrvUIControls::UtilsRequest;

void ObjectGroupController::setConfiguration(std::optional<Configuration> configuration)
{
    // objects() is empty without a configuration, so a first one that has no objects counts as the
    // same; nullopt never does.
    const bool isSameObjects = configuration && configuration->objects == objects();
    // Must come before the new configuration is stored: ending the edit leads to write, which asks
    // objects() for its targets. In the other order, a text typed for object A would land in
    // object B.
    if (!isSameObjects)
        _objectController.endEditing();
    // The former unified object is reused only for the same objects and entity. The last test can
    // dereference configuration because isSameObjects implies that there is one.
    if (!isSameObjects || !_configuration || configuration->entity != _configuration->entity)
        _unifiedObject = nullptr;
    _configuration = std::move(configuration);
    updateUi();
}

void ObjectGroupController::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void ObjectGroupController::viewDidLoad()
{
    connect(&_objectController, &ObjectController::changed, this, &ObjectGroupController::write);
    connect(&_objectController, &ObjectController::relationshipChosen, this,
            &ObjectGroupController::relationshipChosen);
    connect(&_objectController, &ObjectController::fetchedPropertyChosen, this,
            &ObjectGroupController::fetchedPropertyChosen);
    _objectController.hasUtils = std::bind_front(&ObjectGroupController::hasUtils, this);
    connect(&_objectController, &ObjectController::utilsRequested, this, &ObjectGroupController::showUtils);
    _container->showChild(&_objectController);
}

ObjectList ObjectGroupController::objects() const
{
    return _configuration ? _configuration->objects : ObjectList();
}

void ObjectGroupController::updateUi()
{
    if (!_configuration || _configuration->objects.isEmpty()) {
        _objectController.setConfiguration(std::nullopt);
        _objectController.setHeaderConfiguration(std::nullopt);
        return;
    }

    const auto& [objects, entity, properties] = *_configuration;
    _unifiedObject = OrvKit::unifiedObject(entity, objects, _unifiedObject);
    // The constructor asks hasUtils about each property at once, and that reads objects(), so
    // _configuration has to be stored before updateUi runs.
    const ObjectView::Configuration rows(_unifiedObject, properties,
                                         std::bind_front(&ObjectGroupController::hasUtils, this));
    ObjectHeaderView::Configuration header(entity, objects);
    header.snapshot = rows.snapshot();

    _objectController.setConfiguration(rows);
    _objectController.setHeaderConfiguration(header);
}

void ObjectGroupController::write(const Change& change) const
{
    OrvKit::setObjectValue(objects(), change.newValue, change.attribute);
}

bool ObjectGroupController::hasUtils(const NSPropertyDescription* property) const
{
    return utilsPresenter && !objects().isEmpty()
           && utilsPresenter->canPresentUtils(std::make_shared<UtilsRequest>(objects(), property));
}

void ObjectGroupController::showUtils(const NSPropertyDescription* property, QWidget* view,
                                      std::function<void()> dismissed) const
{
    if (!utilsPresenter) {
        // The row keeps its button pressed until this is called, so without a presenter it is
        // released at once.
        if (dismissed)
            dismissed();
    } else if (!objects().isEmpty())
        utilsPresenter->presetUtils(std::make_shared<UtilsRequest>(objects(), property), view, nullptr,
                                    std::move(dismissed));
}

} // namespace OrvUIObject
