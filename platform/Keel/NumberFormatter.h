#pragma once

#include "Formatter.h"

namespace Keel {

/// Writes and reads numbers as the user's locale does. Integers never pass through a double.
class NumberFormatter final : public Formatter {
public:
    /// Decimal groups the digits.
    enum class Style { None, Decimal };

    NumberFormatter();

    void setNumberStyle(Style style);
    /// Whether a text may have a fraction, as it may at first. It is read as a double if so, else as a qint64.
    void setAllowsFloats(bool allowsFloats) { _allowsFloats = allowsFloats; }
    /// 0 at first. Clamped to what can be shown.
    void setMaximumFractionDigits(int count);
    /// A lenient formatter reads grouped digits whatever its style.
    void setLenient(bool isLenient) { _isLenient = isLenient; }
    /// A text beyond the minimum or the maximum cannot be read.
    void setMinimum(double minimum) { _minimum = minimum; }
    void setMaximum(double maximum) { _maximum = maximum; }
    /// Such as "de_DE"; the user's at first.
    void setLocale(const QString& identifier);

    std::optional<QString> string(const QVariant& value) const override;
    /// Reads back to the very same number. Not grouped, so that a digit can be added anywhere.
    std::optional<QString> editingString(const QVariant& value) const override;
    /// Nil for a blank text, else as number().
    std::optional<QVariant> objectValue(const QString& text) const override;
    QString expectation() const override;

    /// The number that the whole text stands for. Never nil and never NaN.
    std::optional<QVariant> number(const QString& text) const;

private:
    struct Formats;

    const Formats& formats() const;

    Style _style = Style::None;
    bool _allowsFloats = true;
    int _maximumFractionDigits = 0;
    bool _isLenient = false;
    std::optional<double> _minimum;
    std::optional<double> _maximum;
    QString _locale;
    /// Made on first use.
    mutable std::shared_ptr<const Formats> _formats;
};

} // namespace Keel
