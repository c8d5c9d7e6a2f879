/*
 * Shows the update preferences and the host's check state in one form, and turns user actions into
 * signals. The two states arrive through separate setters, in either order and even before the
 * view exists, and both setters end in updateControls(). A chosen interval is stored here at once,
 * while a click on the checkbox is only passed on.
 */
#include "UpdatesVC.h"

#include "PreferencesGridView.h"
#include "UpdateIntervalPicker.h"

#include <Keel/RelativeDateFormatter.h>

#include <QCheckBox>

namespace OrvSettings {

void UpdatesVC::setUpdatesPreferences(const Preferences::Updates& preferences)
{
    _updatesPreferences = preferences;
    // Emitted on every call, even for an unchanged value, so a slot must not call this setter back
    // unconditionally.
    Q_EMIT updatesPreferencesChanged(preferences);
    updateControls();
}

void UpdatesVC::setConfiguration(const UpdatesConfiguration& configuration)
{
    _configuration = configuration;
    updateControls();
}

void UpdatesVC::loadView()
{
    _automaticallyCheckForUpdatesCheckbox = new QCheckBox("Automatically check for updates");
    _intervalPicker = new UpdateIntervalPicker;
    _lastUpdateDateLabel = new Loom::Label;
    _lastUpdateDateLabel->setTextColor(Loom::Colors::secondaryLabel());
    _lastUpdateDateLabel->setPlaceholder("never");

    auto* grid = new PreferencesGridView;
    grid->addRow(_automaticallyCheckForUpdatesCheckbox);
    grid->addRow("Update interval:", _intervalPicker);
    grid->addRow("Last check for updates:", _lastUpdateDateLabel);
    setView(grid->makePaneView());
}

void UpdatesVC::viewDidLoad()
{
    connect(_intervalPicker, &Loom::PopUpButton::itemChosen, this,
            [this](int index) { setUpdatesPreferences({_intervalPicker->items()[index]}); });
    // Unlike toggled(), clicked() is not emitted by setChecked(), so updateControls() does not
    // report the host's own state back to it.
    connect(_automaticallyCheckForUpdatesCheckbox, &QCheckBox::clicked, this,
            &UpdatesVC::automaticallyChecksForUpdatesSwitched);
    updateControls();
}

void UpdatesVC::updateControls()
{
    // The control pointers are null until loadView(). What was set earlier is shown by the call in
    // viewDidLoad().
    if (!isViewLoaded())
        return;
    const auto& date = _configuration.lastUpdateCheckDate;
    const auto phrase = date ? Keel::RelativeDateFormatter().localizedString(*date, Keel::Date::now()) : std::nullopt;
    _intervalPicker->setSelectedPickerItem(_updatesPreferences.interval);
    _automaticallyCheckForUpdatesCheckbox->setChecked(_configuration.automaticallyChecksForUpdates);
    _lastUpdateDateLabel->setText(phrase.value_or(QString()));
}

} // namespace OrvSettings
