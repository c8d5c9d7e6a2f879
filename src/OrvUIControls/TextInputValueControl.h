#pragma once

#include "DisplayText.h"

#include <Keel/DateStyle.h>
#include <Loom/TextField.h>
#include <OrvKit/AttributeType.h>

#include <optional>

namespace OrvUIControls {

/// The text field of one attribute value: an integer, a double, a string, a Boolean, a date, a UUID or a URI.
class TextInputValueControl final : public Loom::TextField {
public:
    /// How the values of one kind of attribute are shown and read. Decimal and date configurations make a formatter
    /// of their own, so keep one for a column rather than making one for each cell.
    struct Configuration {
        using DateStyle = Keel::DateStyle;
        enum class Editing { Forbidden, Allowed };

        struct Placeholders {
            QString forNilValue;
            /// Visible only when the value's text is empty.
            QString forNonNilValue;

            static Placeholders standard();
            static Placeholders string();

            const QString& forObjectValue(const QVariant& value) const;
        };

        /// Null for plain text.
        Keel::FormatterRef formatter;
        Placeholders placeholders;
        Style style = Style::Plain;
        bool requireBeginEditing = true;
        bool isEditable = true;

        /// A kind of attribute that is not shown as text is a programming error.
        static Configuration forType(OrvKit::AttributeType type, int maximumFractionDigits, DateStyle dateStyle,
                                     DateStyle timeStyle, Editing editing);
        static Configuration string();
        static Configuration integer();
        static Configuration doubleValue(int maximumFractionDigits);
        static Configuration date(DateStyle dateStyle, DateStyle timeStyle);
        static Configuration uri();
        static Configuration uuid();
        static Configuration boolValue();

        /// What a field with this configuration shows for the value while it is not being edited.
        DisplayText displayText(const QVariant& objectValue) const;
    };

    TextInputValueControl();

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

    /// Also sets the placeholder for the value.
    void setObjectValue(const QVariant& value) override;
    void prepareForReuse() override;

private:
    void refreshPlaceholder();

    std::optional<Configuration> _configuration;
};

} // namespace OrvUIControls
