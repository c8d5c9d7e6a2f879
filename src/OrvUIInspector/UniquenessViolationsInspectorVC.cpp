/*
 * Keeps the current violations and shows them as an outline with a footer, or a message when the
 * set is empty. Violations may be set at any time: before the view is loaded they are only stored,
 * and viewDidLoad() applies them later.
 */
#include "UniquenessViolationsInspectorVC.h"

#include "FooterDetails.h"
#include "ViolationsOutlineView.h"

#include <Loom/Layout.h>
#include <Loom/ScrollView.h>

namespace OrvUIInspector {

/// The outline above its footer.
class UniquenessViolationsInspectorVC::ContentVC final : public Loom::ViewController {
public:
    void show(const OrvKit::ConstraintConflicts& violations)
    {
        // Forces loadView() to run, which creates the outline and the footer. Without it both
        // pointers would still be null at the first call.
        view();
        _outline->setItems(UniquenessViolationsInspectorModel::itemsFor(violations));
        _footerDetails->setNumberOfConstraintViolations(std::ssize(violations));
    }

protected:
    void loadView() override
    {
        _outline = new ViolationsOutlineView;
        _footerDetails = new FooterDetails;
        auto* footer = new Loom::FloatingFooterView(Qt::AlignRight);
        footer->setContent(Loom::Column{_footerDetails}.margins(10).makeView());
        setView(new Loom::ScrollView(_outline))->setFloatingFooterView(footer);
    }

private:
    // Owned by the view.
    ViolationsOutlineView* _outline = nullptr;
    FooterDetails* _footerDetails = nullptr;
};

UniquenessViolationsInspectorVC::UniquenessViolationsInspectorVC()
    : _contentVC(std::make_unique<ContentVC>())
{}

// Defined here, where ContentVC is complete, because the unique_ptr has to be able to delete it.
UniquenessViolationsInspectorVC::~UniquenessViolationsInspectorVC() = default;

void UniquenessViolationsInspectorVC::setUniquenessViolations(OrvKit::ConstraintConflicts violations)
{
    _uniquenessViolations = std::move(violations);
    if (isViewLoaded())
        apply();
}

void UniquenessViolationsInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void UniquenessViolationsInspectorVC::apply()
{
    // Done for an empty set too, so that the hidden outline drops its old rows and the objects
    // they name.
    _contentVC->show(_uniquenessViolations);
    if (_uniquenessViolations.empty())
        _container->showChild(&_message);
    else
        _container->showChild(_contentVC.get());
}

} // namespace OrvUIInspector
