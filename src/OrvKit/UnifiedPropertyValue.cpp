#include "UnifiedPropertyValue.h"

#include <Keel/Overloaded.h>

#include <array>

namespace OrvKit {

UnifiedValue UnifiedPropertyValue::value() const
{
    if (_kind != Kind::Attribute)
        throw Keel::ExceptionError(QString("Expected %1 to represent a unified value.").arg(debugDescription()));
    return std::get<UnifiedValue>(_payload);
}

UnifiedCount UnifiedPropertyValue::relatedValue() const
{
    if (_kind != Kind::Relationship)
        throw Keel::ExceptionError(
            QString("Expected %1 to represent a unified related value.").arg(debugDescription()));
    return std::get<UnifiedCount>(_payload);
}

QString UnifiedPropertyValue::debugDescription() const
{
    const Keel::Overloaded describe{
        [](const ObjectValue& value) { return value.debugDescription(); },
        [](std::optional<int> count) { return count ? QString::number(*count) : QString("nil"); },
    };
    const QString payload = std::visit(
        [&](const auto& unified) {
            return unified.isMultipleValues() ? QString("multipleValues") : describe(unified.value());
        },
        _payload);
    constexpr std::array kindNames{"attribute", "relationship", "fetchedProperty"};
    return QString("%1(%2)").arg(kindNames.at(static_cast<size_t>(_kind)), payload);
}

} // namespace OrvKit
