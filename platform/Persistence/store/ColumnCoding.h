#pragma once

// How the values of attributes are kept in columns. A value of the wrong storage class reads as nil.

#include "Statement.h"

#include <Persistence/model/NSAttributeDescription.h>

namespace Persistence {

struct ColumnType {
    QString name;
    /// A table declares its columns group by group.
    int group = 0;
};

/// Nothing for a type whose columns are not known, such as a composite one.
std::optional<ColumnType> columnTypeOf(const NSAttributeDescription* attribute);

/// Whether the attribute holds bytes, which can be large.
bool holdsBytes(const NSAttributeDescription* attribute);
/// Whether its bytes start with a marker that says where the value is.
bool hasStorageMarker(const NSAttributeDescription* attribute);

/// The value as it is in the column: a storage marker is left on.
Value decodeColumn(const Statement& row, int column, const NSAttributeDescription* attribute);
/// What to bind for a value of the attribute's own type.
SqlValue encodeColumn(const Value& value, const NSAttributeDescription* attribute);
/// An SQL condition that is true exactly when decodeColumn() does not give nil.
QString holdsValueCondition(const QString& column, const NSAttributeDescription* attribute);
/// Whether decodeColumn() reads values that SQL tells apart as different values, where they are stored as their type
/// wants. False where that is not known, as for a URI, which reads as its parsed form.
bool canReadDistinctly(const NSAttributeDescription* attribute);
/// Whether the column is null or holds a value that decodeColumn() gives for no other value that SQL tells apart from
/// it. The attribute must be one that canReadDistinctly().
bool readsDistinctly(const Statement& row, int column, const NSAttributeDescription* attribute);

} // namespace Persistence
