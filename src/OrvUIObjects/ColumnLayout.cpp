#include "ColumnLayout.h"

#include <Keel/Date.h>
#include <Loom/Font.h>
#include <OrvKit/AttributeType.h>
#include <OrvUIControls/TextInputValueControl.h>

#include <QFontMetrics>

#include <limits>

namespace OrvUIObjects {

using Persistence::NSAttributeType;

namespace {

/// The padding of a header section, and its chevron.
constexpr int titleMargins = 44;
/// The padding and insets of a cell, and the inset of a row, which a column may have to hold when it is moved first.
constexpr int valueMargins = 30;
constexpr int widestDefault = 320;

/// The widest values that a number or date column usually shows.
std::vector<QVariant> widestUsualValues(NSAttributeType type)
{
    using enum NSAttributeType;
    switch (type) {
    case Integer16:
        return {qint64(std::numeric_limits<qint16>::min())};
    case Integer32:
        return {qint64(std::numeric_limits<qint32>::min())};
    case Integer64:
        return {qint64(std::numeric_limits<qint64>::min())};
    case Decimal:
    case Double:
    case Float:
        return {-12'345'678.123456789};
    case Date: {
        // Each month on another day of the week, with two-digit days and hours, as the style writes them.
        std::vector<QVariant> dates;
        for (int month = 1; month <= 12; ++month) {
            for (const QTime time : {QTime(10, 48, 48), QTime(12, 58, 58), QTime(22, 48, 48)})
                dates.push_back(QVariant::fromValue(Keel::Date::fromDateTime(QDateTime(QDate(2028, month, 28), time))));
        }
        return dates;
    }
    default:
        return {};
    }
}

int usualValueWidth(const NSPropertyDescription* property, const TableOptions& options)
{
    const auto* attribute = property->asAttribute();
    if (!attribute)
        return property->asRelationship() && !property->asRelationship()->isToMany() ? 0 : 130;
    const auto type = OrvKit::type(attribute);
    // Written as the cells write them.
    if (const auto values = widestUsualValues(attribute->attributeType()); !values.empty()) {
        const auto configuration = OrvUIControls::TextInputValueControl::Configuration::forType(
            type, options.maximumFractionDigits, options.dateStyle, options.timeStyle,
            OrvUIControls::TextInputValueControl::Configuration::Editing::Allowed);
        const QFontMetrics metrics(Loom::Fonts::body());
        int widest = 0;
        for (const QVariant& value : values)
            widest = std::max(widest, metrics.horizontalAdvance(configuration.displayText(value).text));
        return widest + valueMargins;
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
