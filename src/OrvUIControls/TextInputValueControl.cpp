/*
 * Applies a configuration to the text field as a whole, and picks the placeholder again whenever
 * the value or the configuration changes, since the choice depends on both.
 */
#include "TextInputValueControl.h"

namespace OrvUIControls {

TextInputValueControl::TextInputValueControl()
{
    setElideMode(Qt::ElideMiddle);
}

void TextInputValueControl::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    // Without a configuration the defaults are applied, with a null formatter, so that nothing of
    // an earlier configuration stays behind in a reused field.
    const auto applied = _configuration.value_or(Configuration{.requireBeginEditing = false});
    setStyle(applied.style);
    setRequireBeginEditing(applied.requireBeginEditing);
    setFormatter(applied.formatter);
    refreshPlaceholder();
    setEditable(applied.isEditable);
    setSelectable(applied.isEditable);
}

void TextInputValueControl::setObjectValue(const QVariant& value)
{
    TextField::setObjectValue(value);
    refreshPlaceholder();
}

void TextInputValueControl::prepareForReuse()
{
    TextField::prepareForReuse();
    setObjectValue({});
    setConfiguration(std::nullopt);
}

void TextInputValueControl::refreshPlaceholder()
{
    setPlaceholderText(_configuration ? _configuration->placeholders.forObjectValue(objectValue()) : QString());
}

} // namespace OrvUIControls
