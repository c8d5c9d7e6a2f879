#include "ColumnLayout.h"

#include <Loom/Font.h>
#include <OrvKit/AttributeType.h>

#include <QFontMetrics>

namespace OrvUIObjects {

namespace {

/// The padding of a header section, and its chevron.
constexpr int titleMargins = 44;
constexpr int widestDefault = 320;

int usualValueWidth(const NSPropertyDescription* property)
{
    const auto* attribute = property->asAttribute();
    if (!attribute)
        return property->asRelationship() && !property->asRelationship()->isToMany() ? 0 : 130;
    switch (OrvKit::type(attribute)) {
    case OrvKit::AttributeType::String:
        return 180;
    case OrvKit::AttributeType::Date:
        return 200;
    case OrvKit::AttributeType::Uri:
        return 240;
    case OrvKit::AttributeType::Uuid:
        return widestDefault;
    default:
        return 0;
    }
}

} // namespace

PropertyColumns laidOutColumns(const PropertyColumns& columns, const std::optional<Loom::ColumnConfiguration>& stored)
{
    const QFontMetrics metrics(Loom::Fonts::headline());
    for (const auto& column : columns) {
        const int titleWidth = std::min(metrics.horizontalAdvance(column->title) + titleMargins, widestDefault);
        column->width = std::max({column->width, titleWidth, usualValueWidth(column->property())});
    }
    const auto defaults = Loom::ColumnConfiguration::fromColumns(columns);
    return (stored ? defaults.byMergingWithUnmodified(*stored) : defaults).columnsByApplying(columns);
}

} // namespace OrvUIObjects
