/*
 * Shows the formatting group in three controls and reports edits of it. A control's signal goes to
 * change, which edits a copy and hands it to setFormattingPreferences; that stores it, emits, and
 * then refreshes the controls. The stored value, not the controls, is what the pane's owner reads.
 */
#include "FormattingVC.h"

#include "DateTimeStylePicker.h"
#include "DecimalPicker.h"
#include "PreferencesGridView.h"

#include <Loom/Label.h>

namespace OrvSettings {

using Formatting = Preferences::Formatting;

void FormattingVC::setFormattingPreferences(const Formatting& preferences)
{
    _formattingPreferences = preferences;
    Q_EMIT formattingPreferencesChanged(preferences);
    // The controls exist only once loadView has run; a value set earlier is shown by viewDidLoad.
    if (isViewLoaded())
        updateControls();
}

void FormattingVC::loadView()
{
    _decimalPicker = new DecimalPicker;
    _timeStylePicker = new DateTimeStylePicker;
    _dateStylePicker = new DateTimeStylePicker;
    auto* note = Loom::Label::wrapping("The maximum number of digits after the decimal separator.",
                                       Loom::Fonts::textStyle(Loom::TextStyle::Caption1));
    note->setTextColor(Loom::Colors::secondaryLabel());
    note->setMinimumWidth(200);

    auto* grid = new PreferencesGridView;
    grid->addRow("Max. Fraction Digit Count:", _decimalPicker);
    grid->addRow(note);
    grid->addRow("Time Style:", _timeStylePicker);
    grid->addRow("Date Style:", _dateStylePicker);
    setView(grid->makePaneView());
}

void FormattingVC::viewDidLoad()
{
    connect(_decimalPicker, &DecimalPicker::countChanged, this,
            [this](qint64 count) { change(&Formatting::maximumFractionDigits, count); });
    // The index is a position in the picker's items, so the style is looked up there.
    connect(_timeStylePicker, &Loom::PopUpButton::itemChosen, this,
            [this](int index) { change(&Formatting::timeStyle, _timeStylePicker->items()[index]); });
    connect(_dateStylePicker, &Loom::PopUpButton::itemChosen, this,
            [this](int index) { change(&Formatting::dateStyle, _dateStylePicker->items()[index]); });
    updateControls();
}

template <typename Field>
void FormattingVC::change(Field Formatting::*field, Field value)
{
    Formatting changed = _formattingPreferences;
    // std::exchange writes the new value and returns the old one: a count going from 2 to 3 is
    // reported, from 2 to 2 it is not.
    if (std::exchange(changed.*field, value) != value)
        setFormattingPreferences(changed);
}

void FormattingVC::updateControls()
{
    const Formatting& formatting = _formattingPreferences;
    _decimalPicker->setCount(formatting.maximumFractionDigits);
    _timeStylePicker->setSelectedPickerItem(formatting.timeStyle);
    _dateStylePicker->setSelectedPickerItem(formatting.dateStyle);
}

} // namespace OrvSettings
