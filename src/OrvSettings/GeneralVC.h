#pragma once

#include "Preferences.h"

#include <Keel/Published.h>
#include <Loom/ViewController.h>

class QCheckBox;

namespace OrvSettings {

/// The General pane.
class GeneralVC final : public Loom::ViewController {
public:
    const Keel::Published<Preferences::General>& generalPreferences() const { return _generalPreferences; }
    void setGeneralPreferences(const Preferences::General& preferences);

protected:
    void loadView() override;
    void viewDidLoad() override { updateControls(); }

private:
    void updateControls();

    Keel::Published<Preferences::General> _generalPreferences;
    QCheckBox* _uniquenessConstraintViolationsCheckbox = nullptr; // Owned by the view.
};

} // namespace OrvSettings
