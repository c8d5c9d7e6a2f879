/*
 * Turns the row changes that SQLite reports from inside triggers into one net change per row. The
 * constructor maps entity and join tables to column positions and then installs the pre-update
 * hook; the hook passes each row through noteRow or noteLinks to note, which merges it into _notes
 * by root entity and key. changes() looks up the entity numbers still lacking and returns the
 * result sorted. The hook holds a pointer to the object, so the destructor has to take it away.
 */
#include "TriggerWrites.h"

#include "Sql.h"

#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace Persistence {

namespace {

using Kind = TriggeredChange::Kind;

// Types are compared first, so integer 1 and real 1.0 count as different, while two NULLs count as
// the same, unlike in SQL.
bool isSameValue(sqlite3_value* before, sqlite3_value* after)
{
    const int type = sqlite3_value_type(before);
    if (type != sqlite3_value_type(after))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(before) == sqlite3_value_int64(after);
    case SQLITE_FLOAT: {
        const double earlier = sqlite3_value_double(before);
        const double later = sqlite3_value_double(after);
        return earlier == later || (std::isnan(earlier) && std::isnan(later));
    }
    default: {
        // A text's bytes too, as they are stored.
        const int size = sqlite3_value_bytes(before);
        // A value of no bytes may come with a null pointer, which memcmp must not be given.
        return size == sqlite3_value_bytes(after)
               && (size == 0 || std::memcmp(sqlite3_value_blob(before), sqlite3_value_blob(after), size_t(size)) == 0);
    }
    }
}

using Reader = int (*)(sqlite3*, int, sqlite3_value**);

