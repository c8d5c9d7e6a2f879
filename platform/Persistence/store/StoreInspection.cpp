#include "StoreInspection.h"

namespace Persistence {

namespace {

/// In upper case. Views and virtual tables, which could do anything, do not count.
QSet<QString> readTableNames(Database& database)
{
    QSet<QString> names;
    Statement tables = database.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0");
    while (tables.step())
        names.insert(tables.text(0).toUpper());
    return names;
}

void requireTable(const QSet<QString>& tables, const QString& name)
{
    if (!tables.contains(name))
        throw NSError(NSPersistentStoreOpenError, QString("The store lacks the table %1.").arg(name));
}

/// In upper case. A generated column would be computed as it is read, where no budget limits the work, and no real
/// store has one; nor any column that a table hides.
QSet<QString> readColumnNames(Database& database, const QString& table)
{
    QSet<QString> names;
    Statement columns = database.prepare("SELECT name, hidden FROM pragma_table_xinfo(?)");
    for (columns.with({table}); columns.step();) {
        if (columns.integer(1) != 0) {
            throw NSError(NSPersistentStoreOpenError,
                          QString("The table %1 has a generated or hidden column, %2, which no store of an application "
                                  "has. It is not read.")
                              .arg(table, columns.text(0)));
        }
        names.insert(columns.text(0).toUpper());
    }
    return names;
}

void requireColumns(Database& database, const TableLayout& table)
{
    const QSet<QString> names = readColumnNames(database, table.name);
    for (const auto& column : table.columns) {
        if (!names.contains(column.name)) {
            throw NSError(NSPersistentStoreOpenError,
                          QString("The table %1 lacks the column %2.").arg(table.name, column.name));
        }
    }
}

StoreLayout::EntityNumbers readEntityNumbers(Database& database, const NSManagedObjectModel& model)
{
    // A renamed entity can be listed under its old name; it then has the number that a new store would give it.
    auto numbers = StoreLayout::predictedNumbers(model);
    QSet<qint64> unclaimed;
    Statement listed = database.prepare("SELECT Z_ENT, Z_NAME FROM Z_PRIMARYKEY");
    while (listed.step()) {
        unclaimed.insert(listed.integer(0));
        if (const auto* entity = model.entityNamed(listed.text(1)))
            numbers[entity->index()] = listed.integer(0);
    }

    for (const auto* entity : model.entities()) {
        if (!unclaimed.remove(numbers[entity->index()])) {
            throw NSError(NSPersistentStoreOpenError,
                          QString("The store has no number for the entity %1.").arg(entity->name()));
        }
    }
    return numbers;
}

} // namespace

StoreMetadata readMetadata(Database& database)
{
    requireTable(readTableNames(database), "Z_METADATA");
    readColumnNames(database, "Z_METADATA");
    Statement row = database.prepare("SELECT Z_UUID, Z_PLIST FROM Z_METADATA");
    if (!row.step())
        throw NSError(NSPersistentStoreOpenError, "The store has no metadata.");
    StoreMetadata metadata = StoreMetadata::fromPropertyList(row.blob(1));
    metadata.uuid = row.text(0);
    return metadata;
}

std::unique_ptr<StoreLayout> readLayout(Database& database, const NSManagedObjectModel& model,
                                        const RelationshipEnds& ends)
{
    const QSet<QString> tables = readTableNames(database);
    requireTable(tables, "Z_PRIMARYKEY");
    readColumnNames(database, "Z_PRIMARYKEY");
    auto layout = std::make_unique<StoreLayout>(model, ends, readEntityNumbers(database, model), tables);
    for (const TableLayout& table : layout->tables()) {
        requireTable(tables, table.name);
        requireColumns(database, table);
    }
    return layout;
}

} // namespace Persistence
