#pragma once

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <OrvUIGraph/GraphController.h>

namespace OrvWorkbench {

/// The editor's middle pane: the navigator, or a message while nothing is chosen in the sidebar.
class EditorContentVC final : public Loom::ViewController {
public:
    OrvUIGraph::GraphController& graphVC() { return _graphVC; }
    const OrvUIGraph::GraphController& graphVC() const { return _graphVC; }

    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter) { _graphVC.utilsPresenter = presenter; }

    // Both need the view to be loaded.

    void showNavigator(OrvUIGraph::GraphController::Configuration configuration);
    /// Empties the navigator, which lets go of its context.
    void showNoSelection();

protected:
    void loadView() override;

private:
    OrvUIGraph::GraphController _graphVC;
    Loom::MessageVC _message{{.text = "No Entity Selected", .symbol = "e.square"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvWorkbench
