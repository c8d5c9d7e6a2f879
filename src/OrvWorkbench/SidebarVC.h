#pragma once

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <Plinth/ModelVC.h>

namespace OrvWorkbench {

/// The editor's left pane: the model tree, or a message while no project is open.
class SidebarVC final : public Loom::ConfiguredViewController<Plinth::ModelView::Configuration> {
    Q_OBJECT

Q_SIGNALS:
    /// As the model tree reports it.
    void entryChosen(const std::optional<Plinth::Selection>& selection);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void applyConfiguration() override;

    Plinth::ModelVC _modelVC;
    Loom::MessageVC _message{{.text = "not configured"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvWorkbench
