#include "GeneralVC.h"

#include "PreferencesGridView.h"

#include <QCheckBox>

namespace OrvSettings {

void GeneralVC::setGeneralPreferences(const Preferences::General& preferences)
{
    _generalPreferences.setValue(preferences);
    if (isViewLoaded())
        updateControls();
}

void GeneralVC::loadView()
{
    _uniquenessConstraintViolationsCheckbox = new QCheckBox("Determine Automatically");
    QObject::connect(_uniquenessConstraintViolationsCheckbox, &QCheckBox::clicked,
                     [this](bool isOn) { setGeneralPreferences({isOn}); });

    auto* grid = new PreferencesGridView;
    grid->addRow("Uniqueness Constraint Violations:", _uniquenessConstraintViolationsCheckbox);
    setView(grid->makePaneView());
}

void GeneralVC::updateControls()
{
    _uniquenessConstraintViolationsCheckbox->setChecked(
        _generalPreferences.value().determineUniquenessConstraintViolationsAutomatically);
}

} // namespace OrvSettings
