#pragma once

#include "Preferences.h"

#include <Loom/ViewController.h>

namespace OrvSettings {

class DateTimeStylePicker;
class DecimalPicker;

/// The Formatting pane: how numbers and dates are written in tables.
class FormattingVC final : public Loom::ViewController {
    Q_OBJECT

public:
    const Preferences::Formatting& formattingPreferences() const { return _formattingPreferences; }
    /// Reports it.
    void setFormattingPreferences(const Preferences::Formatting& preferences);

Q_SIGNALS:
    void formattingPreferencesChanged(const OrvSettings::Preferences::Formatting& preferences);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    template <typename Field>
    void change(Field Preferences::Formatting::*field, Field value);
    void updateControls();

    Preferences::Formatting _formattingPreferences;
    // Owned by the view.
    DecimalPicker* _decimalPicker = nullptr;
    DateTimeStylePicker* _timeStylePicker = nullptr;
    DateTimeStylePicker* _dateStylePicker = nullptr;
};

} // namespace OrvSettings
