#include "TableScanner.h"

#include "ColumnCoding.h"
#include "RowReader.h"

#include <Persistence/context/NSManagedObject.h>

namespace Persistence {

namespace {

/// Looking tuples up is given up for one pass over the table once it has cost more instructions than these.
constexpr qint64 instructionsPerLookup = 200;
constexpr qint64 spareInstructions = 100'000;

SqlValue encodeTerm(const Value& value, const NSPropertyDescription* property)
{
    if (const auto* object = value.getIf<ObjectRef>())
        return (*object)->objectID().key();
    return property->asAttribute() ? encodeColumn(value, property->asAttribute()) : SqlValue();
}

void appendAttribute(SortKey& sortKey, const Statement& row, int column, const SortTerm& term)
{
    const NSAttributeDescription* attribute = term.property->asAttribute();
    if (attribute->attributeType() == NSAttributeType::String
        && row.storageClass(column) == Statement::StorageClass::Text)
        sortKey.appendUtf8(row.bytes(column), term.direction);
    else
        sortKey.append(decodeColumn(row, column, attribute), term.direction);
}

} // namespace

TableScanner::TableScanner(StoreFile& file, const StoreLayout& layout)
    : _file(file)
    , _layout(layout)
{}

bool TableScanner::canCompare(const NSPropertyDescription* property) const
{
    return !_layout.column(property).isEmpty()
           && !(property->asAttribute() && hasStorageMarker(property->asAttribute()));
}

void TableScanner::scan(const NSEntityDescription* entity, const SqlCondition& condition,
                        const std::vector<SortTerm>& terms, const Visitor& visit)
{
    QString where = condition.sql();
    if (entity->superentity())
        where += " AND t.Z_ENT IN " + _layout.familyNumbers(entity);
    _file.read([&](Database& database) {
        Statement rows = database.prepare(select(entity, terms, where));
        visitRows(rows.with(condition.values()), entity, terms, visit);
    });
}

void TableScanner::scanForTuples(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                                 const std::vector<Value::Array>& tuples, const Visitor& visit)
{
    QStringList areEqual;
    for (const SortTerm& term : terms)
        areEqual << "t." + _layout.column(term.property) + " IS ?";

    _file.read([&](Database& database) {
        Statement lookup = database.prepare(select(entity, terms, areEqual.join(" AND ")));
        qint64 allowance = spareInstructions + instructionsPerLookup * qint64(tuples.size());
        std::vector<SqlValue> values(terms.size());
        for (const Value::Array& tuple : tuples) {
            if (allowance < 0) {
                Statement all = database.prepare(select(entity, terms, "1"));
                return visitRows(all, entity, terms, visit);
            }
            for (size_t index = 0; index < terms.size(); ++index)
                values[index] = encodeTerm(tuple[index], terms[index].property);
            visitRows(lookup.with(values), entity, terms, visit);
            allowance -= lookup.takeInstructionCount();
        }
    });
}

QString TableScanner::select(const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                             const QString& condition) const
{
    QStringList columns{"t.Z_PK", "t.Z_ENT"};
    for (const SortTerm& term : terms) {
        if (term.property)
            columns << "t." + _layout.column(term.property);
        if (const auto* end = _layout.ends().of(term.property))
            columns << targetEntityNumber(_layout, end);
    }
    return QString("SELECT %1 FROM %2 t WHERE %3").arg(columns.join(", "), _layout.table(entity), condition);
}

void TableScanner::visitRows(Statement& rows, const NSEntityDescription* entity, const std::vector<SortTerm>& terms,
                             const Visitor& visit) const
{
    SortKey sortKey;
    while (rows.step()) {
        const auto key = readObjectKey(_layout, rows, 0, entity);
        if (!key)
            continue;

        sortKey.clear();
        int column = 2;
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
