#pragma once

#include "Forward.h"

#include <Keel/Callback.h>
#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <OrvUIObject/ObjectGroupController.h>

namespace OrvUIInspector {

/// The editor of the selected objects, or a message while there are none.
class ObjectsInspectorVC final
    : public Loom::ConfiguredViewController<OrvUIObject::ObjectGroupController::Configuration> {
public:
    Keel::Callback<void(const NSRelationshipDescription*)> onRelationship;
    Keel::Callback<void(const NSFetchedPropertyDescription*)> onFetchedProperty;

    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter) { _objectController.utilsPresenter = presenter; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void applyConfiguration() override;

    OrvUIObject::ObjectGroupController _objectController;
    Loom::MessageVC _message{{.text = "No Object Selected", .symbol = "cube"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
