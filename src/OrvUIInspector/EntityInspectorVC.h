#pragma once

#include "Forward.h"

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>

namespace OrvUIInspector {

/// What the entity inspector shows.
struct EntityInspectorConfiguration {
    const NSEntityDescription* entity = nullptr;
};

/// The facts of the entity that is chosen in the sidebar, or a message while there is none.
class EntityInspectorVC final : public Loom::ConfiguredViewController<EntityInspectorConfiguration> {
protected:
    void loadView() override;

private:
    void applyConfiguration() override;

    std::unique_ptr<Loom::ViewController> _entityVC;
    Loom::MessageVC _message{{.text = "No Entity Selected", .symbol = "e.square"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
