/*
 * Writes each choice made on the setup screen into the project record and saves it. Choosing a
 * model changes only the record, while choosing a location also lists the models again and
 * reconfigures the screen. _choices links the rows to the record: chooseModel() looks up the
 * reported row there to get the file, so it must match the rows on show.
 */
#include "DefaultOrvSetupVC.h"

#include "SBProject+Setup.h"

#include <Cabinet/Store.h>

namespace Rodoriz {

using Cabinet::SBProject;

DefaultOrvSetupVC::DefaultOrvSetupVC(SBProject project)
    : _project(std::move(project))
{}

void DefaultOrvSetupVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void DefaultOrvSetupVC::viewDidLoad()
{
    _container->showChild(&_vc);
    using OrvSetup::OrvSetupVC;
    connect(&_vc, &OrvSetupVC::modelChosen, this, &DefaultOrvSetupVC::chooseModel);
    connect(&_vc, &OrvSetupVC::modelUrlChosen, this, [this](const std::optional<QUrl>& url) {
        // A model chosen below another location means nothing below this one.
        if (url != _project.modelUrl())
            _project.setRelativeModelPath(std::nullopt);
        chooseLocation(&SBProject::setModelUrl, url);
    });
    connect(&_vc, &OrvSetupVC::storeUrlChosen, this,
            [this](const std::optional<QUrl>& url) { chooseLocation(&SBProject::setStoreUrl, url); });
    showProject(ModelFileCache::Listing::Reuse);
}

void DefaultOrvSetupVC::showProject(ModelFileCache::Listing listing)
{
    // The choices come first: the chooser reports the row it selects while it is being configured.
    _choices = modelChoices(_project, listing);
    _vc.setConfiguration(projectVCConfiguration(_project, _choices));
}

void DefaultOrvSetupVC::chooseModel(const std::optional<OrvSetup::ModelItem>& item)
{
    // No item clears both values. An item that _choices does not know leaves both as they were.
    if (!item) {
        _project.setModelUrl(std::nullopt);
        _project.setRelativeModelPath(std::nullopt);
    } else if (const auto file = _choices.file(*item)) {
        _project.setModelUrl(file->url);
        _project.setRelativeModelPath(file->relativePath);
    }
    _project.store().save();
}

void DefaultOrvSetupVC::chooseLocation(LocationSetter setLocation, const std::optional<QUrl>& url)
{
    (_project.*setLocation)(url);
    // Fresh walks the folder even if its modification time is unchanged, as it can be after a
    // model was added in a subfolder.
    showProject(ModelFileCache::Listing::Fresh);
    _project.store().save();
}

} // namespace Rodoriz
