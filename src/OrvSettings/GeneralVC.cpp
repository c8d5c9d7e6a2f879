/*
 * Shows the general group as one checkbox. A click and an outside assignment both go through
 * setGeneralPreferences, which stores, emits and then refreshes the checkbox.
 */
#include "GeneralVC.h"

#include "PreferencesGridView.h"

#include <QCheckBox>

namespace OrvSettings {

void GeneralVC::setGeneralPreferences(const Preferences::General& preferences)
{
    _generalPreferences = preferences;
    Q_EMIT generalPreferencesChanged(preferences);
    // Before loadView has run there is no checkbox to update.
    if (isViewLoaded())
        updateControls();
}

void GeneralVC::loadView()
{
    _uniquenessConstraintViolationsCheckbox = new QCheckBox("Determine Automatically");
    // clicked comes from a click, not from setChecked, so updateControls can't loop back here.
    connect(_uniquenessConstraintViolationsCheckbox, &QCheckBox::clicked, this,
            [this](bool isOn) { setGeneralPreferences({isOn}); });

    auto* grid = new PreferencesGridView;
    grid->addRow("Uniqueness Constraint Violations:", _uniquenessConstraintViolationsCheckbox);
    setView(grid->makePaneView());
}

void GeneralVC::updateControls()
{
    _uniquenessConstraintViolationsCheckbox->setChecked(
        _generalPreferences.determineUniquenessConstraintViolationsAutomatically);
}

} // namespace OrvSettings
