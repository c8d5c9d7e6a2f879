/*
 * Merges a stored column layout with the present one, applies a layout to columns, and converts it
 * to and from JSON. Reading checks only the form of the data; whether a width makes sense is
 * decided by usableWidth() when a layout is merged or applied. Columns are matched by identifier
 * throughout, and unknown ones are skipped.
 */
#include "ColumnConfiguration.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Loom {
namespace {

/// A stored width may be anything.
constexpr int widestColumn = 10'000;

using Item = ColumnConfiguration::Item;

std::optional<int> usableWidth(const Item& item)
{
    // A width of 0 or less counts as none, and 25000 becomes 10000.
    return item.width && *item.width > 0 ? std::optional(std::min(*item.width, widestColumn)) : std::nullopt;
}

std::optional<Item> itemFromJson(const QJsonValue& json)
{
    const QJsonValue width = json["width"];
    const bool hasWidth = !width.isUndefined() && !width.isNull();
    // toInt() gives 0 for what is not a whole number, so 80.5 or "80" differs from its own
    // conversion and the item is refused. A null width counts as missing.
    if (!json["identifier"].isString() || !json["isHidden"].isBool() || (hasWidth && width != width.toInt()))
        return std::nullopt;
    return Item{json["identifier"].toString(), hasWidth ? std::optional(width.toInt()) : std::nullopt,
                json["isHidden"].toBool()};
}

} // namespace

ColumnConfiguration ColumnConfiguration::byMergingWithUnmodified(const ColumnConfiguration& stored) const
{
    ColumnConfiguration merged;
    // Holds the columns not yet matched. Each match is erased, so a second stored item with the
    // same identifier finds nothing and the first one wins.
    std::vector<Item> unnamed = items;
    for (const Item& item : stored.items) {
        const auto found = std::ranges::find(unnamed, item.identifier, &Item::identifier);
        if (found == unnamed.end())
            continue;
        const auto width = usableWidth(item);
        merged.items.push_back({item.identifier, width ? width : found->width, item.isHidden});
        unnamed.erase(found);
    }
    merged.items.insert(merged.items.end(), unnamed.begin(), unnamed.end());
    return merged;
}

TableColumns ColumnConfiguration::apply(TableColumns columns) const
{
    // Everything before this point is already in its final place. The search starts here, so a
    // repeated identifier cannot move a column twice.
    auto next = columns.begin();
    for (const Item& item : items) {
        const auto found = std::find_if(
            next, columns.end(), [&](const auto& column) { return column->identifier.rawValue() == item.identifier; });
        if (found == columns.end())
            continue;
        TableColumn& column = **found;
        // Changes the caller's own column objects, since the list holds shared pointers; only the
        // order is new.
        column.width = usableWidth(item).value_or(column.width);
        column.isHidden = item.isHidden;
        // Moves the found column to the boundary and shifts those between one place right. With A
        // B C and a layout of C, A, the first step gives C A B with the boundary at A; the second
        // leaves the order and moves it to B.
        next = std::rotate(next, found, found + 1);
    }
    return columns;
}

QJsonValue ColumnConfiguration::toJson() const
{
    QJsonArray array;
    for (const Item& item : items) {
        QJsonObject object{{"identifier", item.identifier}, {"isHidden", item.isHidden}};
        if (item.width)
            object["width"] = *item.width;
        array.append(object);
    }
    return QJsonObject{{"items", array}};
}

std::optional<ColumnConfiguration> ColumnConfiguration::fromJson(const QJsonValue& json)
{
    if (!json["items"].isArray())
        return std::nullopt;
    ColumnConfiguration configuration;
    for (const auto& element : json["items"].toArray()) {
        const auto item = itemFromJson(element);
        // One bad item rejects the whole layout rather than losing a column silently.
        if (!item)
            return std::nullopt;
        configuration.items.push_back(*item);
    }
    return configuration;
}

} // namespace Loom
