#include "StoreSetup.h"

#include "ColumnCoding.h"
#include "CountTriggers.h"
#include "Sql.h"

#include <Persistence/model/StoreMetadata.h>

namespace Persistence {

namespace {

using Elements = std::vector<NSFetchIndexDescription::Element>;

QString createIndex(const QString& kind, const QString& name, const QString& table, const QStringList& columns)
{
    return QString("CREATE %1 IF NOT EXISTS %2 ON %3 (%4)").arg(kind, Sql::identifier(name), table, columns.join(", "));
}

QStringList createTable(const TableLayout& table)
{
    const QString name = Sql::identifier(table.name);
    QStringList definitions;
    QStringList indexes;
    const auto addIndex = [&](const TableLayout::Column& leading, const QStringList& columns) {
        indexes << createIndex("INDEX", table.name + '_' + leading.name + "_INDEX", name, columns);
    };
    for (const auto& column : table.columns) {
        definitions << Sql::identifier(column.name) + ' ' + column.declaredType;
        if (column.isIndexed)
            addIndex(column, {Sql::identifier(column.name)});
    }

    if (table.isJoinTable) {
        const QString first = Sql::identifier(table.columns[0].name);
        const QString second = Sql::identifier(table.columns[1].name);
        definitions << QString("PRIMARY KEY (%1, %2)").arg(first, second);
        addIndex(table.columns[1], {second, first});
    } else {
        definitions.front() += " PRIMARY KEY";
    }
    return QStringList(QString("CREATE TABLE %1 ( %2 )").arg(name, definitions.join(", "))) + indexes;
}

QStringList createModelIndexes(const StoreLayout& layout, const NSEntityDescription* entity)
{
    QStringList statements;
    const auto add = [&](const QString& kind, const QString& name, const Elements& elements) {
        QStringList columns;
        for (const auto& element : elements) {
            const QString column = layout.column(entity->propertyNamed(element.propertyName));
            if (column.isEmpty())
                return;
            columns << column + " COLLATE BINARY " + (element.isAscending ? "ASC" : "DESC");
        }
        if (!columns.isEmpty())
            statements << createIndex(kind, "Z_" + entity->name() + '_' + name, layout.table(entity), columns);
    };

    for (const auto& [name, elements] : entity->indexes()) {
        add("INDEX", name, elements);
        if (elements.size() == 1 && elements[0].isAscending
            && entity->attributesByName().contains(elements[0].propertyName))
            add("INDEX", elements[0].propertyName, elements);
    }
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (attribute->entity() == entity && attribute->isIndexed())
            add("INDEX", name, {{name}});
    }
    for (const QStringList& names : entity->uniquenessConstraints()) {
        Elements elements;
        for (const QString& name : names)
            elements.push_back({name});
        add("UNIQUE INDEX", "UNIQUE_" + names.join('_'), elements);
    }
    return statements;
}

QStringList createSchema(const StoreLayout& layout)
{
    QStringList statements;
    for (const TableLayout& table : layout.tables())
        statements << createTable(table);
    for (const auto* entity : layout.model().entities()) {
        statements << createModelIndexes(layout, entity);
        for (const auto& [name, attribute] : entity->attributesByName()) {
            if (attribute->entity() != entity || attribute->isTransient())
                continue;
            if (!columnTypeOf(attribute)) {
                throw NSError(NSPersistentStoreOpenError,
                              QString("No new store can be set up, because %1.%2 has a composite or unknown type.")
                                  .arg(entity->name(), name));
            }
            if (attribute->isDerived())
                statements << createCountTriggers(layout, static_cast<const NSDerivedAttributeDescription*>(attribute));
        }
    }
    return statements << "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, "
                         "Z_MAX INTEGER)"
                      << "CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB)";
}

void writeBookkeeping(Database& database, const StoreLayout& layout)
{
    const NSManagedObjectModel& model = layout.model();
    for (const auto* entity : model.entities()) {
        const qint64 parent = entity->superentity() ? layout.number(entity->superentity()) : 0;
        database.execute("INSERT INTO Z_PRIMARYKEY VALUES (?, ?, ?, 0)",
                         {layout.number(entity), entity->name(), parent});
    }
    const StoreMetadata metadata{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                 model.entityVersionHashesByName(), model.versionIdentifiers()};
    database.execute("INSERT INTO Z_METADATA VALUES (1, ?, ?)", {metadata.uuid, metadata.toPropertyList()});
}

} // namespace

void setUpStore(StoreFile& file, const NSManagedObjectModel& model, const RelationshipEnds& ends)
{
    const StoreLayout layout(model, ends, StoreLayout::predictedNumbers(model));
    const QStringList schema = createSchema(layout);
    const auto setUp = [&](Database& database) {
        database.execute("PRAGMA auto_vacuum = 2");
        database.execute("PRAGMA journal_mode = WAL");
        Transaction transaction(database, Transaction::Kind::Write);
        for (const QString& statement : schema)
            database.execute(statement);
        writeBookkeeping(database, layout);
        transaction.commit();
    };

    // The pragmas alone put bytes in the file, so a schema that SQLite refuses has to show before.
    Database rehearsal(":memory:", Database::Access::ReadWrite);
    setUp(rehearsal);
    file.write(setUp);
}

} // namespace Persistence
