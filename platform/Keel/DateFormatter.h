#pragma once

#include "DateStyle.h"
#include "Formatter.h"

namespace Keel {

/// Writes and reads a Keel::Date as the user's locale does, in the local time zone. Cheap to make.
class DateFormatter : public Formatter {
public:
    explicit DateFormatter(DateStyle dateStyle = DateStyle::None, DateStyle timeStyle = DateStyle::None);

    DateStyle dateStyle() const { return _dateStyle; }
    void setDateStyle(DateStyle style) { _dateStyle = style; }
    DateStyle timeStyle() const { return _timeStyle; }
    void setTimeStyle(DateStyle style) { _timeStyle = style; }
    /// Such as "de_DE"; the user's at first.
    void setLocale(const QString& identifier) { _locale = identifier; }

    /// A date that no calendar reaches is shown as its number of seconds.
    std::optional<QString> string(const QVariant& value) const override;
    /// Has the whole year and the time to the second, whatever the styles leave out.
    std::optional<QString> editingString(const QVariant& value) const override;
    /// Reads an editing text, a date in any of the locale's styles, with or without a time, and the local time as the
    /// date picker shows it ("2024-03-12 15:30:00"). Not an empty text.
    std::optional<QVariant> objectValue(const QString& text) const override;
    /// With examples in the locale's form and in the form of the date picker.
    QString expectation() const override;

private:
    DateStyle _dateStyle;
    DateStyle _timeStyle;
    QString _locale;
};

} // namespace Keel
