#pragma once

#include "Configuration.h"
#include "EntityInspectorVC.h"
#include "Inspector.h"
#include "ObjectsInspectorVC.h"
#include "UniquenessViolationsInspectorVC.h"

#include <OrvKit/CoreDataChanges.h>

namespace OrvUIInspector {

/// The right-hand pane of the editor. It shows one of three inspectors, and keeps all of them up to date.
class InspectorVC final : public Loom::ViewController {
    Q_OBJECT

public:
    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter);

    const Configuration& configuration() const { return _configuration; }
    /// Shown only if the view is loaded; loading it later does not catch up.
    void setConfiguration(Configuration configuration);

    /// The one asked for, and the one shown.
    std::optional<Inspector> inspector() const { return _inspector; }
    std::optional<Inspector> currentInspector() const { return _currentInspector; }
    void setInspector(std::optional<Inspector> inspector);

    ObjectsInspectorVC& objectsInspector() { return _objectsInspector; }
    EntityInspectorVC& entityInspector() { return _entityInspector; }
    UniquenessViolationsInspectorVC& uniquenessViolationsVC() { return _uniquenessViolationsVC; }

    void contextDidChange(const OrvKit::CoreDataChanges& changes);
    void contextDidSave(const OrvKit::CoreDataChanges&) { update(nullptr); }

Q_SIGNALS:
    /// A click on a count while exactly one object is selected.
    void relationshipChosen(const OrvUIInspector::ObjectRef& object,
                            const OrvUIInspector::NSRelationshipDescription* relationship);
    void fetchedPropertyChosen(const OrvUIInspector::ObjectRef& object,
                               const OrvUIInspector::NSFetchedPropertyDescription* property);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void configure();
    /// Without changes, every object is checked for conflicts again. They are not copied, since they may name a
    /// million objects.
    void update(const OrvKit::CoreDataChanges* changes);
    void switchToInspector();
    Loom::ViewController& controllerFor(Inspector inspector);
    /// Null unless exactly one is selected.
    ObjectRef onlySelectedObject() const;

    Configuration _configuration;
    std::optional<Inspector> _inspector;
    std::optional<Inspector> _currentInspector;
    ObjectsInspectorVC _objectsInspector;
    EntityInspectorVC _entityInspector;
    UniquenessViolationsInspectorVC _uniquenessViolationsVC;
    /// Whether the violations shown are those of the context, and can be brought up to date by a change.
    bool _hasCheckedConflicts = false;
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
