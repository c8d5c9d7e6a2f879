#pragma once

#include "ItemIdentifier.h"

#include <memory>
#include <optional>
#include <vector>

namespace Loom {

struct SortDescriptor {
    QString key;
    bool ascending = true;

    bool operator==(const SortDescriptor&) const = default;
};

/// One column of a table; derive from it to say what the column shows. The table reads the fields when the column is
/// added, and keeps width and isHidden up to date.
class TableColumn {
public:
    explicit TableColumn(ItemIdentifier identifier = {}, QString title = {})
        : identifier(std::move(identifier))
        , title(std::move(title))
    {}
    virtual ~TableColumn() = default;

    ItemIdentifier identifier;
    QString title;
    int width = 100;
    bool isHidden = false;
    /// Of the title and the cell editor: Qt::AlignRight over numbers.
    Qt::Alignment alignment = Qt::AlignLeft;
    /// What the first click on the header asks for. Without one the column cannot be sorted.
    std::optional<SortDescriptor> sortDescriptorPrototype;
};

using TableColumns = std::vector<std::shared_ptr<TableColumn>>;

} // namespace Loom