// A NULL, a value of another type and a failed read all give nothing.
std::optional<qint64> integerAt(sqlite3* connection, Reader read, int position)
{
    sqlite3_value* value = nullptr;
    if (read(connection, position, &value) != SQLITE_OK || sqlite3_value_type(value) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

} // namespace

std::optional<TriggerWrites::Note> TriggerWrites::followedBy(const Note& earlier, Note later)
{
    // A note from a join table has no number, and must not wipe out the one that an earlier note
    // brought.
    if (!later.entityNumber)
        later.entityNumber = earlier.entityNumber;
    switch (earlier.kind) {
    case Kind::Added:
        if (later.kind == Kind::Deleted)
            return std::nullopt;
        // The row is still new, whatever was changed in it since: Added with number 5, then a
        // link's Changed without a number, stays Added with number 5.
        later.kind = Kind::Added;
        later.isUpkeep = false;
        return later;
    case Kind::Deleted:
        // Deleted and added again under the same key.
        if (later.kind == Kind::Added)
            later.kind = Kind::Changed;
        else
            later.kind = Kind::Deleted;
        later.isUpkeep = false;
        return later;
    case Kind::Changed:
        if (later.kind != Kind::Deleted) {
            // Only a run of upkeep changes stays upkeep; a single other change among them ends it.
            later.isUpkeep = earlier.isUpkeep && later.isUpkeep && later.kind == Kind::Changed;
            later.kind = Kind::Changed;
        }
        return later;
    }
    return later;
}

TriggerWrites::TriggerWrites(Database& database, const StoreLayout& layout)
    : _database(database)
    , _layout(layout)
{
    // Without triggers, every row that a statement changes is one that it names: there is nothing to follow, and the
    // hook would only slow the writing of a million rows.
    if (!database.prepare("SELECT 1 FROM sqlite_master WHERE type = 'trigger' LIMIT 1").step())
        return;
    // By table: the names of the columns that join tables hold keys in, with the root entity of those keys.
    std::map<QString, QHash<QString, const NSEntityDescription*>> joinColumns;
    for (const auto* entity : layout.model().entities()) {
        // The whole family of a root shares its table, so the upkeep columns of all members are
        // gathered before the table is read.
        if (!entity->superentity()) {
            QSet<QString> upkeep{QStringLiteral("Z_OPT")};
            for (const auto* member : familyOf(entity)) {
                for (const auto& [name, attribute] : member->attributesByName()) {
                    const QString column = layout.column(attribute);
                    if (!column.isEmpty() && (attribute->isDerived() || attribute->isKeptByTriggers()))
                        upkeep.insert(Sql::nameIn(column));
                }
            }
            readPositions(StoreLayout::tableName(entity).toUtf8(), Table{.root = entity}, upkeep, {});
        }
        for (const auto* end : layout.ends().of(entity)) {
            if (end->isTransient || !layout.link(end).isJoinTable)
                continue;
            const Link& link = layout.link(end);
            // A join table met from several ends has one entry here, so that its key columns are
            // all known when it is read below.
            auto& columns = joinColumns[Sql::nameIn(link.table)];
            columns.insert(Sql::nameIn(link.source), end->entity->rootEntity());
            columns.insert(Sql::nameIn(link.target), end->destination->rootEntity());
        }
    }
    for (const auto& [name, columns] : joinColumns)
        readPositions(name.toUtf8(), Table{}, {}, columns);
    // This comes last because a constructor that throws runs no destructor, and the hook would be
    // left with a pointer to a dead object.
    sqlite3_preupdate_hook(database.handle(), noteChange, this);
}

TriggerWrites::~TriggerWrites()
{
    sqlite3_preupdate_hook(_database.handle(), nullptr, nullptr);
}

// Column names are compared in upper case, so those in upkeep and keyColumns have to be in upper
// case already.
void TriggerWrites::readPositions(const QByteArray& name, Table table, const QSet<QString>& upkeep,
                                  const QHash<QString, const NSEntityDescription*>& keyColumns)
{
    Statement columns = _database.prepare("SELECT cid, name FROM pragma_table_xinfo(?)");
    for (columns.with({QString::fromUtf8(name)}); columns.step();) {
        const int position = int(columns.integer(0));
        const QString column = columns.text(1).toUpper();
        if (position < 0)
            continue;
        if (table.root) {
            if (column == u"Z_ENT")
                table.entityColumn = position;
            // Grows to reach the position, whatever the order of the rows: position 4 makes room
            // for five flags, and gaps stay false.
            table.isUpkeep.resize(std::max(table.isUpkeep.size(), size_t(position) + 1));
            table.isUpkeep[size_t(position)] = upkeep.contains(column);
        } else if (const auto found = keyColumns.constFind(column); found != keyColumns.cend()) {
            table.keyColumns.push_back({position, *found});
        }
    }
    _tables.emplace(name.toUpper(), std::move(table));
}

void TriggerWrites::noteChange(void* data, sqlite3* connection, int operation, const char* schema, const char* name,
                               long long oldKey, long long newKey)
{
    // A temporary or attached database can have a table of the same name, which must not be taken
    // for the store's.
    if (sqlite3_preupdate_depth(connection) == 0 || std::strcmp(schema, "main") != 0)
        return;
    auto& self = *static_cast<TriggerWrites*>(data);
    // Nothing may be thrown through SQLite.
    try {
        const auto table = self._tables.constFind(QByteArray(name).toUpper());
        if (table == self._tables.cend())
            return;
        if (table->root)
            self.noteRow(connection, *table, operation, oldKey, newKey);
        else
            self.noteLinks(connection, *table, operation);
    } catch (...) {
        // The change is lost, so the result has to be reported as partial.
        self._isIncomplete = true;
    }
}

// An insertion has no old values and a deletion no new ones, so each returns before the side that
// it lacks is read. The rowids from the hook serve as keys, which changes() looks up as Z_PK.
void TriggerWrites::noteRow(sqlite3* connection, const Table& table, int operation, qint64 oldKey, qint64 newKey)
{
    const auto entityNumber = [&](Reader read) {
        return table.entityColumn ? integerAt(connection, read, *table.entityColumn) : std::nullopt;
    };
    if (operation == SQLITE_INSERT)
        return note({newKey, entityNumber(sqlite3_preupdate_new), table.root, Kind::Added});
    const auto before = entityNumber(sqlite3_preupdate_old);
    if (operation == SQLITE_DELETE)
        return note({oldKey, before, table.root, Kind::Deleted});

    const auto after = entityNumber(sqlite3_preupdate_new);
    // A new key or entity number makes it another object. On a row not yet noted, going from key 7
    // to 9 notes 7 as Deleted and 9 as Added; if only the number goes from 2 to 3, both notes fall
    // on one key and followedBy makes them a Changed with number 3.
    if (oldKey != newKey || before != after) {
        note({oldKey, before, table.root, Kind::Deleted});
        return note({newKey, after, table.root, Kind::Added});
    }
    bool isChanged = false;
    bool isUpkeep = true;
    // A column that cannot be read counts as changed, and one without a flag as no upkeep. An
    // update that writes back equal values leaves no note.
    for (int position = 0; position < sqlite3_preupdate_count(connection); ++position) {
        sqlite3_value* earlier = nullptr;
        sqlite3_value* later = nullptr;
        if (sqlite3_preupdate_old(connection, position, &earlier) == SQLITE_OK
            && sqlite3_preupdate_new(connection, position, &later) == SQLITE_OK && isSameValue(earlier, later))
            continue;
        isChanged = true;
        isUpkeep = isUpkeep && size_t(position) < table.isUpkeep.size() && table.isUpkeep[size_t(position)];
    }
    if (isChanged)
        note({newKey, after, table.root, Kind::Changed, isUpkeep});
}

void TriggerWrites::noteLinks(sqlite3* connection, const Table& table, int operation)
{
    // A link that comes or goes changes the relationships of the rows at both ends.
    for (const KeyColumn& column : table.keyColumns) {
        // An update drops one link and makes another, so both sides are noted: from (3, 8) to (3,
        // 9) it notes 3, 8 and 9, with 3 merged into one note. A NULL key is passed over.
        if (operation != SQLITE_INSERT) {
            if (const auto key = integerAt(connection, sqlite3_preupdate_old, column.position))
                note({*key, std::nullopt, column.root});
        }
        if (operation != SQLITE_DELETE) {
            if (const auto key = integerAt(connection, sqlite3_preupdate_new, column.position))
                note({*key, std::nullopt, column.root});
        }
    }
}

void TriggerWrites::note(const Note& note)
{
    // A row that triggers change many times, such as a count that each of many new rows raises, is held once.
    const auto found = _notes.find({note.root, note.key});
    if (found == _notes.end()) {
        // At the limit, rows already held still take in later changes, and just new rows are
        // turned away. The flag stays set even if an erased note makes room again.
        if (_notes.size() >= noteLimit)
            _isIncomplete = true;
        else
            _notes.emplace(RowId{note.root, note.key}, note);
        return;
    }
    if (auto merged = followedBy(found->second, note))
        found->second = *merged;
    else
        _notes.erase(found);
}

std::vector<TriggeredChange> TriggerWrites::changes() const
{
    // The entities of the rows that join tables name, as they are now.
    std::map<const NSEntityDescription*, std::vector<qint64>> unknown;
    for (const auto& [row, note] : _notes) {
        if (!note.entityNumber)
            unknown[note.root].push_back(note.key);
    }
    std::map<RowId, qint64> numbers;
    // One query for each root table, not one for each row.
    for (const auto& [root, keys] : unknown) {
        Statement rows = _database.prepare(
            QString("SELECT Z_PK, Z_ENT FROM %1 WHERE Z_PK IN %2").arg(_layout.table(root), Sql::keysIn("?")));
        for (rows.with({Sql::keyList(keys)}); rows.step();)
            numbers[{root, rows.integer(0)}] = rows.integer(1);
    }

    std::vector<TriggeredChange> changes;
    changes.reserve(_notes.size());
    for (const auto& [row, note] : _notes) {
        std::optional<qint64> number = note.entityNumber;
        // The number that the hook saw goes first; the lookup only fills a gap.
        if (const auto looked = numbers.find(row); !number && looked != numbers.end())
            number = looked->second;
        if (const auto* entity = number ? _layout.entityNumbered(*number, note.root) : nullptr)
            changes.push_back({{note.key, entity->index()}, note.kind, note.isUpkeep});
    }
    // _notes is ordered by the addresses of the root entities, which may differ from run to run.
    std::ranges::sort(changes, {}, &TriggeredChange::key);
    return changes;
}

} // namespace Persistence
