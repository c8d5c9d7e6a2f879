#pragma once

#include "TableColumn.h"

#include <QJsonValue>

namespace Loom {

/// The order, widths and visibility of a table's columns, in a form that can be stored.
struct ColumnConfiguration {
    struct Item {
        /// The raw value of the column's identifier.
        QString identifier;
        /// Nothing, or 0, for the column's default. A hidden column keeps its width.
        std::optional<int> width;
        bool isHidden = false;

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;

    /// The layout that the columns have now.
    template <typename Column>
    static ColumnConfiguration fromColumns(const std::vector<std::shared_ptr<Column>>& columns)
    {
        ColumnConfiguration configuration;
        for (const auto& column : columns)
            configuration.items.push_back({column->identifier.rawValue(), column->width, column->isHidden});
        return configuration;
    }

    /// This layout, with the stored one winning for the columns it names. Those come first, in its order; the others
    /// follow unchanged. What it says of columns that no longer exist is dropped.
    ColumnConfiguration byMergingWithUnmodified(const ColumnConfiguration& stored) const;

    /// Sizes and hides the columns, and returns them in this layout's order, followed by those it does not name.
    template <typename Column>
    std::vector<std::shared_ptr<Column>> columnsByApplying(const std::vector<std::shared_ptr<Column>>& columns) const
    {
        std::vector<std::shared_ptr<Column>> result;
        for (const auto& column : apply({columns.begin(), columns.end()}))
            result.push_back(std::static_pointer_cast<Column>(column));
        return result;
    }

    /// `{"items": [{"identifier": "…", "width": 100, "isHidden": false}]}`; the width may be missing.
    QJsonValue toJson() const;
    /// Nothing for a value of another form.
    static std::optional<ColumnConfiguration> fromJson(const QJsonValue& json);

    bool operator==(const ColumnConfiguration&) const = default;

private:
    TableColumns apply(TableColumns columns) const;
};

} // namespace Loom
