#pragma once

#include "ModelView.h"

#include <Loom/ViewController.h>

namespace Plinth {

/// Owns the model tree and reports what is chosen in it.
class ModelVC final : public Loom::ViewController {
    Q_OBJECT

public:
    void setConfiguration(std::optional<ModelView::Configuration> configuration);

Q_SIGNALS:
    /// As the tree reports it.
    void entryChosen(const std::optional<Plinth::Selection>& selection);

protected:
    void loadView() override;

private:
    ModelView* _modelView = nullptr; // The view.
};

} // namespace Plinth
