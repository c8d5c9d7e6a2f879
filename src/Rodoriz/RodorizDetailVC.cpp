/*
 * Switches the pane between the project detail and the message, depending on whether a
 * configuration is stored, and passes title edits and open requests on to its owner.
 */
#include "RodorizDetailVC.h"

#include <Keel/Fatal.h>

namespace Rodoriz {

void RodorizDetailVC::updateUI()
{
    Keel::precondition(isViewLoaded(), "The detail pane is updated before its view is loaded.");
    // Copied before it is replaced, because the detail compares against what it showed before.
    const auto previous = _detailVC.configuration();
    _detailVC.setConfiguration(_configuration);
    if (_configuration)
        _detailContainer->showChild(&_detailVC);
    else
        _detailContainer->showChild(&_noSelectionVC);
    // An unloaded detail would fail its own precondition; it updates itself once its view loads.
    if (_detailVC.isViewLoaded())
        _detailVC.updateUI(previous);
}

void RodorizDetailVC::loadView()
{
    _detailContainer = setView(new Loom::ContainerView);
    _detailContainer->setBackgroundConfiguration({.backgroundColor = Loom::Colors::controlBackground()});
}

void RodorizDetailVC::viewDidLoad()
{
    _detailVC.delegate = static_cast<RodorizProjectDetailVCDelegate*>(this);
    connect(&_detailVC, &RodorizProjectDetailVC::openRequested, this, &RodorizDetailVC::openRequested);
    updateUI();
}

void RodorizDetailVC::projectDetailVCDidChangeTitle(RodorizProjectDetailVC&, const QString& title)
{
    if (delegate)
        delegate->detailVCDidChangeTitle(*this, title);
}

} // namespace Rodoriz
