/*
 * Shows a byte count through one formatter shared by the fields and displayText(), so a painted
 * cell and a field read alike.
 */
#include "DataInputValueControl.h"

#include <Keel/ByteCountFormatter.h>

namespace OrvUIControls {

static const std::shared_ptr<Keel::ByteCountFormatter>& byteCountFormatter()
{
    static const auto formatter = std::make_shared<Keel::ByteCountFormatter>();
    return formatter;
}

QString DataInputValueControl::Value::placeholder() const
{
    return _isMultipleValues ? QStringLiteral("Multiple Values") : QStringLiteral("nil");
}

DisplayText DataInputValueControl::Value::displayText() const
{
    // Tests for a missing count, not for zero: a count of 0 is formatted as a size.
    if (!_count)
        return {placeholder(), DisplayText::Role::Placeholder};
    return {byteCountFormatter()->stringFromByteCount(*_count)};
}

DataInputValueControl::DataInputValueControl()
{
    setStyle(Style::Plain);
    setEditable(false);
    setSelectable(false);
    setElideMode(Qt::ElideRight);
    setFormatter(byteCountFormatter());
    setValue(_value);
}

void DataInputValueControl::setValue(Value value)
{
    _value = value;
    const auto count = value.count();
    // An invalid QVariant leaves the field without a value, so that the placeholder set below
    // shows instead.
    setObjectValue(count ? QVariant(*count) : QVariant());
    setPlaceholderText(value.placeholder());
}

} // namespace OrvUIControls
