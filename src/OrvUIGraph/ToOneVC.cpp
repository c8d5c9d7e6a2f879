/*
 * Shows the object at the end of a to-one relationship in an editor, a placeholder when there is
 * none, or nothing without a request. update() makes that choice, and each branch emits its signal
 * before it changes the container. The editor is reused from one object to the next and dropped
 * when another branch is taken. _shownObject is the object that the editor's reports are applied
 * to, so it has to change in step with the editor.
 */
#include "ToOneVC.h"

#include "ObjectPlaceholderView.h"

#include <Loom/DestroyLater.h>
#include <OrvKit/NSManagedObject+Values.h>
#include <OrvUIObject/ObjectController.h>
#include <OrvUIObjectsCore/NSEntityDescription+Properties.h>

namespace OrvUIGraph {

using OrvUIControls::UtilsRequest;
using OrvUIObject::Change;
using OrvUIObject::ObjectController;
using OrvUIObject::ObjectHeaderView;
using OrvUIObject::ObjectView;
using Persistence::NSEntityDescription;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectRef;

ToOneVC::ToOneVC() = default;
ToOneVC::~ToOneVC() = default;

void ToOneVC::setRequest(ToOneRequestRef request)
{
    _request = std::move(request);
    // Its text names the relationship.
    const std::shared_ptr<Loom::ViewController> placeholder = std::move(_placeholder);
    // The old placeholder has been moved out, so update() makes a new one if it needs it. The
    // local pointer keeps the old one alive until the container has let go of it.
    update();
    if (placeholder)
        Loom::destroyLater(placeholder);
}

void ToOneVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void ToOneVC::update()
{
    // Without a view there is no container to fill; the request just stays stored.
    if (!isViewLoaded())
        return;
    if (!_request)
        showNothing();
    else if (const auto object = _request->relatedObject())
        show(object, _request->destinationEntity());
    else
        showPlaceholder();
}

void ToOneVC::showNothing()
{
    Q_EMIT willShowNothing();
    dropObjectController();
    _container->removeChild();
}

void ToOneVC::showPlaceholder()
{
    Q_EMIT willShowPlaceholder();
    dropObjectController();
    // Reused for as long as the request stays the same, since setRequest() discards it.
    if (!_placeholder)
        _placeholder = makePlaceholder();
    // Nothing can be assigned to a deleted object, so its buttons are disabled.
    _placeholder->view()->setEnabled(!_request->object()->isDeleted());
    _container->showChild(_placeholder.get());
}

void ToOneVC::show(const ObjectRef& object, const NSEntityDescription* entity)
{
    Q_EMIT willShowObject();
    if (!_objectController)
        _objectController = makeObjectController();
    // Must come before _shownObject changes: an edit that is reported while editing ends still
    // goes to the old object. Going from A to B, A's pending text would otherwise be written to B.
    if (object != _shownObject)
        _objectController->endEditing();
    _shownObject = object;

    const auto hasUtils = [presenter = utilsPresenter, object](const NSPropertyDescription* property) {
        return presenter && presenter->canPresentUtils(std::make_shared<UtilsRequest>(object, property));
    };
    // The properties are those of the relationship's destination entity, while the header below
    // takes the object's own entity, which may be a subentity.
    _objectController->setConfiguration(ObjectView::Configuration(
        OrvKit::unifiedObject(entity, object), OrvUIObjectsCore::supportedProperties(entity), hasUtils));
    _objectController->setHeaderConfiguration(ObjectHeaderView::Configuration(object->entity(), object));
    _container->showChild(_objectController.get());
}

void ToOneVC::dropObjectController()
{
    if (!_objectController)
        return;
    // Editing ends while _shownObject is still set, so that a last change is written. After the
    // reset, whileShown() ignores whatever the dying editor reports.
    _objectController->endEditing();
    Loom::destroyLater(std::move(_objectController));
    _shownObject.reset();
}

std::unique_ptr<Loom::ViewController> ToOneVC::makePlaceholder()
{
    auto* placeholder = new ObjectPlaceholderView(*_request);
    // Holds its own reference to the request, so the button acts on the one that the placeholder
    // was made for, even if the page has since moved on. The object may have been deleted since
    // the buttons were last enabled, hence the check.
    connect(placeholder, &ObjectPlaceholderView::createRequested, this, [this, request = _request] {
        if (request->object()->isDeleted())
            return;
        request->addObject();
        // The relationship now has an object, so this replaces the placeholder with the editor.
        update();
    });
    connect(placeholder, &ObjectPlaceholderView::selectRequested, this,
            [this, request = _request] { Q_EMIT pickerWanted(request->object(), request->relationship()); });
    return Loom::ViewController::view(placeholder);
}

std::unique_ptr<ObjectController> ToOneVC::makeObjectController()
{
    // A dropped editor lives on for a moment, and may outlive the page: the page is the context of what it reports.
    const auto whileShown = [this](auto callback) {
        return [this, callback](const auto&... arguments) {
            // A copy, so that the callback keeps its object even if it leads the page to reset
            // _shownObject.
            if (const ObjectRef object = _shownObject)
                callback(object, arguments...);
        };
    };

    auto editor = std::make_unique<ObjectController>();
    connect(editor.get(), &ObjectController::changed, this,
            whileShown([](const ObjectRef& object, const Change& change) {
                OrvKit::setObjectValue(object, change.newValue, change.attribute);
            }));
    connect(editor.get(), &ObjectController::relationshipChosen, this,
            whileShown([this](const ObjectRef& object, const NSRelationshipDescription* relationship) {
                Q_EMIT relationshipChosen(relationship, object);
            }));
    connect(editor.get(), &ObjectController::fetchedPropertyChosen, this,
            whileShown([this](const ObjectRef& object, const NSFetchedPropertyDescription* property) {
                Q_EMIT fetchedPropertyChosen(object, property);
            }));
    connect(editor.get(), &ObjectController::utilsRequested, this,
            whileShown([this](const ObjectRef& object, const NSPropertyDescription* property, QWidget* view,
                              const std::function<void()>& dismissed) {
                // Checked at each report, as the presenter may be absent.
                if (utilsPresenter)
                    utilsPresenter->presetUtils(std::make_shared<UtilsRequest>(object, property), view, nullptr,
                                                dismissed);
            }));
    return editor;
}

} // namespace OrvUIGraph
