/*
 * Turns the changes of a save into INSERT, UPDATE and DELETE statements on the entity tables. The
 * versions stored beforehand are read in bulk into a sorted list, and the conflict checks search
 * that list without touching the database. Inserts are written at once, while updates and deletes
 * gather in one pending group of neighbours that change alike. A different change, a full group,
 * an insert or a release of unique values writes the pending group first, so statements run in the
 * order of the calls. A caller has to end with finish(), or the last group stays unwritten.
 */
#include "RowWriter.h"

#include "ColumnCoding.h"
#include "RowReader.h"
#include "Sql.h"

#include <sqlite3.h>

namespace Persistence {

// A temporary key has to be in the map before any row that refers to it is written, so permanent
// keys must be assigned ahead of the first insert. A permanent key is returned without a lookup.
qint64 primaryKeyOf(const ObjectKey& key, const PermanentKeys& permanentKeys)
{
    if (!key.isTemporary)
        return key.key;
    const auto found = permanentKeys.find(key);
    if (found == permanentKeys.end())
        throw NSError(NSPersistentStoreSaveError, "A relationship leads to an object that no longer exists.");
    return found->second.key;
}

void RowWriter::Assignments::add(const QString& column, SqlValue value)
{
    // An empty name means that there is no column to write. Skipping the name and the value
    // together keeps both lists the same length, which the numbering of the placeholders relies
    // on.
    if (column.isEmpty())
        return;
    columns << column;
    values.push_back(std::move(value));
}

RowWriter::RowWriter(Database& database, const StoreLayout& layout, const PermanentKeys& permanentKeys)
    : _database(database)
    , _layout(layout)
    , _permanentKeys(permanentKeys)
{
    // Collects attributes and relationships alike, by the address of their description, so that
    // edits can be tested without comparing names.
    for (const auto* entity : layout.model().entities()) {
        for (const QStringList& names : entity->uniquenessConstraints()) {
            for (const QString& name : names)
                _uniqueProperties.insert(entity->propertyNamed(name));
        }
    }
}

RowWriter::StoredVersions RowWriter::storedVersions(const std::vector<const std::vector<RowChange>*>& changes)
{
    // Grouping by entity gives each entity one query. A list exists only once a key is put into
    // it, so addStoredVersions() can take the first and last key without a check for empty.
    std::map<int, std::vector<qint64>> keysByEntity;
    for (const auto* list : changes) {
        for (const RowChange& change : *list)
            keysByEntity[change.key.entity].push_back(change.key.key);
    }
    StoredVersions versions;
    for (auto& [index, keys] : keysByEntity) {
        std::ranges::sort(keys);
        addStoredVersions(versions, index, keys);
    }
    // storedVersion() finds keys in this list by binary search, so it has to be sorted as a whole
    // and not just within each entity.
    std::ranges::sort(versions);
    return versions;
}

// The keys must be sorted and not empty. For 100 keys from 1 to 300, 400 is more than 299 and the
// range is walked; for the keys 1, 500 and 1000, 12 is less than 999 and they are looked up. The
// unsigned subtraction gives the right distance even if the first key is negative.
void RowWriter::addStoredVersions(StoredVersions& versions, int entityIndex, const std::vector<qint64>& keys)
{
    const NSEntityDescription* entity = _layout.entityAt(entityIndex);
    // Where the keys lie close together, as when every row is saved, one walk through their range is quicker than
    // looking each up, and needs no list of them.
    if (quint64(keys.size()) * 4 > quint64(keys.back()) - quint64(keys.front())) {
        // The unary plus keeps SQLite from choosing an index on Z_ENT for this condition, so the
        // search goes by Z_PK.
        Statement rows = _database.prepare(
            QString("SELECT Z_PK, %1 FROM %2 WHERE Z_PK BETWEEN ?1 AND ?2 AND +Z_ENT = ?3 ORDER BY Z_PK")
                .arg(rowVersion, _layout.table(entity)));
        auto wanted = keys.begin();
        for (rows.with({keys.front(), keys.back(), _layout.number(entity)}); rows.step();) {
            // Rows and keys both ascend, so each search resumes where the last one ended. With the
            // keys 3, 7 and 9, row 4 moves on to 7 without a match, and row 7 then matches.
            wanted = std::lower_bound(wanted, keys.end(), rows.integer(0));
            if (wanted != keys.end() && *wanted == rows.integer(0))
                versions.emplace_back(ObjectKey{*wanted, entityIndex}, rows.integer(1));
        }
        return;
    }
    Statement rows = _database.prepare(QString("SELECT Z_PK, %1 FROM %2 WHERE Z_PK IN %3 AND +Z_ENT = ?2")
                                           .arg(rowVersion, _layout.table(entity), Sql::keysIn("?1")));
    for (rows.with({Sql::keyList(keys), _layout.number(entity)}); rows.step();)
        versions.emplace_back(ObjectKey{rows.integer(0), entityIndex}, rows.integer(1));
}

// Works from the list read earlier. If the change was read at version 3, a stored 4 is refused,
// and a missing row is refused only under Absence::Conflict.
void RowWriter::requireUnchanged(const RowChange& change, const StoredVersions& versions, Absence absence)
{
    const auto version = storedVersion(change.key, versions);
    if (version && *version != change.version)
        throw refusal(NSManagedObjectMergeError, change.key, "Another program has changed it since it was read.");
    if (!version && absence == Absence::Conflict)
        throw refusal(NSManagedObjectMergeError, change.key, "Another program has deleted it since it was read.");
}

void RowWriter::requireExisting(const ObjectKey& key, const StoredVersions& versions)
{
    if (!storedVersion(key, versions))
        throw refusal(NSManagedObjectMergeError, key, "Another program has deleted it since it was read.");
}

void RowWriter::insert(const RowChange& change)
{
    // Rows kept back go first: a pending delete may free a unique value that this row takes.
    finish();
    const NSEntityDescription* entity = _layout.entityAt(change.key.entity);
    Assignments assignments{{"Z_PK", "Z_ENT", "Z_OPT"},
                            {primaryKeyOf(change.key, _permanentKeys), _layout.number(entity), qint64(1)}};
    // Every attribute is visited, not just the edited ones, so that untouched ones get the model's
    // default value instead of the column's.
    for (const auto& [name, attribute] : entity->attributesByName()) {
        if (!attribute->isTransient() && !columnTypeOf(attribute)) {
            throw refusal(NSPersistentStoreSaveError, change.key,
                          QString("It cannot be inserted, because “%1” has a composite or unknown type.").arg(name));
        }
        const auto edited = change.edits->values.find(attribute);
        assignAttribute(assignments, attribute,
                        edited != change.edits->values.end() ? edited->second : attribute->defaultValue());
    }
    assignTargets(assignments, *change.edits);

    // For three columns, ", ?, ?, ?" without its first two characters becomes "?, ?, ?".
    const QString parameters = QString(", ?").repeated(assignments.columns.size()).mid(2);
    // OR ABORT overrides a table's own ON CONFLICT REPLACE, which would delete another object.
    changeRow(change.key,
              QStringLiteral("INSERT OR ABORT INTO %1 (%2) VALUES (%3)")
                  .arg(_layout.table(entity), assignments.columns.join(", "), parameters),
              assignments.values);
}

// Writes nothing itself unless the change differs from the pending group or that group is full.
// The factor 3 allows for the key, the entity number and the order column that assignTargets() may
// add for each target.
void RowWriter::update(const RowChange& change)
{
    // A save may update a million rows: each grows its lists once.
    const size_t count = change.edits->values.size() + 3 * change.edits->targets.size();
    Assignments assignments;
    assignments.columns.reserve(qsizetype(count));
    assignments.values.reserve(count);
    for (const auto& [attribute, value] : change.edits->values)
        assignAttribute(assignments, attribute, value);
    assignTargets(assignments, *change.edits);
    keep(Group::Kind::Update, change.key, change.version, std::move(assignments));
}

void RowWriter::remove(const ObjectKey& key)
{
    keep(Group::Kind::Delete, key, 0, {});
}

// Goes by which properties were edited, not by whether their values differ from the stored ones.
bool RowWriter::changesUniqueValues(const RowChange& change) const
{
    return std::ranges::any_of(change.edits->values,
                               [&](const auto& edit) { return _uniqueProperties.contains(edit.first); })
           || std::ranges::any_of(change.edits->targets, [&](const auto& edit) {
                  return _uniqueProperties.contains(edit.first->relationship);
              });
}

// If two rows trade the values x and y, the first update would collide with the row that still
// holds the other value. SQLite lets any number of rows hold NULL under a UNIQUE constraint, so
// emptying both first avoids that. Z_OPT is left alone, so the version still matches the one that
// the change was read from.
void RowWriter::releaseUniqueValues(const RowChange& change)
{
    finish();
    Assignments assignments;
    for (const auto& [attribute, value] : change.edits->values) {
        if (_uniqueProperties.contains(attribute))
            assignments.add(_layout.column(attribute), {});
    }
    for (const auto& [end, target] : change.edits->targets) {
        if (_uniqueProperties.contains(end->relationship))
            assignments.add(_layout.column(end->relationship), {});
    }
    // Without a column the SET clause would be empty, which is not valid SQL.
    if (!assignments.columns.isEmpty())
        updateColumns(change.key, std::move(assignments));
}

void RowWriter::finish()
{
    // The group is emptied before it is written, so a failure cannot leave rows behind that a
    // later call would write again. An empty group writes nothing.
    writeGroup(std::exchange(_group, {}));
}

void RowWriter::keep(Group::Kind kind, const ObjectKey& key, qint64 version, Assignments assignments)
{
    // Few enough for the list of keys to cost little, and for each row's triggers to have, of the instructions that a
    // statement may take, far more than any trigger of an application needs.
    constexpr size_t groupSize = 512;
    // Only the group at hand is compared, which preserves the order of the calls. Of 1,300 updates
    // that are alike, the first two statements take 512 rows each, and 276 rows wait for finish().
    if (kind != _group.kind || key.entity != _group.entity || assignments.columns != _group.assignments.columns
        || assignments.values != _group.assignments.values || _group.rows.size() >= groupSize) {
        finish();
        _group = {kind, key.entity, std::move(assignments), {}};
    }
    _group.rows.emplace_back(key, version);
}

void RowWriter::writeGroup(const Group& group)
{
    if (group.rows.size() < 2) {
        writeEach(group);
        return;
    }
    const bool isUpdate = group.kind == Group::Kind::Update;
    std::vector<qint64> keys;
    keys.reserve(group.rows.size());
    for (const auto& [key, version] : group.rows)
        keys.push_back(key.key);
    // The values are no part of the cache key, because they are bound anew each time. Nor is the
    // number of rows, because all keys are bound as one parameter.
    QString& sql = _groupStatements[{group.kind, group.entity, group.assignments.columns}];
    if (sql.isEmpty()) {
        const QString table = _layout.table(_layout.entityAt(group.entity));
        sql = "DELETE FROM " + table;
        if (isUpdate) {
            // Each version has been checked, so the row's own is the one that its change was read from.
            QString assignments;
            for (const QString& column : group.assignments.columns)
                assignments += column + " = ?, ";
            // The assignments end in a comma, so Z_OPT can follow them or stand alone. Version 4
            // becomes 5, while the largest qint64 stays as it is instead of overflowing.
            sql = QStringLiteral("UPDATE OR ABORT %1 SET %2Z_OPT = min(%3, %4) + 1")
                      .arg(table, assignments, rowVersion, QString::number(std::numeric_limits<qint64>::max() - 1));
        }
        sql += " WHERE Z_PK IN " + Sql::keysIn("?");
    }
    std::vector<SqlValue> values = isUpdate ? group.assignments.values : std::vector<SqlValue>();
    // The key list comes last, as its placeholder does in the WHERE clause.
    values.emplace_back(Sql::keyList(keys));
    int changed = 0;
    try {
        changed = _database.execute(sql, values);
    } catch (const SQLiteError& error) {
        // A constraint or a trigger that refuses a row stops only the statement: row by row, that row is named.
        // Other errors, as of the disk, may have ended the transaction, and nothing more may be written.
        if (error.primaryCode() == SQLITE_CONSTRAINT && !sqlite3_get_autocommit(_database.handle())) {
            // updateRow() sets a version worked out from the one that was read instead of adding
            // to the stored one, so this second attempt cannot count a row up twice.
            writeEach(group);
            return;
        }
        // The error does not tell which row was being written, so the first one stands for the
        // group.
        throw refusal(error.code, group.rows.front().first, error.message());
    }
    if (changed == int(group.rows.size()))
        return;
    // A row that a delete found gone already is right, unless a trigger kept it.
    for (const auto& [key, version] : group.rows) {
        // Reads the table again, since the count alone does not tell which row was missed. An
        // update read at version 4 must now show 5, and a row that is gone fails too; after a
        // delete there must be no row.
        const auto stored = storedVersion(key);
        if (isUpdate ? stored != std::min(version, std::numeric_limits<qint64>::max() - 1) + 1 : stored.has_value())
            throw refusal(NSPersistentStoreSaveError, key, "The store did not take the change.");
    }
}

void RowWriter::writeEach(const Group& group)
{
    for (const auto& [key, version] : group.rows) {
        if (group.kind == Group::Kind::Update)
            updateRow(key, version, group.assignments);
        else
            removeRow(key);
    }
}

// Z_OPT is always among the columns, so the statement is valid even if the edits leave no column
// to set.
void RowWriter::updateRow(const ObjectKey& key, qint64 version, const Assignments& assignments)
{
    Assignments all;
    all.add(QStringLiteral("Z_OPT"), std::min(version, std::numeric_limits<qint64>::max() - 1) + 1);
    all.columns += assignments.columns;
    all.values.insert(all.values.end(), assignments.values.begin(), assignments.values.end());
    updateColumns(key, std::move(all));
}

void RowWriter::removeRow(const ObjectKey& key)
{
    // The statement is built once for each entity, and the row is looked up only when the delete finds nothing,
    // which is right unless a trigger kept the row.
    QString& sql = _deleteStatements[key.entity];
    if (sql.isEmpty())
        sql = "DELETE FROM " + _layout.table(_layout.entityAt(key.entity)) + " WHERE Z_PK = ?";
    try {
        if (_database.execute(sql, {key.key}) == 0 && storedVersion(key))
            throw refusal(NSPersistentStoreSaveError, key, "The store did not take the change.");
    } catch (const SQLiteError& error) {
        throw refusal(error.code, key, error.message());
    }
}

std::optional<qint64> RowWriter::storedVersion(const ObjectKey& key, const StoredVersions& versions)
{
    const auto found = std::ranges::lower_bound(versions, key, {}, &StoredVersions::value_type::first);
    // The search yields the first key that is not smaller, which may belong to another object,
    // hence the comparison.
    return found != versions.end() && found->first == key ? std::optional(found->second) : std::nullopt;
}

// Asks the database and so sees what this save has written, unlike the overload that searches the
// list. No result means no row; a row whose version is NULL yields 0.
std::optional<qint64> RowWriter::storedVersion(const ObjectKey& key)
{
    const NSEntityDescription* entity = _layout.entityAt(key.entity);
    QString& query = _versionQueries[key.entity];
    if (query.isEmpty())
        query = QString("SELECT %1 FROM %2 WHERE Z_PK = ? AND +Z_ENT = ?").arg(rowVersion, _layout.table(entity));
    Statement row = _database.prepare(query);
    return row.with({key.key, _layout.number(entity)}).step() ? std::optional(row.integer(0)) : std::nullopt;
}

void RowWriter::assignAttribute(Assignments& assignments, const NSAttributeDescription* attribute,
                                const Value& value) const
{
    // Derived values are kept by the store itself and are never written from here.
    if (!attribute->isDerived())
        assignments.add(_layout.column(attribute), encodeColumn(value, attribute));
}

void RowWriter::assignTargets(Assignments& assignments, const Edits& edits) const
{
    for (const auto& [end, target] : edits.targets) {
        if (end->isTransient)
            continue;
        // A link may take a key column and a companion column with the target's entity number.
        // Without a target both become NULL; add() drops a column that has no name.
        const Link& link = _layout.link(end);
        assignments.add(link.target, target ? primaryKeyOf(*target, _permanentKeys) : SqlValue());
        assignments.add(link.companion, target ? _layout.number(_layout.entityAt(target->entity)) : SqlValue());
        // An object that leaves an ordered relationship gives up its position too. With a target,
        // the order column is not touched here.
        if (!target && end->inverse->isOrdered)
            assignments.add(_layout.link(end->inverse).order, {});
    }
}

void RowWriter::updateColumns(const ObjectKey& key, Assignments assignments)
{
    // The key is bound last, to the placeholder in the WHERE clause.
    assignments.values.emplace_back(key.key);
    changeRow(key, updateStatement(key.entity, assignments.columns), assignments.values);
}

// The columns must not be empty. For A and B the join gives "A = ?, B", and the template adds the
// last " = ?". The reference holds the text for the latest call only, as the next one may replace
// it.
const QString& RowWriter::updateStatement(int entity, const QStringList& columns)
{
    // A save mostly sets the same columns of many rows.
    if (entity != _lastUpdate.entity || columns != _lastUpdate.columns) {
        _lastUpdate = {entity, columns,
                       QStringLiteral("UPDATE OR ABORT %1 SET %2 = ? WHERE Z_PK = ?")
                           .arg(_layout.table(_layout.entityAt(entity)), columns.join(u" = ?, "))};
    }
    return _lastUpdate.sql;
}

// Exactly one row must change. A count of 0, as when the row is gone or a trigger ignored the
// change, is an error although SQLite reports none.
void RowWriter::changeRow(const ObjectKey& key, const QString& sql, const std::vector<SqlValue>& values)
{
    try {
        if (_database.execute(sql, values) != 1)
            throw refusal(NSPersistentStoreSaveError, key, "The store did not take the change.");
    } catch (const SQLiteError& error) {
        // Only a broken UNIQUE constraint gets the code for merge conflicts. SQLite reports a
        // primary key that is taken under another extended code, so that keeps its own.
        const bool isDuplicate = error.extendedCode == SQLITE_CONSTRAINT_UNIQUE;
        throw refusal(isDuplicate ? NSManagedObjectConstraintMergeError : error.code, key, error.message());
    }
}

NSError RowWriter::refusal(int code, const ObjectKey& key, const QString& reason) const
{
    return {code, describe(key, _layout.model()) + ": " + reason};
}

} // namespace Persistence
