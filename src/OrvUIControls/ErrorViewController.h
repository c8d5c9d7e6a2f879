#pragma once

#include <Loom/Label.h>
#include <Loom/View.h>
#include <Loom/ViewController.h>
#include <OrvKit/ValidationError.h>

#include <vector>

namespace OrvUIControls {

/// The headline "Validation Error" above the message of each error, with the predicate that refused the value.
class ErrorView final : public Loom::View {
public:
    ErrorView();

    void configure(const std::vector<OrvKit::ValidationError>& errors);

private:
    Loom::Label* _messageLabel; // Owned by this view.
};

/// The content of a ValidationErrorPopover.
class ErrorViewController final : public Loom::ViewController {
public:
    ErrorView* errorView() { return static_cast<ErrorView*>(view()); }

private:
    void loadView() override { setView(new ErrorView); }
};

} // namespace OrvUIControls
