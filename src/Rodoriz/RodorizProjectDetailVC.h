#pragma once

#include "Forward.h"
#include "RodorizProjectMetadata.h"

#include <Keel/Weak.h>
#include <Loom/Button.h>
#include <Loom/ContainerView.h>
#include <Loom/Label.h>
#include <Loom/TextField.h>

namespace Rodoriz {

class RodorizProjectDetailVC;

class RodorizProjectDetailVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    virtual void projectDetailVCDidChangeTitle(RodorizProjectDetailVC& detail, const QString& title) = 0;
};

/// One project in the picker: its editable title, its setup view and the button that opens it.
/// Not a configured controller: a configuration is only stored, and shown by updateUI() with the one before it.
class RodorizProjectDetailVC final : public Loom::ViewController {
    Q_OBJECT

public:
    /// Callers know it as RodorizDetailVC::Configuration.
    struct Configuration {
        RodorizProjectMetadata project;
        ConfiguratorRef configurator;
    };

    Keel::Weak<RodorizProjectDetailVCDelegate> delegate;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Only stores it.
    void setConfiguration(std::optional<Configuration> configuration) { _configuration = std::move(configuration); }
    /// The view must be loaded.
    void updateUI(const std::optional<Configuration>& previousConfiguration);

    /// Loads the view.
    Loom::TextField* titleLabel();

Q_SIGNALS:
    /// The user pressed "Open Project".
    void openRequested();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void updateOpenButton();

    std::optional<Configuration> _configuration;
    QMetaObject::Connection _setupChanges;
    // Owned by the view.
    Loom::ContainerView* _container = nullptr;
    Loom::TextField* _titleLabel = nullptr;
    Loom::Button* _openButton = nullptr;
    /// Why the project cannot be opened yet, beside the button.
    Loom::Label* _reasonLabel = nullptr;
};

} // namespace Rodoriz
