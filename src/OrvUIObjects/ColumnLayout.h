#pragma once

#include "PropertyColumn.h"
#include "TableOptions.h"

#include <Loom/ColumnConfiguration.h>

namespace OrvUIObjects {

/// Orders, sizes and hides the columns as the stored layout says. A column that it does not name is made wide enough
/// for its title and for a usual value of its kind, as the options write it.
PropertyColumns laidOutColumns(const PropertyColumns& columns, const std::optional<Loom::ColumnConfiguration>& stored,
                               const TableOptions& options);

} // namespace OrvUIObjects
