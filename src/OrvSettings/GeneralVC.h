/*
 * Declares a pane that holds the general preferences itself, so they can be read and set before
 * its view exists.
 */
#pragma once

#include "Preferences.h"

#include <Loom/ViewController.h>

class QCheckBox;

namespace OrvSettings {

/// The General pane.
class GeneralVC final : public Loom::ViewController {
    Q_OBJECT

public:
    const Preferences::General& generalPreferences() const { return _generalPreferences; }
    /// Reports it.
    void setGeneralPreferences(const Preferences::General& preferences);

Q_SIGNALS:
    // Sent for assignments as well as clicks, even when the value is the same.
    void generalPreferencesChanged(const OrvSettings::Preferences::General& preferences);

protected:
    void loadView() override;
    // Brings a value set before loading into the new checkbox.
    void viewDidLoad() override { updateControls(); }

private:
    void updateControls();

    Preferences::General _generalPreferences;
    QCheckBox* _uniquenessConstraintViolationsCheckbox = nullptr; // Owned by the view.
};

} // namespace OrvSettings
