#pragma once

#include "Statement.h"
#include "StoreLayout.h"

#include <Persistence/predicate/NSComparisonPredicate.h>

namespace Persistence {

/// The WHERE clause of a fetch, for the table of its entity as `t`, built from predicates.
/// It takes only those for which SQL gives the answer that evaluating them would give.
class SqlCondition {
public:
    /// Tells whether the store is out of date about objects of an entity.
    using HasUnsavedChanges = std::function<bool(const NSEntityDescription*)>;
    /// The keys of the saved objects of the entity or its sub-entities that a constant names, which is one object
    /// or nil, or for a list an ObjectList or an array of objects and nils; nothing if it names anything else. The
    /// store sees no object, only their keys, so the context tells them.
    using SavedKeysIn = std::function<std::optional<std::vector<qint64>>(const Value& constant, bool isList,
                                                                         const NSEntityDescription* entity)>;

    SqlCondition(const StoreLayout& layout, const NSEntityDescription* entity, HasUnsavedChanges hasUnsavedChanges,
                 SavedKeysIn savedKeysIn);

    /// Adds the predicate with AND. False, and nothing is added, if it has to be evaluated in memory.
    bool add(const NSPredicate& predicate);

    const QString& sql() const { return _sql; }
    const std::vector<SqlValue>& values() const { return _values; }

private:
    /// True or false for every row and never NULL, so that NOT means what it means in a predicate.
    using Clause = std::optional<QString>;

    /// A comparison of whatever a key path leads to with a constant.
    struct Test {
        NSComparisonPredicate::Operator type;
        Value constant;
        NSComparisonPredicate::Options options;
        NSComparisonPredicate::Modifier modifier = NSComparisonPredicate::Modifier::Direct;

        bool holdsForNil() const;
    };

    /// The rows that a key is read from.
    struct Subject {
        const NSEntityDescription* entity;
        /// How many relationships lead here from the fetched object.
        int depth = 0;

        QString column(const QString& name) const;
    };

    Clause translate(const NSPredicate& predicate, int nesting);
    Clause translateComparison(const NSComparisonPredicate& comparison);
    Clause translatePath(const Subject& subject, QStringList keys, const Test& test);
    Clause translateRelationship(const Subject& subject, const RelationshipEnd* end, const QStringList& keys,
                                 Test test);
    Clause translateIdentity(const Subject& subject, const Test& test);
    Clause translateAttribute(const Subject& subject, const NSAttributeDescription* attribute, const Test& test);
    Clause compare(const QString& operand, NSAttributeType type, const Test& test);
    Clause compareWithEach(const QString& operand, NSAttributeType type, const Test& test);
    QString hasRelated(const Subject& subject, const RelationshipEnd* end, const QString& condition) const;
    QString bind(SqlValue value);

    const StoreLayout& _layout;
    const NSEntityDescription* _entity;
    HasUnsavedChanges _hasUnsavedChanges;
    SavedKeysIn _savedKeysIn;
    QString _sql = "1";
    std::vector<SqlValue> _values;
    int _termCount = 0;
};

} // namespace Persistence
