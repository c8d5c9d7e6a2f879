/*
 * Builds SQL over an entity's table, aliased `t`, and turns the rows into object keys and sort
 * keys for a visitor. Two families of queries share the helpers: scans by condition or tuple go
 * through select() and visitRows(), which must agree on the column order, and walks over a sorted
 * key list go through listedRows() and listedKeys(), which must agree on the placeholders.
 * Visitors run inside the file's read, while the statement is still stepping. Where the keys lie
 * too far apart or a type cannot be compared in SQL, the methods report that instead of an answer,
 * and the caller needs another way.
 */
#include "TableScanner.h"

#include "ColumnCoding.h"
#include "RowReader.h"
#include "SqlFunctions.h"

namespace Persistence {

namespace {

/// Looking tuples up is given up for one pass over the table once it has cost more instructions than these.
constexpr qint64 instructionsPerLookup = 200;
constexpr qint64 spareInstructions = 100'000;

// Gives the form in which the column holds the value, so that SQL can compare the two. For a
// relationship that is the target's key number, and anything but a number becomes null.
SqlValue encodeTerm(const Value& value, const NSPropertyDescription* property)
{
    if (property->asAttribute())
        return encodeColumn(value, property->asAttribute());
    const auto* key = value.getIf<qint64>();
    return key ? SqlValue(*key) : SqlValue();
}

// Stored text goes into the key as UTF-8 without being decoded to a Value first. Other types, and
// strings for which there is no stored text, take the way through decodeColumn().
void appendAttribute(SortKey& sortKey, const Statement& row, int column, const SortTerm& term)
{
    const NSAttributeDescription* attribute = term.property->asAttribute();
    if (attribute->attributeType() == NSAttributeType::String) {
        if (const auto text = row.storedText(column))
            return sortKey.appendUtf8(*text, term.direction);
    }
    sortKey.append(decodeColumn(row, column, attribute), term.direction);
}

/// The column as SQLite holds it.
SqlValue rawValue(const Statement& row, int column)
{
    switch (row.storageClass(column)) {
    case Statement::StorageClass::Integer:
        return row.integer(column);
    case Statement::StorageClass::Real:
        return row.real(column);
    case Statement::StorageClass::Text:
        return row.text(column);
    case Statement::StorageClass::Blob:
        return row.blob(column);
    case Statement::StorageClass::Null:
        break;
    }
    // Null ends up here, as an empty value.
    return {};
}

/// Of the rows of an entity whose keys are bound as ?1, from ?2 to ?3.
QString listedRows(const StoreLayout& layout, const NSEntityDescription* entity)
{
    // The range bounds the walk along the table and key_is_listed() picks the rows: for the keys
    // 3, 5 and 9, it tests the rows from 3 to 9. Only rows of exactly this entity count, not those
    // of its sub-entities.
    return QString("FROM %1 t WHERE t.Z_PK BETWEEN ?2 AND ?3 AND key_is_listed(?1, t.Z_PK) AND t.Z_ENT = %2")
        .arg(layout.table(entity))
        .arg(layout.number(entity));
}

/// The values of listedRows(), then those of the rules.
std::vector<SqlValue> listedKeys(const std::vector<qint64>& keys, const RowRules& rules)
{
    // The first and last key serve as the range, so the list must be sorted and must not be empty.
    // These three values take ?1 to ?3, which is why the rules start at ?4.
    std::vector<SqlValue> values{keyList(keys), keys.front(), keys.back()};
    values.insert(values.end(), rules.values.begin(), rules.values.end());
    return values;
}

} // namespace

QString RowRules::bind(SqlValue value)
{
    values.push_back(std::move(value));
    // The size already includes the new value, so the first one gets ?4, after the three of
    // listedKeys().
    return QString("?%1").arg(values.size() + 3);
}

TableScanner::TableScanner(StoreFile& file, const StoreLayout& layout)
    : _file(file)
    , _layout(layout)
{}

bool TableScanner::canCompare(const NSPropertyDescription* property) const
{
    // A property without a column has nothing to compare, and an attribute with a storage marker
    // is ruled out as well.
    return !_layout.column(property).isEmpty()
           && !(property->asAttribute() && hasStorageMarker(property->asAttribute()));
}

void TableScanner::scan(const NSEntityDescription* entity, const SqlCondition& condition,
                        const std::vector<SortTerm>& terms, const Visitor& visit)
{
    // An entity without sub-entities is told by SQLite, which spares reading the entity of each row.
    const bool isAlone = entity->subentities().empty();
    // More is joined on with AND, so the condition's text must be a complete expression that holds
    // together as one operand.
    QString where = condition.sql();
    // Only a root entity with sub-entities goes without this test, as it wants the whole table. A
    // root without any keeps it, because the entity of its rows is then not read back.
    if (entity->superentity() || isAlone)
        where += " AND t.Z_ENT IN " + _layout.familyNumbers(entity);
    _file.read([&](Database& database) {
        Statement rows = database.prepare(select(entity, terms, where, !isAlone));
        visitRows(rows.with(condition.values()), entity, terms, visit, !isAlone);
    });
}

void TableScanner::scanForTuples(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                                 const std::vector<Value::Array>& tuples, const Visitor& visit)
{
    QStringList areEqual;
    // IS matches null with null, which = would not, so a tuple with nil finds the rows that hold
    // nothing there.
    for (const SortTerm& term : terms)
        areEqual << "t." + _layout.column(term.property) + " IS ?";

    _file.read([&](Database& database) {
        Statement lookup = database.prepare(select(entity, terms, areEqual.join(" AND "), true));
        // Ten tuples, for example, may cost 102,000 instructions before the lookups are given up.
        qint64 allowance = spareInstructions + instructionsPerLookup * qint64(tuples.size());
        std::vector<SqlValue> values(terms.size());
        for (const Value::Array& tuple : tuples) {
            // Checked before each lookup, so one lookup can overdraw the allowance. The full pass
            // then visits every row, including those that earlier lookups found; this is where
            // repeated visits and rows that match no tuple come from.
            if (allowance < 0) {
                Statement all = database.prepare(select(entity, terms, "1", true));
                return visitRows(all, entity, terms, visit, true);
            }
            for (size_t index = 0; index < terms.size(); ++index)
                values[index] = encodeTerm(tuple[index], terms[index].property);
            visitRows(lookup.with(values), entity, terms, visit, true);
            allowance -= lookup.takeInstructionCount();
        }
    });
}

bool TableScanner::visitSharedTuples(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                                     const std::function<void(const SortKey&)>& visit)
{
    QStringList columns;
    for (const SortTerm& term : terms) {
        // A term without a property stands for the object itself and cannot be answered here.
        const NSAttributeDescription* attribute = term.property ? term.property->asAttribute() : nullptr;
        if (!attribute || !canReadDistinctly(attribute))
            return false;
        columns << "t." + _layout.column(attribute);
    }
    // A root entity's family fills its table, so it needs no condition.
    const QString family = entity->superentity() ? " WHERE t.Z_ENT IN " + _layout.familyNumbers(entity) : QString();
    _file.read([&](Database& database) {
        Statement rows = database.prepare(
            QString("SELECT %1 FROM %2 t%3 ORDER BY %1").arg(columns.join(", "), _layout.table(entity), family));
        // Values that SQL holds equal lie next to each other, and those that read distinctly read alike only then.
        SortKey previous;
        SortKey values;
        bool isVisited = false;
        while (rows.step()) {
            // For the rows a, a, a, b, the first a becomes the previous one, the second is
            // visited, the third is skipped, and b takes over as the previous one without a visit.
            values.clear();
            bool isDistinct = true;
            for (int column = 0; column < int(terms.size()); ++column) {
                appendAttribute(values, rows, column, terms[column]);
                isDistinct = isDistinct && readsDistinctly(rows, column, terms[column].property->asAttribute());
            }
            // Such a row is visited even if it is the only one, and leaves the previous values as
            // they are, so that the run around it goes on.
            if (!isDistinct) {
                visit(values);
            } else if (values.bytes() != previous.bytes()) {
                // The swap reuses both buffers; the old bytes are cleared at the next row.
                std::swap(previous, values);
                isVisited = false;
            } else if (!isVisited) {
                visit(values);
                isVisited = true;
            }
        }
    });
    return true;
}

qint64 TableScanner::estimatedRows(const NSEntityDescription* entity)
{
    qint64 largest = 0;
    _file.read([&](Database& database) {
        // The largest key can be had without counting rows. It overestimates where keys are
        // missing: rows 1, 2 and 500 give 500. Other entities of the same table are counted too.
        Statement last = database.prepare("SELECT max(Z_PK) FROM " + _layout.table(entity));
        largest = last.step() ? last.integer(0) : 0;
    });
    return largest;
}

std::optional<std::vector<bool>>
TableScanner::agreeingColumns(const NSEntityDescription* entity,
                              const std::vector<const NSAttributeDescription*>& attributes,
                              const std::vector<qint64>& keys)
{
    // Keys of a file can lie far apart; in unsigned arithmetic their distance cannot overflow.
    if (keys.empty() || quint64(keys.back()) - quint64(keys.front()) > 64 * quint64(keys.size()) + 65536)
        return std::nullopt;
    std::vector<bool> agree(attributes.size(), true);
    std::vector<size_t> open;
    for (size_t index = 0; index < attributes.size(); ++index) {
        // An attribute that SQL cannot compare is reported as differing, the cautious answer.
        if (canCompare(attributes[index]))
            open.push_back(index);
        else
            agree[index] = false;
    }
    // A single key agrees with itself, so no row is read for it.
    if (open.empty() || keys.size() < 2)
        return agree;

    const QString table = _layout.table(entity);
    _file.read([&](Database& database) {
        QStringList columns;
        for (const size_t index : open)
            columns << "t." + _layout.column(attributes[index]);
        Statement first =
            database.prepare(QString("SELECT %1 FROM %2 t WHERE t.Z_PK = ?").arg(columns.join(", "), table));
        // Without the first row there is nothing to compare with, so every attribute is reported
        // as differing.
        if (!first.with({keys.front()}).step()) {
            agree.assign(agree.size(), false);
            return;
        }
        std::vector<SqlValue> reference;
        reference.reserve(open.size());
        for (int column = 0; column < int(open.size()); ++column)
            reference.push_back(rawValue(first, column));

        // Each row found rules out at least one attribute, and the next search goes on after it.
        const SqlValue listed = keyList(keys);
        // The first row is the reference itself, so the search starts behind it.
        qint64 after = keys.front();
        while (!open.empty()) {
            QStringList differs;
            std::vector<SqlValue> values{listed, after};
            for (size_t position = 0; position < open.size(); ++position) {
                // The list is ?1 and the last key ?2, so the references start at ?3. IS NOT takes
                // two nulls as equal.
                differs << QString("t.%1 IS NOT ?%2").arg(_layout.column(attributes[open[position]])).arg(position + 3);
                values.push_back(reference[position]);
            }
            // The comparisons are also selected, so that one row can rule out several attributes
            // at once. For three open attributes there are at most four searches.
            Statement search = database.prepare(
                QString("SELECT t.Z_PK, %1 FROM %2 t WHERE key_is_listed(?1, t.Z_PK) AND t.Z_PK > ?2 AND (%3) "
                        "ORDER BY t.Z_PK LIMIT 1")
                    .arg(differs.join(", "), table, differs.join(" OR ")));
            // No further row differs, so the attributes still open keep their true.
            if (!search.with(values).step())
                return;
            after = search.integer(0);
            std::vector<size_t> stillOpen;
            std::vector<SqlValue> stillReference;
            for (size_t position = 0; position < open.size(); ++position) {
                // Column 0 is the key, which shifts the comparisons by one.
                if (search.integer(int(position) + 1)) {
                    agree[open[position]] = false;
                } else {
                    stillOpen.push_back(open[position]);
                    stillReference.push_back(reference[position]);
                }
            }
            // Both lists shrink in step, since the next search pairs them by position and numbers
            // its placeholders anew.
            open = std::move(stillOpen);
            reference = std::move(stillReference);
        }
    });
    return agree;
}

// Two keys may lie up to 65,544 apart: 1 and 65,545 pass, 1 and 65,546 do not. An empty list never
// passes, which also protects listedKeys() from reading its ends.
bool TableScanner::liesClose(const std::vector<qint64>& keys)
{
    // Keys of a file can lie far apart; in unsigned arithmetic their distance cannot overflow.
    return !keys.empty() && quint64(keys.back()) - quint64(keys.front()) <= 4 * quint64(keys.size()) + 65536;
}

std::optional<std::vector<qint64>> TableScanner::keysBreaking(const NSEntityDescription* entity,
                                                              const std::vector<qint64>& keys, const RowRules& rules)
{
    if (!liesClose(keys))
        return std::nullopt;
    std::vector<qint64> breaking;
    // Without rules no row can fail, and NOT () would not be valid SQL.
    if (rules.conditions.isEmpty())
        return breaking;
    _file.read([&](Database& database) {
        // In SQL, NOT of null is null, so a row whose rules come out as null is not listed.
        // Neither is a key without a row of this entity.
        Statement rows = database.prepare("SELECT t.Z_PK " + listedRows(_layout, entity) + " AND NOT ("
                                          + rules.conditions.join(" AND ") + ')');
        rows.with(listedKeys(keys, rules));
        while (rows.step())
            breaking.push_back(rows.integer(0));
    });
    return breaking;
}

bool TableScanner::visitRowsToEdit(const NSEntityDescription* entity, const std::vector<qint64>& keys,
                                   const NSPropertyDescription* property, const RowRules& rules,
                                   const std::vector<std::vector<SortTerm>>& groups,
                                   const std::function<void(const RowToEdit&, std::span<const SortKey>)>& visit)
{
    if (!liesClose(keys))
        return false;
    const NSAttributeDescription* attribute = property->asAttribute();
    // The fixed columns are 0 for the key, 1 for the version, 2 for the property and 3 for the
    // broken rules; the terms follow from 4 on. Without rules a constant 0 keeps these positions.
    QStringList columns{"t.Z_PK", rowVersion, "t." + _layout.column(property),
                        rules.conditions.isEmpty() ? "0" : "NOT (" + rules.conditions.join(" AND ") + ')'};
    for (const auto& terms : groups) {
        for (const SortTerm& term : terms)
            columns << "t." + _layout.column(term.property);
    }
    const QString sql = "SELECT " + columns.join(", ") + ' ' + listedRows(_layout, entity) + " ORDER BY t.Z_PK";
    _file.read([&](Database& database) {
        Statement rows = database.prepare(sql);
        rows.with(listedKeys(keys, rules));
        // The row and the sort keys are reused for each visit, so a visitor must copy what it
        // wants to keep.
        RowToEdit row;
        std::vector<SortKey> tuples(groups.size());
        while (rows.step()) {
            // The query admits only rows of exactly this entity, so its index completes the key
            // without reading Z_ENT.
            row.key = {rows.integer(0), entity->index()};
            row.version = rows.integer(1);
            if (attribute)
                row.stored = decodeColumn(rows, 2, attribute);
            else
                row.stored =
                    rows.storageClass(2) == Statement::StorageClass::Integer ? Value(rows.integer(2)) : Value();
            row.breaksRule = rows.integer(3) != 0;
            // Runs on across the groups in the order in which the columns were added: groups of
            // two and one terms read 4 and 5, then 6. A property in two groups is selected and
            // read twice.
            int column = 4;
            for (size_t group = 0; group < groups.size(); ++group) {
                tuples[group].clear();
                for (const SortTerm& term : groups[group])
                    appendAttribute(tuples[group], rows, column++, term);
            }
            visit(row, tuples);
        }
    });
    return true;
}

// The column order is a contract with visitRows(): the key, the entity if it is read, then the
// terms. A term for the object itself adds no column, as its key is already there.
QString TableScanner::select(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                             const QString& condition, bool readsEntity) const
{
    QStringList columns{"t.Z_PK"};
    if (readsEntity)
        columns << "t.Z_ENT";
    for (const SortTerm& term : terms) {
        if (term.property)
            columns << "t." + _layout.column(term.property);
        // A relationship takes a second column, for the entity of its target, since the key number
        // alone does not tell which entity of the family it is.
        if (const auto* end = _layout.ends().of(term.property))
            columns << targetEntityNumber(_layout, end);
    }
    return QString("SELECT %1 FROM %2 t WHERE %3").arg(columns.join(", "), _layout.table(entity), condition);
}

void TableScanner::visitRows(Statement& rows, const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                             const Visitor& visit, bool readsEntity) const
{
    SortKey sortKey;
    // With the entity read, a relationship followed by an attribute takes columns 2 and 3, then 4.
    const int firstTerm = readsEntity ? 2 : 1;
    while (rows.step()) {
        const auto key = readsEntity ? readObjectKey(_layout, rows, 0, entity)
                                     : std::optional(ObjectKey{rows.integer(0), entity->index()});
        // A row for which no object key can be made is passed over and never reaches the visitor.
        if (!key)
            continue;

        // The visitor may have extended the key of the row before, so it is emptied for each row.
        sortKey.clear();
        int column = firstTerm;
        for (const SortTerm& term : terms) {
            if (!term.property) {
                sortKey.append(key, term.direction);
            } else if (const auto* relationship = term.property->asRelationship()) {
                sortKey.append(readObjectKey(_layout, rows, column, relationship->destinationEntity()), term.direction);
                column += 2;
            } else {
                appendAttribute(sortKey, rows, column++, term);
            }
        }
        visit(*key, sortKey);
    }
}

} // namespace Persistence
