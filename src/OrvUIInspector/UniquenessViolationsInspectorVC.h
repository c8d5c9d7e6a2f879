#pragma once

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <OrvKit/NSManagedObjectContext+Uniqueness.h>

namespace OrvUIInspector {

/// The unsaved objects that violate a uniqueness constraint, or a message that there are none.
class UniquenessViolationsInspectorVC final : public Loom::ViewController {
public:
    UniquenessViolationsInspectorVC();
    ~UniquenessViolationsInspectorVC() override;

    const OrvKit::ConstraintConflicts& uniquenessViolations() const { return _uniquenessViolations; }
    void setUniquenessViolations(OrvKit::ConstraintConflicts violations);

protected:
    void loadView() override;
    void viewDidLoad() override { apply(); }

private:
    class ContentVC;

    void apply();

    OrvKit::ConstraintConflicts _uniquenessViolations;
    std::unique_ptr<ContentVC> _contentVC;
    Loom::MessageVC _message{{.text = "No Uniqueness Violations", .symbol = "checkmark.circle"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
