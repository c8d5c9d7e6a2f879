/*
 * Divides a count by 1024 until it fits a unit of a fixed table, then has that unit's own number
 * formatter write it. The table is built on the first call and kept for later ones.
 */
#include "ByteCountFormatter.h"

#include "NumberFormatter.h"

#include <cmath>

namespace Keel {

namespace {

struct Unit {
    // The limit lies half of the last written digit below 1024: with one digit it is 1023.95, so
    // 1023.96 MB becomes 1 GB and not 1024 MB.
    Unit(const char* name, int fractionDigits)
        : name(name)
        , limit(1024 - 0.5 / std::pow(10, fractionDigits))
    {
        formatter.setNumberStyle(NumberFormatter::Style::Decimal);
        formatter.setMaximumFractionDigits(fractionDigits);
    }

    QString name;
    /// From here on an amount would be rounded to 1024.
    double limit;
    NumberFormatter formatter;
};

} // namespace

QString ByteCountFormatter::stringFromByteCount(qint64 count) const
{
    if (count == 0)
        return "Zero KB";
    static const Unit units[] = {{"bytes", 0}, {"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}};
    const Unit* unit = units;
    auto amount = double(count);
    // Ends within the table, since the largest qint64 is about 8 EB.
    for (; std::abs(amount) >= unit->limit; ++unit)
        amount /= 1024;
    return unit->formatter.string(amount).value_or(QString()) + ' ' + (count == 1 ? QString("byte") : unit->name);
}

std::optional<QString> ByteCountFormatter::string(const QVariant& value) const
{
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return std::nullopt;
    return stringFromByteCount(value.toLongLong());
}

std::optional<QVariant> ByteCountFormatter::objectValue(const QString&) const
{
    return std::nullopt;
}

} // namespace Keel
