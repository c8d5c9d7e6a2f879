/*
 * Hands one configuration down to three inspectors and sends clicks back up with the selected
 * object added. A new configuration or a context event reaches the objects and entity inspectors
 * through configure(), which does nothing until the view is loaded. The violations are recomputed
 * by update() on context events, loaded or not. Which inspector is visible is a separate matter,
 * settled by switchToInspector().
 */
#include "InspectorVC.h"

namespace OrvUIInspector {

void InspectorVC::setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter)
{
    _objectsInspector.setUtilsPresenter(presenter);
}

void InspectorVC::setConfiguration(Configuration configuration)
{
    // Keeps the old model alive until the inspectors have let go of its descriptions.
    const auto previous = std::exchange(_configuration, std::move(configuration));
    // A mere change of selection or entity keeps the violations and the flag. A context that
    // arrives with pending changes starts with the flag false, so its first update checks all
    // objects, and later changes build on that result.
    if (previous.context != _configuration.context) {
        // A context without changes has no conflicts, so the first change needs only be checked itself.
        const auto& context = _configuration.context;
        _hasCheckedConflicts = context && !context->hasChanges();
        _uniquenessViolationsVC.setUniquenessViolations({});
    }
    configure();
}

void InspectorVC::setInspector(std::optional<Inspector> inspector)
{
    // Nullopt is stored but switches nothing: after Entity and then nullopt, inspector() is empty,
    // while currentInspector() still gives Entity and its page stays up.
    _inspector = inspector;
    if (isViewLoaded())
        switchToInspector();
}

void InspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
    _container->setBackgroundConfiguration({.backgroundColor = Loom::Colors::controlBackground()});
}

void InspectorVC::viewDidLoad()
{
    connect(&_objectsInspector, &ObjectsInspectorVC::relationshipChosen, this,
            [this](const NSRelationshipDescription* relationship) {
                // The inner signal names no object. With none or several selected there is no
                // single one to name, and the click is dropped.
                if (const auto object = onlySelectedObject())
                    Q_EMIT relationshipChosen(object, relationship);
            });
    connect(&_objectsInspector, &ObjectsInspectorVC::fetchedPropertyChosen, this,
            [this](const NSFetchedPropertyDescription* property) {
                if (const auto object = onlySelectedObject())
                    Q_EMIT fetchedPropertyChosen(object, property);
            });
    switchToInspector();
}

void InspectorVC::configure()
{
    if (!isViewLoaded())
        return;
    if (const auto& selected = _configuration.selectedObjects)
        _objectsInspector.setConfiguration({{selected->objects, selected->entity, selected->properties}});
    else
        _objectsInspector.setConfiguration(std::nullopt);
    _entityInspector.setConfiguration({{_configuration.entity}});
}

void InspectorVC::contextDidChange(const OrvKit::CoreDataChanges& changes)
{
    update(&changes);
}

void InspectorVC::update(const OrvKit::CoreDataChanges* changes)
{
    configure();
    const auto& context = _configuration.context;
    if (!context)
        return;
    // A reference to the set that the next statement replaces. It is read while the argument is
    // computed, which is finished before the setter stores the new set.
    const auto& before = _uniquenessViolationsVC.uniquenessViolations();
    _uniquenessViolationsVC.setUniquenessViolations(changes && _hasCheckedConflicts
                                                        ? OrvKit::updatedConstraintConflicts(context, before, *changes)
                                                        : OrvKit::detectConstraintConflicts(context));
    _hasCheckedConflicts = true;
}

void InspectorVC::switchToInspector()
{
    if (!_inspector)
        return;
    _currentInspector = _inspector;
    _container->showChild(&controllerFor(*_inspector));
}

Loom::ViewController& InspectorVC::controllerFor(Inspector inspector)
{
    switch (inspector) {
    case Inspector::Objects:
        return _objectsInspector;
    case Inspector::Entity:
        return _entityInspector;
    case Inspector::UniquenessViolatons:
        return _uniquenessViolationsVC;
    }
    // Reached only by a value outside the enumeration; the switch returns for all three
    // inspectors.
    Keel::fatal("no such inspector");
}

ObjectRef InspectorVC::onlySelectedObject() const
{
    const auto& selected = _configuration.selectedObjects;
    return selected && selected->objects.size() == 1 ? selected->objects.at(0) : nullptr;
}

} // namespace OrvUIInspector
