#include "RodorizVC.h"

#include <Keel/Fatal.h>
#include <Loom/Alert.h>
#include <Loom/TextField.h>
#include <OrvUIControls/UtilsProvider.h>
#include <OrvUIGraph/ObjectGraphRequest.h>

namespace Rodoriz {

using OrvUIGraph::GraphRequestRef;
using OrvWorkbench::EditorVC;

namespace {

/// Only a page with a table has a column layout.
std::optional<QString> viewNameOf(const GraphRequestRef& request)
{
    const auto* objects = request->asObjects();
    return objects ? std::optional(objects->objectsViewRequest().entity()->name()) : std::nullopt;
}

} // namespace

RodorizVC::RodorizVC()
    : _utilsPresenter(std::make_shared<OrvUIControls::UtilsProvider>())
{}

RodorizVC::~RodorizVC()
{
    dropWeakReferences();
}

void RodorizVC::setPickerConfiguration(ProjectsListVC::Configuration configuration)
{
    _pickerConfiguration = std::move(configuration);
    if (isViewLoaded())
        _pickerVC.setConfiguration(_pickerConfiguration);
}

void RodorizVC::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (isViewLoaded())
        configure();
}

bool RodorizVC::saveContext()
{
    if (!editing())
        return true;
    Loom::commitEditing(view());
    try {
        editing()->stack->context()->save();
        return true;
    } catch (const Keel::ExceptionError& error) {
        Loom::Alert::critical("Your changes could not be saved", error.message()).beginSheetModal(view());
        return false;
    }
}

void RodorizVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void RodorizVC::viewDidLoad()
{
    _pickerVC.delegate = static_cast<RodorizProjectsPickerVCDelegate*>(this);
    _editorVC.setDelegate(this);
    _editorVC.setUtilsPresenter(&_utilsPresenter);
    _pickerVC.setConfiguration(_pickerConfiguration);
    configure();
    updatePickerUI();
}

void RodorizVC::configure()
{
    if (!_configuration) {
        _container->removeChild();
    } else if (editing()) {
        _editorVC.setConfiguration({{Loom::identifierPrefix + ".orv6", editing()->stack, true}});
        _container->showChild(&_editorVC);
    } else {
        _container->showChild(&_pickerVC);
        _editorVC.setConfiguration(std::nullopt);
    }
}

void RodorizVC::editorVCDidChangeState(EditorVC&, const OrvUIGraph::GraphState& state,
                                       const std::vector<GraphRequestRef>& requests)
{
    if (delegate)
        delegate->rodorizVCDidChangeState(*this, state, requests);
}

std::optional<Loom::ColumnConfiguration> RodorizVC::editorVCColumnConfigurationFor(EditorVC&,
                                                                                   const GraphRequestRef& request)
{
    const auto viewName = viewNameOf(request);
    return projectsDelegate && viewName ? projectsDelegate->rodorizVCColumnConfigurationForView(*this, *viewName)
                                        : std::nullopt;
}

void RodorizVC::editorVCDidChangeColumnConfiguration(EditorVC&, const Loom::ColumnConfiguration& layout,
                                                     const GraphRequestRef& request)
{
    if (const auto viewName = viewNameOf(request); projectsDelegate && viewName)
        projectsDelegate->rodorizVCDidChangeColumnConfiguration(*this, layout, *viewName);
}

ConfiguratorRef RodorizVC::projectsPickerVCProjectConfiguratorFor(RodorizProjectsPickerVC&,
                                                                  const RodorizProjectMetadata& project)
{
    Keel::precondition(projectsDelegate.get(), "only a delegate knows a project's configurator");
    return projectsDelegate->rodorizVCProjectConfiguratorFor(*this, project);
}

void RodorizVC::projectsPickerVCDidChangeTitle(RodorizProjectsPickerVC&, const QString& title,
                                               const RodorizProjectMetadata& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidChangeTitle(*this, title, project);
}

void RodorizVC::projectsPickerVCDeleteProjectFor(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDeleteProjectFor(*this, project);
}

void RodorizVC::projectsPickerVCDidSelect(RodorizProjectsPickerVC&,
                                          const std::optional<RodorizProjectMetadata>& project)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidSelect(*this, project);
}

void RodorizVC::projectsPickerVCDidRequestCreationOfProject(RodorizProjectsPickerVC&)
{
    if (projectsDelegate)
        projectsDelegate->rodorizVCDidRequestCreationOfProject(*this);
}

void RodorizVC::projectsPickerVCDidRequestOpeningOf(RodorizProjectsPickerVC&, const RodorizProjectMetadata& project)
{
    if (delegate)
        delegate->rodorizVCDidRequestOpeningOf(*this, project);
}

} // namespace Rodoriz
