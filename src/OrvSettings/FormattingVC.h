#pragma once

#include "Preferences.h"

#include <Keel/Published.h>
#include <Loom/ViewController.h>

namespace OrvSettings {

class DateTimeStylePicker;
class DecimalPicker;

/// The Formatting pane: how numbers and dates are written in tables.
class FormattingVC final : public Loom::ViewController {
public:
    const Keel::Published<Preferences::Formatting>& formattingPreferences() const { return _formattingPreferences; }
    void setFormattingPreferences(const Preferences::Formatting& preferences);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    template <typename Field>
    void change(Field Preferences::Formatting::*field, Field value);
    void updateControls();

    Keel::Published<Preferences::Formatting> _formattingPreferences;
    // Owned by the view.
    DecimalPicker* _decimalPicker = nullptr;
    DateTimeStylePicker* _timeStylePicker = nullptr;
    DateTimeStylePicker* _dateStylePicker = nullptr;
};

} // namespace OrvSettings
