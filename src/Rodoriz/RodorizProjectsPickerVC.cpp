/*
 * Couples the list of projects with the detail pane beside it and turns what both report into
 * calls to the delegate. A selection passes through showDetail(), which asks the delegate for a
 * configurator and gives it to the pane together with the project. The pane's own configuration is
 * the only record of which project it shows, and reports from the pane are matched to a project
 * through it.
 */
#include "RodorizProjectsPickerVC.h"

namespace Rodoriz {

namespace {

constexpr int minimumListWidth = 200;

} // namespace

void RodorizProjectsPickerVC::updateUI()
{
    if (!isViewLoaded())
        return;
    _listVC.setConfiguration(_configuration);
    _listVC.updateUI();
    // Runs after the list's update because the pane follows the selection that the list holds by
    // then.
    showDetail(_listVC.configuration().selectedProject);
}

void RodorizProjectsPickerVC::showDetail(const std::optional<RodorizProjectMetadata>& project)
{
    // A title that is being typed belongs to the project shown until now.
    if (_detailVC.isViewLoaded())
        Loom::endEditing(_detailVC.view());

    const ConfiguratorRef configurator =
        project && delegate ? delegate->projectsPickerVCProjectConfiguratorFor(*this, *project) : nullptr;
    if (project && configurator)
        configureDetail({{*project, configurator}});
    else
        configureDetail(std::nullopt);
}

void RodorizProjectsPickerVC::updateTitle(const QString& title, const QString& id)
{
    _listVC.updateTitle(title, id);
    // Matched by id, as the title is what changes. With "a" in the pane, a new title for "b"
    // reaches only the list. The configurator is kept, so the delegate is not asked for another.
    if (const auto& shown = _detailVC.configuration(); shown && shown->project.id == id)
        configureDetail({{{id, title}, shown->configurator}});
}

void RodorizProjectsPickerVC::viewDidLoad()
{
    SplitViewController::viewDidLoad();
    addSplitViewItem({.viewController = &_listVC,
                      .behavior = Loom::SplitViewItem::Behavior::Sidebar,
                      .minimumThickness = minimumListWidth,
                      .preferredThickness = minimumListWidth});
    addSplitViewItem({.viewController = &_detailVC});
    // The delegate bases are private, so these conversions are possible only inside the class.
    _detailVC.delegate = static_cast<RodorizDetailVCDelegate*>(this);
    _listVC.delegate = static_cast<ProjectsListVCDelegate*>(this);
    connect(&_detailVC, &RodorizDetailVC::openRequested, this, [this] {
        if (const auto project = projectInDetail(); project && delegate)
            delegate->projectsPickerVCDidRequestOpeningOf(*this, *project);
    });
    // Comes last: it may ask the delegate for a configurator, and it shows a configuration that
    // was stored before the view existed.
    updateUI();
}

void RodorizProjectsPickerVC::projectsListVCDidSelect(ProjectsListVC&,
                                                      const std::optional<RodorizProjectMetadata>& project)
{
    // The delegate is thus asked for the configurator before it hears of the selection.
    showDetail(project);
    if (delegate)
        delegate->projectsPickerVCDidSelect(*this, project);
}

void RodorizProjectsPickerVC::projectsListVCDidRequestDeletionOf(ProjectsListVC&, const RodorizProjectMetadata& project)
{
    if (delegate)
        delegate->projectsPickerVCDeleteProjectFor(*this, project);
}

void RodorizProjectsPickerVC::projectsListVCDidRequestCreationOfProject(ProjectsListVC&)
{
    if (delegate)
        delegate->projectsPickerVCDidRequestCreationOfProject(*this);
}

void RodorizProjectsPickerVC::projectsListVCOnSecondaryAction(ProjectsListVC&, const RodorizProjectMetadata& project)
{
    if (delegate)
        delegate->projectsPickerVCDidRequestOpeningOf(*this, project);
}

void RodorizProjectsPickerVC::detailVCDidChangeTitle(RodorizDetailVC&, const QString& title)
{
    if (const auto project = projectInDetail(); project && delegate)
        delegate->projectsPickerVCDidChangeTitle(*this, title, *project);
}

std::optional<RodorizProjectMetadata> RodorizProjectsPickerVC::projectInDetail() const
{
    const auto& shown = _detailVC.configuration();
    return shown ? std::optional(shown->project) : std::nullopt;
}

void RodorizProjectsPickerVC::configureDetail(std::optional<RodorizDetailVC::Configuration> configuration)
{
    // Stored even while the pane has no view, since only updateUI() needs one.
    _detailVC.setConfiguration(std::move(configuration));
    if (_detailVC.isViewLoaded())
        _detailVC.updateUI();
}

} // namespace Rodoriz
