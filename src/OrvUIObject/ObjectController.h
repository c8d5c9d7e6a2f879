#pragma once

#include "ObjectView.h"

#include <Loom/ViewController.h>

namespace OrvUIControls {
class ValidationErrorPopover;
}

namespace OrvUIObject {

/// The editor of one unified object. It shows validation errors itself and reports everything else; its host writes
/// the edits, and sets the configurations again whenever the data has changed.
class ObjectController final : public Loom::ConfiguredViewController<ObjectView::Configuration> {
    Q_OBJECT

public:
    ObjectController();
    ~ObjectController() override;

    /// Handed to the view, which keeps it: rows go by the flags of their items.
    HasUtils hasUtils;

    const std::optional<ObjectHeaderView::Configuration>& headerConfiguration() const { return _headerConfiguration; }
    void setHeaderConfiguration(std::optional<ObjectHeaderView::Configuration> configuration);

    /// Reports a text that is being typed. Rows are reused, so a host calls this before it turns to other objects.
    void endEditing();

Q_SIGNALS:
    void changed(const OrvUIObject::Change& change);
    void fetchedPropertyChosen(const OrvUIObject::NSFetchedPropertyDescription* property);
    void relationshipChosen(const OrvUIObject::NSRelationshipDescription* relationship);
    /// The row shows its utilities button pressed until `dismissed` is called.
    void utilsRequested(const OrvUIObject::NSPropertyDescription* property, QWidget* view,
                        std::function<void()> dismissed);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void applyConfiguration() override;

private:
    void showErrors(const ValidationErrorList& errors, QWidget* mark);

    std::optional<ObjectHeaderView::Configuration> _headerConfiguration;
    std::unique_ptr<OrvUIControls::ValidationErrorPopover> _errorsPopover;
    ObjectView* _objectView = nullptr; // The view.
};

} // namespace OrvUIObject
