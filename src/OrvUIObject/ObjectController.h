#pragma once

#include "ObjectView.h"

#include <Keel/Callback.h>
#include <Loom/ViewController.h>

namespace OrvUIControls {
class ValidationErrorPopover;
}

namespace OrvUIObject {

/// The editor of one unified object. It shows validation errors itself and reports everything else; its host writes
/// the edits, and sets the configurations again whenever the data has changed.
class ObjectController final : public Loom::ViewController {
public:
    ObjectController();
    ~ObjectController() override;

    Keel::Callback<void(const Change&)> onChange;
    Keel::Callback<void(const NSFetchedPropertyDescription*)> onFetchedProperty;
    Keel::Callback<void(const NSRelationshipDescription*)> onRelationship;
    ShowUtils onShowUtils;
    HasUtils onHasUtils;

    const std::optional<ObjectView::Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<ObjectView::Configuration> configuration);

    const std::optional<ObjectHeaderView::Configuration>& headerConfiguration() const { return _headerConfiguration; }
    void setHeaderConfiguration(std::optional<ObjectHeaderView::Configuration> configuration);

    /// Reports a text that is being typed. Rows are reused, so a host calls this before it turns to other objects.
    void endEditing();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showErrors(const ValidationErrorList& errors, QWidget* mark);

    std::optional<ObjectView::Configuration> _configuration;
    std::optional<ObjectHeaderView::Configuration> _headerConfiguration;
    std::unique_ptr<OrvUIControls::ValidationErrorPopover> _errorsPopover;
    ObjectView* _objectView = nullptr; // The view.
};

} // namespace OrvUIObject
