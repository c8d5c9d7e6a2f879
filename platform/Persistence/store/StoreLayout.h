#pragma once

#include <Persistence/model/RelationshipEnds.h>

#include <QSet>

#include <unordered_set>

namespace Persistence {

/// Where one end of a relationship is kept: each row of the table links a source to a target.
/// Names are quoted, and empty where there is no such column.
struct Link {
    QString table;
    QString source;
    QString target;
    QString order;
    /// Holds the entity number of the target.
    QString companion;
    bool isJoinTable = false;
};

/// A table, with names as they are in the file.
struct TableLayout {
    struct Column {
        QString name;
        QString declaredType = "INTEGER";
        /// Columns are declared group by group.
        int group = 0;
        bool isIndexed = false;
        /// A join table's key column: its name without the suffix that sets it apart from the same name in another
        /// join table.
        QString stem;
    };

    QString name;
    std::vector<Column> columns;
    bool isJoinTable = false;
};

/// The tables and columns in which a store keeps the objects of a model.
class StoreLayout {
public:
    /// By the index of the entity.
    using EntityNumbers = std::vector<qint64>;

    /// The numbers that the entities have in a new store.
    static EntityNumbers predictedNumbers(const NSManagedObjectModel& model);

    /// The names of the file's tables, in upper case, settle after which side a join table is named.
    StoreLayout(const NSManagedObjectModel& model, const RelationshipEnds& ends, EntityNumbers numbers,
                const QSet<QString>& existingTables = {});

    const NSManagedObjectModel& model() const { return _model; }
    const RelationshipEnds& ends() const { return _ends; }
    const std::vector<TableLayout>& tables() const { return _tables; }

    const NSEntityDescription* entityAt(int index) const { return _model.entities()[index]; }
    qint64 number(const NSEntityDescription* entity) const { return _numbers[entity->index()]; }
    /// Null for a number that no entity has.
    const NSEntityDescription* entityNumbered(qint64 number) const;
    /// Null unless the number is that of the given entity or of one of its descendants.
    const NSEntityDescription* entityNumbered(qint64 number, const NSEntityDescription* ancestor) const;
    /// The numbers of the entity and its descendants, as an SQL list.
    QString familyNumbers(const NSEntityDescription* entity) const;

    static QString tableName(const NSEntityDescription* entity);
    /// Quoted.
    const QString& table(const NSEntityDescription* entity) const { return _entityTables[entity->index()]; }
    /// The quoted column of an attribute or a to-one relationship; empty if it has none.
    QString column(const NSPropertyDescription* property) const { return _columns.value(property); }
    /// The end must not be transient.
    const Link& link(const RelationshipEnd* end) const { return _links.at(end); }

    /// Gives a key column of a join table, and its order column, the names that a file has for them.
    void renameJoinColumn(size_t table, const QString& name, const QString& fileName);

private:
    /// Those of each entity, in the order of the model.
    using HiddenKeys = std::unordered_map<const NSEntityDescription*, std::vector<const RelationshipEnd*>>;

    HiddenKeys hiddenKeys() const;
    void addEntityTable(const NSEntityDescription* root, const HiddenKeys& hiddenKeys);
    void addKeyColumn(TableLayout& table, const RelationshipEnd* end, const QString& name);
    void addOrderColumns(TableLayout& table, const std::vector<std::pair<const RelationshipEnd*, QString>>& keys);
    void addJoinTables(const QSet<QString>& existingTables);
    std::unordered_map<const RelationshipEnd*, TableLayout::Column>
    joinColumnNames(const std::unordered_set<const RelationshipEnd*>& ends) const;
    void addJoinTable(const RelationshipEnd* end, const QString& name,
                      const std::unordered_map<const RelationshipEnd*, TableLayout::Column>& columns);
    QString numberedName(const QString& prefix, const NSEntityDescription* entity, const RelationshipEnd* end) const;

    const NSManagedObjectModel& _model;
    const RelationshipEnds& _ends;
    EntityNumbers _numbers;
    std::unordered_map<qint64, const NSEntityDescription*> _entitiesByNumber;
    std::vector<QString> _entityTables;
    /// By the index of the entity: the stored properties that it declares itself, by name.
    std::vector<std::vector<const NSPropertyDescription*>> _storedProperties;
    std::vector<TableLayout> _tables;
    QHash<const NSPropertyDescription*, QString> _columns;
    std::unordered_map<const RelationshipEnd*, Link> _links;
};

/// The entity and all below it, in the order of their numbers in a new store.
std::vector<const NSEntityDescription*> familyOf(const NSEntityDescription* entity);

} // namespace Persistence
