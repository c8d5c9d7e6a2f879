/*
 * Reads objects from their tables and keeps them in two caches bounded by bytes, one for rows and
 * one for large values. row() goes through prefetch(), which takes a run of close keys in one walk
 * along the table and looks up other keys singly; both ways end in decode(). Large bytes are only
 * marked in a row, and largeValue() fetches them on request. links() bypasses the caches and reads
 * just versions and to-one targets. Cached entries are not compared with the store again, so
 * clearCache() has to follow a change there.
 */
#include "RowReader.h"

#include "ColumnCoding.h"
#include "Sql.h"

namespace Persistence {

namespace {

constexpr size_t rowBudget = 4 << 20;
constexpr size_t largeValueBudget = 16 << 20;
// Charged for each entry on top of its content, so that keys without a row use up the budget as
// well: 4 MiB holds at most 32768 of them.
constexpr size_t entryCost = 128;
constexpr int largeValueSize = 1024;

/// Gives a number in place of bytes that are left for later. SQLite knows their length without reading them.
QString smallBytes(const QString& column)
{
    // The result is NULL, 0 or a blob, so an integer can only mean "too long". A blob of 1024
    // bytes is still read, one of 1025 is not.
    return QString("CASE WHEN typeof(%1) <> 'blob' THEN NULL WHEN length(%1) > %2 THEN 0 ELSE %1 END")
        .arg(column, QString::number(largeValueSize));
}

// Nothing means that the value is large and must be fetched by largeValue(); a nil value means
// that the column holds none.
std::optional<Value> decodeUnlessLarge(const Statement& row, int column, const NSAttributeDescription* attribute)
{
    // Has to come before decoding, or the 0 from smallBytes() would be taken for the value.
    if (holdsBytes(attribute) && row.storageClass(column) == Statement::StorageClass::Integer)
        return std::nullopt;
    Value value = decodeColumn(row, column, attribute);
    if (value.isNil() || !hasStorageMarker(attribute))
        return value;
    const QByteArray& marked = *value.getIf<QByteArray>();
    // The marker is not part of the value. Bytes that do not start with the inline marker, such as
    // a file reference, are left to largeValue(), so no file is opened while rows are read.
    return marked.startsWith(ExternalData::inlineMarker) ? std::optional<Value>(marked.mid(1)) : std::nullopt;
}

// Counts only what lies outside the Value itself: ten characters of text cost 20, a number costs
// 0. decode() adds the size of the Values.
size_t payloadCost(const Value& value)
{
    if (const auto* text = value.getIf<QString>())
        return text->size() * sizeof(QChar);
    const auto* data = value.getIf<QByteArray>();
    return data ? data->size() : 0;
}

/// Whether one walk along the table from the first of the sorted keys to the last passes few other rows. Unsigned,
/// since the keys of a file may lie at both ends of the range.
bool liesClose(std::span<const ObjectKey> keys)
{
    // Needs at least one key. Three keys from 100 to 111 are close, since 11 / 4 is 2; from 100 to
    // 112 they are not, since 12 / 4 is 3.
    return (quint64(keys.back().key) - quint64(keys.front().key)) / 4 < keys.size();
}

} // namespace

// For use in a query that calls the referring table `t`. It gives NULL if the target has no row,
// and readObjectKey() then reports no target, so a dangling reference reads like an empty one.
QString targetEntityNumber(const StoreLayout& layout, const RelationshipEnd* end)
{
    return QString("(SELECT d.Z_ENT FROM %1 d WHERE d.Z_PK = t.%2)")
        .arg(layout.table(end->destination), layout.link(end).target);
}

// Expects the primary key in the given column and the entity number in the next. The key gets the
// entity that the row names, which may differ from the one passed in.
std::optional<ObjectKey> readObjectKey(const StoreLayout& layout, const Statement& row, int column,
                                       const NSEntityDescription* entity)
{
    if (row.storageClass(column + 1) != Statement::StorageClass::Integer)
        return std::nullopt;
    const NSEntityDescription* actual = layout.entityNumbered(row.integer(column + 1), entity);
    return actual ? std::optional(ObjectKey{row.integer(column), actual->index()}) : std::nullopt;
}

RowReader::RowReader(StoreFile& file, const StoreLayout& layout)
    : _file(file)
    , _layout(layout)
    , _externalData(file.path())
    , _rows(rowBudget)
    , _largeValues(largeValueBudget)
{}

RowRef RowReader::row(const ObjectKey& key)
{
    if (const RowRef* cached = _rows.find(key))
        return *cached;
    prefetch({&key, 1});
    // prefetch() stores an entry even for a key without a row, so there is one to find; its RowRef
    // is then null.
    return *_rows.find(key);
}

// Stops once it has read more than half the row budget, so the last keys may stay unread. row()
// still reads them when they are asked for.
void RowReader::prefetch(std::span<const ObjectKey> keys)
{
    _file.read([&](Database& database) {
        if (walk(database, keys))
            return;
        size_t total = 0;
        for (const ObjectKey& key : keys) {
            if (isCached(key))
                continue;
            // The number of a new object is no primary key and could match the row of another
            // object, so the database is not asked.
            const RowRef row = key.isTemporary ? nullptr : read(database, key);
            const size_t cost = entryCost + (row ? row->cost : 0);
            _rows.insert(key, row, cost);
            if ((total += cost) > rowBudget / 2)
                break;
        }
    });
}

// The keys must be saved, of one entity and in ascending order: the entity and the range are taken
// from the ends of the list, and the rows are matched in step with it. A key without a row gets no
// entry.
StoredLinks RowReader::links(std::span<const ObjectKey> keys)
{
    StoredLinks links;
    if (keys.empty())
        return links;
    const NSEntityDescription* entity = _layout.entityAt(keys.front().entity);
    std::vector<const RelationshipEnd*> ends;
    QStringList columns{"Z_PK", rowVersion};
    for (const auto* end : _layout.ends().of(entity)) {
        if (!end->isToMany && !end->isTransient) {
            ends.push_back(end);
            columns << _layout.link(end).target;
        }
    }
    // Most deletes take a run of neighbouring rows, which one walk along the table finds sooner than a lookup each.
    const qint64 first = keys.front().key;
    const qint64 last = keys.back().key;
    const bool walksRange = liesClose(keys);
    // The plus sign keeps SQLite from using an index on Z_ENT. The test is still needed, as a
    // table can hold several entities and the range may cross rows of the others.
    const QString select = QString("SELECT %1 FROM %2 WHERE %3 AND +Z_ENT = ? ORDER BY Z_PK")
                               .arg(columns.join(", "), _layout.table(entity),
                                    walksRange ? "Z_PK BETWEEN ? AND ?" : "Z_PK IN " + Sql::keysIn("?"));
    std::vector<SqlValue> parameters;
    if (walksRange) {
        parameters = {first, last, _layout.number(entity)};
    } else {
        std::vector<qint64> numbers;
        numbers.reserve(keys.size());
        for (const ObjectKey& key : keys)
            numbers.push_back(key.key);
        // The whole list is bound as one parameter, so the SQL does not depend on the number of
        // keys.
        parameters = {Sql::keyList(numbers), _layout.number(entity)};
    }

    // Few rows are led to, so each is looked up once.
    std::vector<std::unordered_map<qint64, std::optional<ObjectKey>>> targetsByEnd(ends.size());
    // There is a map for each end, since equal numbers in different tables are different objects.
    // A target that was not found is remembered as well.
    const auto targetOf = [&](Database& database, size_t index, qint64 primaryKey) {
        auto [found, isNew] = targetsByEnd[index].try_emplace(primaryKey);
        if (isNew) {
            const RelationshipEnd* end = ends[index];
            Statement row = database.prepare(
                QString("SELECT Z_PK, Z_ENT FROM %1 WHERE Z_PK = ?").arg(_layout.table(end->destination)));
            if (row.with({primaryKey}).step())
                found->second = readObjectKey(_layout, row, 0, end->destination);
        }
        return found->second;
    };

    _file.read([&](Database& database) {
        links = {};
        Statement rows = database.prepare(select);
        rows.with(parameters);
        // Rows and wanted keys both ascend, so one pass matches them. With 5 and 9 wanted and rows
        // 5, 6 and 9, row 6 moves on to 9 and is skipped, and row 9 matches.
        auto wanted = keys.begin();
        while (rows.step()) {
            const qint64 primaryKey = rows.integer(0);
            while (wanted != keys.end() && wanted->key < primaryKey)
                ++wanted;
            if (wanted == keys.end())
                break;
            if (wanted->key != primaryKey)
                continue;
            // The targets of all rows share one vector, and an entry names its part of it. If 7
            // targets are there and this row adds 2, the entry starts at 7 and counts 2.
            StoredLinks::Entry& entry = links.rows.emplace_back(
                StoredLinks::Entry{.key = *wanted, .version = rows.integer(1), .firstTarget = links.targets.size()});
            for (size_t index = 0; index < ends.size(); ++index) {
                // The key and the version take the first two columns, so the end at index 0 is in
                // column 2.
                if (rows.storageClass(int(index) + 2) != Statement::StorageClass::Integer)
                    continue;
                if (const auto target = targetOf(database, index, rows.integer(int(index) + 2)))
                    links.targets.emplace_back(ends[index], *target);
            }
            entry.targetCount = links.targets.size() - entry.firstTarget;
        }
    });
    return links;
}

// Gives nil if the row is gone, and caches that too. If the external file cannot be read, the
// NSError passes through and nothing is cached.
Value RowReader::largeValue(const ObjectKey& key, const NSAttributeDescription* attribute)
{
    if (const Value* cached = _largeValues.find({key, attribute}))
        return *cached;

    Value value;
    _file.read([&](Database& database) {
        Statement row = database.prepare(QString("SELECT %1 FROM %2 WHERE Z_PK = ?")
                                             .arg(_layout.column(attribute), _layout.table(attribute->entity())));
        if (row.with({key.key}).step())
            value = decodeColumn(row, 0, attribute);
    });
    if (!value.isNil() && hasStorageMarker(attribute))
        value = _externalData.resolve(*value.getIf<QByteArray>());

    // A value that would not fit even into an empty cache is returned without being kept.
    if (const size_t cost = entryCost + payloadCost(value); cost <= largeValueBudget)
        _largeValues.insert({key, attribute}, value, cost);
    return value;
}

// The queries stay, since they depend on the layout and not on what the store holds.
void RowReader::clearCache()
{
    _rows.clear();
    _largeValues.clear();
}

const RowReader::Query& RowReader::queryFor(const NSEntityDescription* entity)
{
    // The order of the columns is a contract with decode(): the version, then the attributes, then
    // two columns for each end. The two lists in the query record that order.
    Query& query = _queries[entity];
    if (!query.sql.isEmpty())
        return query;

    QStringList columns{rowVersion};
    for (const auto& [name, attribute] : entity->attributesByName()) {
        // An attribute without a column is left out here, and its value in the row stays nil.
        if (const QString column = _layout.column(attribute); !column.isEmpty()) {
            query.attributes.push_back(attribute);
            columns << (holdsBytes(attribute) ? smallBytes(column) : column);
        }
    }
    for (const auto* end : _layout.ends().of(entity)) {
        if (!end->isToMany && !end->isTransient) {
            query.ends.push_back(end);
            columns << _layout.link(end).target << targetEntityNumber(_layout, end);
        }
    }
    query.sql =
        QString("SELECT %1 FROM %2 t WHERE Z_PK = ? AND +Z_ENT = ?").arg(columns.join(", "), _layout.table(entity));
    // The primary key comes in front of the same columns, so walk() decodes from column 1 and
    // read() from column 0.
    query.rangeSql = QString("SELECT Z_PK, %1 FROM %2 t WHERE Z_PK BETWEEN ? AND ? AND +Z_ENT = ? ORDER BY Z_PK")
                         .arg(columns.join(", "), _layout.table(entity));
    return query;
}

RowRef RowReader::read(Database& database, const ObjectKey& key)
{
    const NSEntityDescription* entity = _layout.entityAt(key.entity);
    const Query& query = queryFor(entity);
    Statement statement = database.prepare(query.sql);
    // A row of another entity under the same key counts as no row.
    if (!statement.with({key.key, _layout.number(entity)}).step())
        return nullptr;

    return decode(statement, 0, entity, query);
}

RowRef RowReader::decode(const Statement& statement, int firstColumn, const NSEntityDescription* entity,
                         const Query& query) const
{
    auto row = std::make_shared<Row>();
    int column = firstColumn;
    row->version = statement.integer(column++);
    // Each property gets a place, so that its index in the model finds it. The places of
    // relationships and large values stay nil.
    row->values.resize(entity->properties().size(), Value());
    row->cost = row->values.size() * sizeof(row->values[0]);
    for (const auto* attribute : query.attributes) {
        // The column moves on for a large value too, or the later attributes would be read from
        // the wrong place.
        if (auto value = decodeUnlessLarge(statement, column++, attribute)) {
            row->cost += payloadCost(*value);
            row->values[attribute->index()] = std::move(*value);
        } else {
            row->largeValues.push_back(attribute->index());
        }
    }
    for (const auto* end : query.ends) {
        if (const auto target = readObjectKey(_layout, statement, column, end->destination))
            row->targets.emplace_back(end, *target);
        // Both columns are passed over even when the end leads nowhere.
        column += 2;
    }
    return row;
}

// False means that nothing was read and prefetch() has to look the keys up singly. True ends the
// prefetch, even if the budget stopped the walk before the last key.
bool RowReader::walk(Database& database, std::span<const ObjectKey> keys)
{
    // A statement for each row costs more than passing over a few rows that are not wanted.
    constexpr size_t smallestWalk = 16;
    if (keys.size() < smallestWalk || keys.front().isTemporary || keys.back().isTemporary)
        return false;
    const qint64 first = keys.front().key;
    const qint64 last = keys.back().key;
    // Equal neighbours fail this as well as descending ones. Only the right key of a pair is
    // tested, since the first key sets the entity and was found to be saved.
    const auto isSortedOfOneEntity = [&] {
        return std::ranges::adjacent_find(keys,
                                          [&](const ObjectKey& left, const ObjectKey& right) {
                                              return right.entity != keys.front().entity || right.isTemporary
                                                     || !(left < right);
                                          })
               == keys.end();
    };
    if (!liesClose(keys) || !isSortedOfOneEntity())
        return false;

    const NSEntityDescription* entity = _layout.entityAt(keys.front().entity);
    const Query& query = queryFor(entity);
    Statement statement = database.prepare(query.rangeSql);
    statement.with({first, last, _layout.number(entity)});
    size_t total = 0;
    auto wanted = keys.begin();
    // False once the rows read are as many as one go may take.
    const auto keep = [&](const ObjectKey& key, const auto& row) {
        // The row comes as a function, so one that is cached already is not decoded again.
        if (isCached(key))
            return true;
        const RowRef read = row();
        const size_t cost = entryCost + (read ? read->cost : 0);
        _rows.insert(key, read, cost);
        return (total += cost) <= rowBudget / 2;
    };
    const auto none = [] { return RowRef(); };
    // Asking for wanted keys first saves a step once the last one is found.
    while (wanted != keys.end() && statement.step()) {
        const qint64 primaryKey = statement.integer(0);
        // The keys that the table lacks have no row.
        for (; wanted != keys.end() && wanted->key < primaryKey; ++wanted) {
            if (!keep(*wanted, none))
                return true;
        }
        // The row lies between two wanted keys. The walk passes over it without decoding it.
        if (wanted == keys.end() || wanted->key != primaryKey)
            continue;
        if (!keep(*wanted, [&] { return decode(statement, 1, entity, query); }))
            return true;
        ++wanted;
    }
    // The keys left over lie beyond the last row found, so they are kept as having none. Later
    // calls of row() then need no query for them.
    for (; wanted != keys.end(); ++wanted) {
        if (!keep(*wanted, none))
            return true;
    }
    return true;
}

} // namespace Persistence
