/*
 * Wraps the group editor for use as an inspector page: configurations go in through
 * applyConfiguration(), clicks come out as signals.
 */
#pragma once

#include "Forward.h"

#include <Loom/ContainerView.h>
#include <Loom/MessageView.h>
#include <OrvUIObject/ObjectGroupController.h>

namespace OrvUIInspector {

/// The editor of the selected objects, or a message while there are none.
class ObjectsInspectorVC final
    : public Loom::ConfiguredViewController<OrvUIObject::ObjectGroupController::Configuration> {
    Q_OBJECT

public:
    // Goes straight to the editor, so it can be set before the view is loaded.
    void setUtilsPresenter(OrvUIControls::UtilsPresenting* presenter) { _objectController.utilsPresenter = presenter; }

Q_SIGNALS:
    // Neither signal says which object was clicked; the receiver has to know the selection.
    void relationshipChosen(const OrvUIInspector::NSRelationshipDescription* relationship);
    void fetchedPropertyChosen(const OrvUIInspector::NSFetchedPropertyDescription* property);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void applyConfiguration() override;

    // Held by value, so it lives through changes of selection and its connections are made just
    // once.
    OrvUIObject::ObjectGroupController _objectController;
    Loom::MessageVC _message{{.text = "No Object Selected", .symbol = "cube"}};
    Loom::ContainerView* _container = nullptr; // The view.
};

} // namespace OrvUIInspector
