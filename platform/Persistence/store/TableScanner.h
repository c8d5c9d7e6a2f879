#pragma once

#include "SortKey.h"
#include "SqlCondition.h"
#include "StoreFile.h"

#include <span>

namespace Persistence {

/// SQL conditions on the row `t` that hold where it keeps some rules, with the values that they bind from `?4` on.
struct RowRules {
    QStringList conditions;
    std::vector<SqlValue> values;

    /// The placeholder of the value, which it adds.
    QString bind(SqlValue value);
};

/// Finds the stored objects of an entity and its sub-entities without making them. It throws an NSError.
class TableScanner {
public:
    /// Gets each object, in no particular order, with its values for the terms. It may extend the sort key, and
    /// must not read from the store.
    using Visitor = std::function<void(const ObjectKey&, SortKey&)>;

    TableScanner(StoreFile& file, const StoreLayout& layout);

    /// Whether the property can be a term.
    bool canCompare(const NSPropertyDescription* property) const;

    void scan(const NSEntityDescription* entity, const SqlCondition& condition, const std::vector<SortTerm>& terms,
              const Visitor& visit);

    /// Visits at least the objects whose values for the terms are one of the tuples, and may visit one twice.
    /// It never takes much longer than two passes over the table. A tuple holds the key of the object that a to-one
    /// relationship leads to, or nil.
    void scanForTuples(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                       const std::vector<Value::Array>& tuples, const Visitor& visit);

    /// Visits the values for the terms that several rows hold, and those of rows whose values may read as another's,
    /// as keys, each at least once. False, having visited nothing, where a term is not an attribute or its type cannot
    /// tell. One pass in the order of the terms, which an index of them serves without a sort.
    bool visitSharedTuples(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                           const std::function<void(const SortKey&)>& visit);
    /// About the number of rows of the entity's table, taken from its largest key.
    qint64 estimatedRows(const NSEntityDescription* entity);

    /// For each attribute, whether the rows with the keys, which must be sorted, hold one value there. Nil equals nil,
    /// and a value stored in another way may count as different. Nothing when the keys are too far apart.
    std::optional<std::vector<bool>> agreeingColumns(const NSEntityDescription* entity,
                                                     const std::vector<const NSAttributeDescription*>& attributes,
                                                     const std::vector<qint64>& keys);

    /// What a change that gives an attribute a value by key needs of a stored row.
    struct RowToEdit {
        ObjectKey key;
        qint64 version = 0;
        /// The attribute's.
        Value stored;
        /// Whether the row fails one of the rules.
        bool breaksRule = false;
    };

    /// Visits the rows of the keys, which must be sorted, unique and of the entity, with their values for each group
    /// of terms, in the order of the keys, and whether each breaks one of the rules. False, having visited nothing,
    /// when the keys lie too far apart for one walk along the table.
    bool visitRowsToEdit(const NSEntityDescription* entity, const std::vector<qint64>& keys,
                         const NSAttributeDescription* attribute, const RowRules& rules,
                         const std::vector<std::vector<SortTerm>>& groups,
                         const std::function<void(const RowToEdit&, std::span<const SortKey>)>& visit);

    /// Whether the keys, which must be sorted, lie close enough together for one walk along the table.
    static bool liesClose(const std::vector<qint64>& keys);

    /// Those of the keys, which must be sorted, unique and of the entity, whose rows fail one of the rules. Nothing
    /// when the keys lie too far apart for one walk along the table.
    std::optional<std::vector<qint64>> keysBreaking(const NSEntityDescription* entity, const std::vector<qint64>& keys,
                                                    const RowRules& rules);

private:
    /// Without the entity, every row is taken for one of the given entity.
    QString select(const NSEntityDescription* entity, const std::vector<SortTerm>& terms, const QString& condition,
                   bool readsEntity) const;
    void visitRows(Statement& rows, const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                   const Visitor& visit, bool readsEntity) const;

    StoreFile& _file;
    const StoreLayout& _layout;
};

} // namespace Persistence
