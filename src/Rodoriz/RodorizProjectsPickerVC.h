#pragma once

#include "ProjectsListVC.h"
#include "RodorizDetailVC.h"

#include <Keel/Weak.h>
#include <Loom/SplitViewController.h>

namespace Rodoriz {

class RodorizProjectsPickerVC;

class RodorizProjectsPickerVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// Null leaves the detail pane without a project.
    virtual ConfiguratorRef projectsPickerVCProjectConfiguratorFor(RodorizProjectsPickerVC& picker,
                                                                   const RodorizProjectMetadata& project) = 0;
    virtual void projectsPickerVCDidChangeTitle(RodorizProjectsPickerVC& picker, const QString& title,
                                                const RodorizProjectMetadata& project) = 0;
    virtual void projectsPickerVCDeleteProjectFor(RodorizProjectsPickerVC& picker,
                                                  const RodorizProjectMetadata& project) = 0;
    virtual void projectsPickerVCDidSelect(RodorizProjectsPickerVC& picker,
                                           const std::optional<RodorizProjectMetadata>& project) = 0;
    virtual void projectsPickerVCDidRequestCreationOfProject(RodorizProjectsPickerVC& picker) = 0;
    virtual void projectsPickerVCDidRequestOpeningOf(RodorizProjectsPickerVC& picker,
                                                     const RodorizProjectMetadata& project) = 0;
};

/// What a window shows while no project is open: the list of projects beside the selected one's detail.
/// It changes no project: requests go up to the delegate, and their results come back as calls.
class RodorizProjectsPickerVC final : public Loom::SplitViewController,
                                      private ProjectsListVCDelegate,
                                      private RodorizDetailVCDelegate {
public:
    Keel::Weak<RodorizProjectsPickerVCDelegate> delegate;

    const ProjectsListVC::Configuration& configuration() const { return _configuration; }
    /// Only stores it.
    void setConfiguration(ProjectsListVC::Configuration configuration) { _configuration = std::move(configuration); }
    /// Shows the configuration, once the view is loaded.
    void updateUI();

    /// Asks the delegate for a new configurator each time.
    void showDetail(const std::optional<RodorizProjectMetadata>& project);
    void updateTitle(const QString& title, const QString& id);

    ProjectsListVC& listVC() { return _listVC; }
    RodorizDetailVC& detailVC() { return _detailVC; }

protected:
    void viewDidLoad() override;

private:
    void projectsListVCDidSelect(ProjectsListVC&, const std::optional<RodorizProjectMetadata>& project) override;
    void projectsListVCDidRequestDeletionOf(ProjectsListVC&, const RodorizProjectMetadata& project) override;
    void projectsListVCDidRequestCreationOfProject(ProjectsListVC&) override;
    void projectsListVCOnSecondaryAction(ProjectsListVC&, const RodorizProjectMetadata& project) override;
    void detailVCDidChangeTitle(RodorizDetailVC&, const QString& title) override;

    std::optional<RodorizProjectMetadata> projectInDetail() const;
    void configureDetail(std::optional<RodorizDetailVC::Configuration> configuration);

    ProjectsListVC::Configuration _configuration;
    ProjectsListVC _listVC;
    RodorizDetailVC _detailVC;
};

} // namespace Rodoriz
