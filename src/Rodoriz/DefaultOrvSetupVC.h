#pragma once

#include "DefaultRodorizModel.h"
#include "ModelFileCache.h"

#include <Cabinet/SBProject.h>
#include <Loom/ContainerView.h>
#include <OrvSetup/OrvSetupVC.h>

namespace Rodoriz {

/// The setup screen of one project record. Every choice is written into the record and saved.
class DefaultOrvSetupVC final : public Loom::ViewController {
public:
    explicit DefaultOrvSetupVC(Cabinet::SBProject project);

    const Cabinet::SBProject& project() const { return _project; }
    OrvSetup::OrvSetupVC& vc() { return _vc; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    using LocationSetter = void (Cabinet::SBProject::*)(const std::optional<QUrl>&);

    void showProject(ModelFileCache::Listing listing);
    void chooseModel(const std::optional<OrvSetup::ModelItem>& item);
    void chooseLocation(LocationSetter setLocation, const std::optional<QUrl>& url);

    Cabinet::SBProject _project;
    DefaultRodorizModel _choices;
    Loom::ContainerView* _container = nullptr; // The view.
    OrvSetup::OrvSetupVC _vc;
};

} // namespace Rodoriz
