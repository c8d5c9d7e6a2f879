/*
 * Keeps a text field and a stepper on one count. Changes from either control go through takeCount,
 * which stores the count, refreshes both controls and then emits. setCount does the storing and
 * refreshing and emits no countChanged itself.
 */
#include "DecimalPicker.h"

#include <Keel/NumberFormatter.h>
#include <Loom/Layout.h>

#include <algorithm>

namespace OrvSettings {

namespace {

constexpr int minimum = 0;
constexpr int maximum = 5;

Keel::FormatterRef countFormatter()
{
    auto formatter = std::make_shared<Keel::NumberFormatter>();
    formatter->setAllowsFloats(false);
    formatter->setMinimum(minimum);
    formatter->setMaximum(maximum);
    return formatter;
}

} // namespace

DecimalPicker::DecimalPicker()
    : _valueTextField(new Loom::TextField)
    , _stepper(new Loom::Stepper(minimum, maximum))
{
    _valueTextField->setFormatter(countFormatter());
    _valueTextField->setFixedWidth(50);
    _valueTextField->setAccessibleName("Maximum Fraction Digits");
    // When the field yields no valid value, the current count is taken again, which also rewrites
    // the field.
    connect(_valueTextField, &Loom::TextField::editingEnded, this,
            [this](const QVariant& value) { takeCount(value.isValid() ? value.toLongLong() : _count); });
    _stepper->setAccessibleName("More or Fewer Fraction Digits");
    connect(_stepper, &Loom::Stepper::valueChanged, this, &DecimalPicker::takeCount);
    Loom::Row{_valueTextField, _stepper}.spacing(3).attachTo(this);
    setCount(0);
}

void DecimalPicker::setCount(qint64 count)
{
    _count = count;
    // Only the controls are clamped: a count of 9 shows as 5 while count() still returns 9.
    const qint64 shown = std::clamp<qint64>(count, minimum, maximum);
    _valueTextField->setObjectValue(shown);
    _stepper->setValue(static_cast<int>(shown));
}

void DecimalPicker::takeCount(qint64 count)
{
    setCount(count);
    Q_EMIT countChanged(count);
}

} // namespace OrvSettings
