#pragma once

#include "Forward.h"

#include <Keel/Callback.h>
#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <OrvUIObject/ObjectGroupController.h>

namespace OrvUIInspector {

/// The editor of the selected objects, or a message while there are none.
class ObjectsInspectorVC final : public Loom::ViewController {
public:
    using Configuration = OrvUIObject::ObjectGroupController::Configuration;

    Keel::Callback<void(const NSRelationshipDescription*)> onRelationship;
    Keel::Callback<void(const NSFetchedPropertyDescription*)> onFetchedProperty;

    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter) { _objectController.utilsPresenter = presenter; }

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void apply();

    std::optional<Configuration> _configuration;
    OrvUIObject::ObjectGroupController _objectController;
    Loom::MessageVC _message{{.text = "No Object Selected", .symbol = "cube"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
