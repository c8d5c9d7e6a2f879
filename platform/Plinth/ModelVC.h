#pragma once

#include "ModelView.h"

#include <Keel/Callback.h>
#include <Loom/ViewController.h>

namespace Plinth {

/// Owns the model tree and reports what is chosen in it.
class ModelVC final : public Loom::ViewController {
public:
    Keel::Callback<void(const std::optional<Selection>&)> onSelection;

    void setConfiguration(std::optional<ModelView::Configuration> configuration);

protected:
    void loadView() override;

private:
    ModelView* _modelView = nullptr; // The view.
};

} // namespace Plinth
