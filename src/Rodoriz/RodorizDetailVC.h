#pragma once

#include "RodorizProjectDetailVC.h"

#include <Keel/Weak.h>
#include <Loom/MessageView.h>

namespace Rodoriz {

class RodorizDetailVC;

class RodorizDetailVCDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// After every edit of the title, changed or not.
    virtual void detailVCDidChangeTitle(RodorizDetailVC& pane, const QString& title) = 0;
};

/// The right-hand pane of the picker: the selected project, or a message that there is none.
/// Not a configured controller: a configuration is only stored, and shown when its owner calls updateUI().
class RodorizDetailVC final : public Loom::ViewController, private RodorizProjectDetailVCDelegate {
    Q_OBJECT

public:
    using Configuration = RodorizProjectDetailVC::Configuration;

    Keel::Weak<RodorizDetailVCDelegate> delegate;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Only stores it.
    void setConfiguration(std::optional<Configuration> configuration) { _configuration = std::move(configuration); }
    /// The view must be loaded.
    void updateUI();

    RodorizProjectDetailVC& detailVC() { return _detailVC; }

Q_SIGNALS:
    /// The user pressed "Open Project".
    void openRequested();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void projectDetailVCDidChangeTitle(RodorizProjectDetailVC&, const QString& title) override;

    std::optional<Configuration> _configuration;
    Loom::ContainerView* _detailContainer = nullptr; // The view.
    RodorizProjectDetailVC _detailVC;
    Loom::MessageVC _noSelectionVC{{.text = "No Project Selected"}};
};

} // namespace Rodoriz
