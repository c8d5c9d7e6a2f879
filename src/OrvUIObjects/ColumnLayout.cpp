#include "ColumnLayout.h"

#include <Keel/Date.h>
#include <Loom/Font.h>
#include <OrvKit/AttributeType.h>
#include <OrvUIControls/TextInputValueControl.h>

#include <QFontMetrics>

#include <limits>

namespace OrvUIObjects {

namespace {

/// The padding of a header section, and its chevron.
constexpr int titleMargins = 44;
/// The padding of a cell and its insets, with a little room to spare.
constexpr int valueMargins = 24;
constexpr int widestDefault = 320;

/// The widest value that a number or date column usually shows.
std::optional<QVariant> widestUsualValue(NSAttributeType type)
{
    using enum NSAttributeType;
    switch (type) {
    case Integer16:
        return qint64(std::numeric_limits<qint16>::min());
    case Integer32:
        return qint64(std::numeric_limits<qint32>::min());
    case Integer64:
        return qint64(std::numeric_limits<qint64>::min());
    case Decimal:
    case Double:
    case Float:
        return -1'234'567'890.123456789;
    case Date:
        // A long month and a wide day of the week, in the evening.
        return QVariant::fromValue(Keel::Date::fromDateTime(QDateTime(QDate(2028, 9, 27), QTime(22, 58, 58))));
    default:
        return std::nullopt;
    }
}

int usualValueWidth(const NSPropertyDescription* property, const TableOptions& options)
{
    const auto* attribute = property->asAttribute();
    if (!attribute)
        return property->asRelationship() && !property->asRelationship()->isToMany() ? 0 : 130;
    const auto type = OrvKit::type(attribute);
    // Written as the cells write it.
    if (const auto value = widestUsualValue(attribute->attributeType())) {
        const auto configuration = OrvUIControls::TextInputValueControl::Configuration::forType(
            type, options.maximumFractionDigits, options.dateStyle, options.timeStyle,
            OrvUIControls::TextInputValueControl::Configuration::Editing::Allowed);
        const QFontMetrics metrics(Loom::Fonts::body());
        return metrics.horizontalAdvance(configuration.displayText(*value).text) + valueMargins;
    }
    switch (type) {
    case OrvKit::AttributeType::String:
        return 180;
    case OrvKit::AttributeType::Uri:
        return 240;
    case OrvKit::AttributeType::Uuid:
        return widestDefault;
    default:
        return 0;
    }
}

} // namespace

PropertyColumns laidOutColumns(const PropertyColumns& columns, const std::optional<Loom::ColumnConfiguration>& stored,
                               const TableOptions& options)
{
    const QFontMetrics metrics(Loom::Fonts::headline());
    for (const auto& column : columns) {
        const int titleWidth = std::min(metrics.horizontalAdvance(column->title) + titleMargins, widestDefault);
        column->width = std::max({column->width, titleWidth, usualValueWidth(column->property(), options)});
    }
    const auto defaults = Loom::ColumnConfiguration::fromColumns(columns);
    return (stored ? defaults.byMergingWithUnmodified(*stored) : defaults).columnsByApplying(columns);
}

} // namespace OrvUIObjects
