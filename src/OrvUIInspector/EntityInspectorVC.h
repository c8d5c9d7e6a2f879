#pragma once

#include "Forward.h"

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>

namespace OrvUIInspector {

/// The facts of the entity that is chosen in the sidebar, or a message while there is none.
class EntityInspectorVC final : public Loom::ViewController {
public:
    struct Configuration {
        const NSEntityDescription* entity = nullptr;
    };

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

protected:
    void loadView() override;
    void viewDidLoad() override { apply(); }

private:
    void apply();

    std::optional<Configuration> _configuration;
    std::unique_ptr<Loom::ViewController> _entityVC;
    Loom::MessageVC _message{{.text = "No Entity Selected", .symbol = "e.square"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
