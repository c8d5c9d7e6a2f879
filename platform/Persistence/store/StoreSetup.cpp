/*
 * Builds a complete new store in memory and then copies it into the file. The model's layout is
 * turned into a list of tables, indexes and triggers, held by a Schema that settles name clashes;
 * the list becomes a database image, which is loaded into an in-memory connection. What SQLite
 * read from the image is compared with the same list before the bookkeeping rows are added and the
 * pages copied. A clash of names, a type without a column or a failed comparison throws before the
 * file is written.
 */
#include "StoreSetup.h"

#include "ColumnCoding.h"
#include "CountTriggers.h"
#include "SchemaImage.h"
#include "Sql.h"

#include <Persistence/model/StoreMetadata.h>

#include <sqlite3.h>

namespace Persistence {

namespace {

using Elements = std::vector<NSFetchIndexDescription::Element>;

/// SQLite compares names without regard to the case of ASCII letters.
QString foldedName(QString name)
{
    // Folding other letters as well would take É and é for one name, while SQLite keeps them
    // apart.
    for (QChar& character : name) {
        if (character.unicode() < 0x80)
            character = character.toLower();
    }
    return name;
}

/// The objects of a schema, as running their statements one by one would leave them.
class Schema {
public:
    // In the order of addition, in which check expects to find them again in sqlite_master.
    const std::vector<SchemaObject>& objects() const { return _objects; }

    void addTable(const QString& name, const QString& sql, int columnCount)
    {
        // Tables and indexes share one set of names in SQLite, so both are searched; triggers have
        // a set of their own.
        if (_tables.contains(foldedName(name)) || _indexes.contains(foldedName(name)))
            refuse(name);
        _tables.insert(foldedName(name));
        _objects.push_back({SchemaObject::Kind::Table, name, name, sql, columnCount});
    }

    /// The index that SQLite makes for a primary key that is not the row ID.
    void addKeyIndex(const QString& table) { addIndex(QString("sqlite_autoindex_%1_1").arg(table), table, {}); }

    /// As CREATE INDEX IF NOT EXISTS.
    void addIndex(const QString& kind, const QString& name, const QString& table, const QStringList& columns)
    {
        if (_tables.contains(foldedName(name)))
            refuse(name);
        // A repeated index is no error: addModelIndexes can ask for the same one from an index
        // description and from an attribute that is marked as indexed.
        if (!_indexes.contains(foldedName(name))) {
            addIndex(name, table,
                     QString("CREATE %1 %2 ON %3 (%4)")
                         .arg(kind, Sql::identifier(name), Sql::identifier(table), columns.join(", ")));
        }
    }

    void addTriggers(const std::vector<SchemaObject>& triggers)
    {
        for (const SchemaObject& trigger : triggers) {
            if (_triggers.contains(foldedName(trigger.name)))
                refuse(trigger.name);
            _triggers.insert(foldedName(trigger.name));
            _objects.push_back(trigger);
        }
    }

private:
    void addIndex(const QString& name, const QString& table, const QString& sql)
    {
        _indexes.insert(foldedName(name));
        _objects.push_back({SchemaObject::Kind::Index, name, table, sql});
    }

    [[noreturn]] static void refuse(const QString& name)
    {
        throw NSError(
            NSPersistentStoreOpenError,
            QString("No new store can be set up, because the model gives two parts of it the name %1.").arg(name));
    }

