#include "StoreInspection.h"

#include <Logbook/Logger.h>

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

/// The one column of the file's table that no other column of the layout claims and that has the column's name with
/// another suffix, if there is just one.
std::optional<QString> renamedJoinColumn(const TableLayout& table, const TableLayout::Column& column,
                                         const QSet<QString>& names)
{
    if (column.stem.isEmpty())
        return std::nullopt;
    std::optional<QString> found;
    for (const QString& name : names) {
        const QStringView suffix = QStringView(name).mid(column.stem.size());
        const bool isClaimed =
            std::ranges::find(table.columns, name, &TableLayout::Column::name) != table.columns.end();
        if (isClaimed || !name.startsWith(column.stem)
            || !std::ranges::all_of(suffix, [](QChar character) { return character.isDigit(); }))
            continue;
        if (found)
            return std::nullopt;
        found = name;
    }
    return found;
}

/// Where the file gave a join table's column another suffix than a new store would, the file's column is used.
void adoptRenamedJoinColumns(Database& database, StoreLayout& layout)
{
    for (size_t index = 0; index < layout.tables().size(); ++index) {
        const TableLayout& table = layout.tables()[index];
        if (!table.isJoinTable)
            continue;
        const QSet<QString> names = readColumnNames(database, table.name);
        // Renaming a column leaves the others where they are.
        for (const TableLayout::Column& column : table.columns) {
            const auto renamed = names.contains(column.name) ? std::nullopt : renamedJoinColumn(table, column, names);
            if (!renamed)
                continue;
            Logbook::logbook().write(
                QString("Warning: the table %1 lacks the column %2, and its column %3 is taken for it.")
                    .arg(table.name, column.name, *renamed));
            layout.renameJoinColumn(index, QString(column.name), *renamed);
        }
    }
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
    adoptRenamedJoinColumns(database, *layout);
    for (const TableLayout& table : layout->tables()) {
        requireTable(tables, table.name);
        requireColumns(database, table);
    }
    return layout;
}

} // namespace Persistence