    std::vector<SchemaObject> _objects;
    QSet<QString> _tables;
    QSet<QString> _indexes;
    QSet<QString> _triggers;
};

void addTable(Schema& schema, const TableLayout& table)
{
    QStringList definitions;
    for (const auto& column : table.columns)
        definitions << Sql::identifier(column.name) + ' ' + column.declaredType;
    // The layout puts the two key columns first; order columns come behind them and stay out of
    // the key.
    if (table.isJoinTable) {
        const QString first = Sql::identifier(table.columns[0].name);
        const QString second = Sql::identifier(table.columns[1].name);
        definitions << QString("PRIMARY KEY (%1, %2)").arg(first, second);
    } else {
        // Relies on Z_PK being the first column. As an INTEGER PRIMARY KEY it stands for the row
        // ID, so SQLite makes no separate index for it, unlike the two-column key of a join table.
        definitions.front() += " PRIMARY KEY";
    }
    schema.addTable(table.name,
                    QString("CREATE TABLE %1 ( %2 )").arg(Sql::identifier(table.name), definitions.join(", ")),
                    int(table.columns.size()));
    if (table.isJoinTable)
        schema.addKeyIndex(table.name);

    const auto addIndex = [&](const TableLayout::Column& leading, const QStringList& columns) {
        schema.addIndex("INDEX", table.name + '_' + leading.name + "_INDEX", table.name, columns);
    };
    for (const auto& column : table.columns) {
        if (column.isIndexed)
            addIndex(column, {Sql::identifier(column.name)});
    }
    // The index of the primary key leads with the first column, so this one serves lookups that
    // start from the second.
    if (table.isJoinTable)
        addIndex(table.columns[1], {Sql::identifier(table.columns[1].name), Sql::identifier(table.columns[0].name)});
}

void addModelIndexes(Schema& schema, const StoreLayout& layout, const NSEntityDescription* entity)
{
    const auto add = [&](const QString& kind, const QString& name, const Elements& elements) {
        QStringList columns;
        for (const auto& element : elements) {
            const QString column = layout.column(entity->propertyNamed(element.propertyName));
            // One element without a column drops the whole index, since an index over the
            // remaining columns would be a different one.
            if (column.isEmpty())
                return;
            columns << column + " COLLATE BINARY " + (element.isAscending ? "ASC" : "DESC");
        }
        if (!columns.isEmpty())
            schema.addIndex(kind, "Z_" + entity->name() + '_' + name, StoreLayout::tableName(entity), columns);
    };

    for (const auto& [name, elements] : entity->indexes()) {
        add("INDEX", name, elements);
        // An index on a single ascending attribute is also made under the attribute's name; if it
        // already has that name, the schema skips the second request.
        if (elements.size() == 1 && elements[0].isAscending
            && entity->attributesByName().contains(elements[0].propertyName))
            add("INDEX", elements[0].propertyName, elements);
    }
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (attribute->entity() == entity && attribute->isIndexed())
            add("INDEX", name, {{name}});
    }
    // A constraint on email and code of an entity User becomes the index Z_User_UNIQUE_email_code.
    for (const QStringList& names : entity->uniquenessConstraints()) {
        Elements elements;
        for (const QString& name : names)
            elements.push_back({name});
        add("UNIQUE INDEX", "UNIQUE_" + names.join('_'), elements);
    }
}

Schema schemaOf(const StoreLayout& layout)
{
    Schema schema;
    for (const TableLayout& table : layout.tables())
        addTable(schema, table);
    // Starts only when the tables of the layout are all in the schema, since indexes and triggers
    // refer to them.
    for (const auto* entity : layout.model().entities()) {
        addModelIndexes(schema, layout, entity);
        for (const auto& [name, attribute] : entity->attributesByName()) {
            // Subentities list inherited attributes too; without this test the triggers of a
            // derived one would be added again and refused as duplicates.
            if (attribute->entity() != entity || attribute->isTransient())
                continue;
            // The layout leaves such an attribute without a column and says nothing, so the
            // refusal has to come from here.
            if (!columnTypeOf(attribute)) {
                throw NSError(NSPersistentStoreOpenError,
                              QString("No new store can be set up, because %1.%2 has a composite or unknown type.")
                                  .arg(entity->name(), name));
            }
            if (attribute->isDerived())
                schema.addTriggers(
                    createCountTriggers(layout, static_cast<const NSDerivedAttributeDescription*>(attribute)));
        }
    }
    // The number after the statement has to match its columns, because check compares it with what
    // SQLite parsed.
    schema.addTable(
        "Z_PRIMARYKEY",
        "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER)", 4);
    schema.addTable("Z_METADATA",
                    "CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB)", 3);
    return schema;
}

void writeBookkeeping(Database& database, const StoreLayout& layout)
{
    const NSManagedObjectModel& model = layout.model();
    Statement insert = database.prepare("INSERT INTO Z_PRIMARYKEY VALUES (?, ?, ?, 0)");
    for (const auto* entity : model.entities()) {
        // 0 marks an entity without a parent and cannot be mistaken for one, as predictedNumbers
        // starts at 1.
        const qint64 parent = entity->superentity() ? layout.number(entity->superentity()) : 0;
        insert.with({layout.number(entity), entity->name(), parent}).run();
    }
    const StoreMetadata metadata{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                 model.entityVersionHashesByName(), model.versionIdentifiers()};
    database.execute("INSERT INTO Z_METADATA VALUES (1, ?, ?)", {metadata.uuid, metadata.toPropertyList()});
}

/// Hands the image over to the connection.
void load(Database& database, DatabaseImage image)
{
    // SQLite owns the buffer from this call on and frees it even if the call fails, hence the
    // release. The resizeable flag lets the database grow beyond the image when the bookkeeping
    // rows are added.
    if (sqlite3_deserialize(database.handle(), "main", image.bytes.release(), image.size, image.size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
        != SQLITE_OK)
        throw SQLiteError(database.handle());
}

// The reason completes the sentence, as in "because its schema failed SQLite's check."
[[noreturn]] void refuseImage(const QString& reason)
{
    throw NSError(NSPersistentStoreOpenError, "No new store was set up, because its schema " + reason + '.');
}

/// SQLite reads the whole schema, so that what it refuses shows here; what it read has to be what was asked for.
void check(Database& database, const std::vector<SchemaObject>& schema)
{
    Statement integrity = database.prepare("PRAGMA integrity_check");
    if (!integrity.step() || integrity.text(0) != "ok")
        refuseImage("failed SQLite's check");

    QStringList rows;
    QHash<QString, int> columnCounts;
    for (const SchemaObject& object : schema) {
        rows << QStringList{object.type(), object.name, object.table, object.sql}.join('\n');
        if (object.kind == SchemaObject::Kind::Table)
            columnCounts.insert(object.name, object.columnCount);
    }

    QStringList stored;
    for (Statement row = database.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master"); row.step();)
        stored << QStringList{row.text(0), row.text(1), row.text(2), row.text(3)}.join('\n');
    // The lists are compared in order, so an object in another place is refused just like one with
    // a different statement.
    if (stored != rows)
        refuseImage("was not stored as written");

    // The integrity check has found each page to be the root of a table or index as SQLite read them, or of the
    // schema table: what is left to see is that each table has the columns that its statement was meant to give.
    QHash<QString, int> parsedColumnCounts;
    // The schema table is left out, as the list of objects does not contain it.
    Statement tables =
        database.prepare("SELECT name, ncol FROM pragma_table_list WHERE schema = 'main' AND name != 'sqlite_schema'");
    while (tables.step())
        parsedColumnCounts.insert(tables.text(0), int(tables.integer(1)));
    if (parsedColumnCounts != columnCounts)
        refuseImage("was read otherwise than written");
}

void copy(Database& from, Database& to)
{
    // Pages that do not fit in the cache would be written out one by one before the commit.
    const qint64 pageCount = [&] {
        Statement count = from.prepare("PRAGMA page_count");
        return count.step() ? count.integer(0) : 0;
    }();
    // A positive size counts pages, so the whole store fits with one page to spare.
    to.execute(QString("PRAGMA cache_size = %1").arg(pageCount + 1));
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw SQLiteError(to.handle());
    // -1 copies all remaining pages in one step. The result is kept aside because the backup has
    // to be finished, after a failure too, before anything is thrown.
    const int result = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
        throw SQLiteError(to.handle());
}

} // namespace

// The returned layout keeps references to the model and the ends, so both must outlive it.
std::unique_ptr<StoreLayout> setUpStore(StoreFile& file, const NSManagedObjectModel& model,
                                        const RelationshipEnds& ends)
{
    auto layout = std::make_unique<StoreLayout>(model, ends, StoreLayout::predictedNumbers(model));
    const Schema schema = schemaOf(*layout);

    // SQLite takes time in proportion to the schema for each statement that adds to it, so the new store's schema is
    // written in SQLite's file format instead, and handed to SQLite to check. The file is touched only once the whole
    // store stands in memory.
    Database store(":memory:", Database::Access::ReadWrite);
    load(store, schemaImage(schema.objects()));
    check(store, schema.objects());
    Transaction transaction(store, Transaction::Kind::Write);
    writeBookkeeping(store, *layout);
    transaction.commit();

    file.write([&](Database& database) {
        copy(store, database);
        // The copy replaces the whole database, its journal mode included, and a database in
        // memory cannot use WAL, so the mode is set afterwards.
        database.execute("PRAGMA journal_mode = WAL");
    });
    return layout;
}

} // namespace Persistence
