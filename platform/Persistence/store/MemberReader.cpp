/*
 * Answers questions about relationships straight from the store, with SQL that is built once for
 * each end and then kept. MemberSource writes the shared FROM and WHERE part, and queriesFor()
 * wraps it into the queries for members, count and membership. Only counts are cached, and
 * members() fills that cache too, so a later count() needs no SQL. A cached count is returned
 * without asking the store, so clearCache() has to follow a change to the stored links.
 */
#include "MemberReader.h"

#include "RowReader.h"

namespace Persistence {

namespace {

// Each count is inserted at a cost of 1, so this is a number of entries, not of bytes.
constexpr size_t keptCounts = 4096;

} // namespace

MemberSource::MemberSource(const StoreLayout& layout, const RelationshipEnd* end, const QString& ownerKey)
{
    const Link& link = layout.link(end);
    const NSEntityDescription* destination = end->destination;
    // The owner's key goes into the SQL as it stands, so it may be a placeholder or an expression.
    const QString isLinked = "l." + link.source + " = " + ownerKey;
    const QString numbers = layout.familyNumbers(destination);
    // CROSS JOIN makes SQLite begin with the link table, and the plus sign keeps it from using an
    // index on Z_ENT. A join row whose member has no row, or one of a foreign entity, yields
    // nothing.
    if (link.isJoinTable) {
        entityNumber = "m.Z_ENT";
        clauses = QString("FROM %1 l CROSS JOIN %2 m ON m.Z_PK = l.%3 WHERE %4 AND +m.Z_ENT IN %5")
                      .arg(link.table, layout.table(destination), link.target, isLinked, numbers);
    } else if (destination->superentity() || !destination->subentities().empty()) {
        entityNumber = "l.Z_ENT";
        clauses = QString("FROM %1 l WHERE %2 AND +l.Z_ENT IN %3").arg(link.table, isLinked, numbers);
    } else {
        // The table holds one entity, so the index of the key has the whole answer and no row is read.
        entityNumber = QString::number(layout.number(destination));
        clauses = QString("FROM %1 l WHERE %2").arg(link.table, isLinked);
    }
}

MemberReader::MemberReader(StoreFile& file, const StoreLayout& layout)
    : _file(file)
    , _layout(layout)
    , _counts(keptCounts)
{}

std::vector<ObjectKey> MemberReader::members(const ObjectKey& owner, const RelationshipEnd* end)
{
    std::vector<ObjectKey> keys;
    _file.read([&](Database& database) {
        Statement rows = database.prepare(queriesFor(end).members);
        for (rows.with({owner.key}); rows.step();) {
            if (const auto key = readObjectKey(_layout, rows, 0, end->destination))
                keys.push_back(*key);
        }
    });
    // Rows whose entity the model does not know were dropped above, and are not in this count.
    _counts.insert({owner, end}, int(keys.size()), 1);
    return keys;
}

int MemberReader::count(const ObjectKey& owner, const RelationshipEnd* end)
{
    if (const int* cached = _counts.find({owner, end}))
        return *cached;

    int count = 0;
    _file.read([&](Database& database) {
        Statement result = database.prepare(queriesFor(end).count);
        result.with({owner.key}).step();
        count = int(result.integer(0));
    });
    _counts.insert({owner, end}, count, 1);
    return count;
}

// Compares the primary key alone; the entity of the member passed in is not looked at.
bool MemberReader::contains(const ObjectKey& owner, const RelationshipEnd* end, const ObjectKey& member)
{
    bool isFound = false;
    _file.read([&](Database& database) {
        isFound = database.prepare(queriesFor(end).contains).with({owner.key, member.key}).step();
    });
    return isFound;
}

std::vector<ObjectKey> MemberReader::referrers(const RelationshipEnd* end, const ObjectKey& target)
{
    // A reference into an unordered_map stays valid when other ends are added.
    QString& query = _queries[end].referrers;
    if (query.isEmpty()) {
        const Link& link = _layout.link(end);
        // Reads only the referring table, so a target whose row is gone still has its referrers
        // found.
        query = QString("SELECT Z_PK, Z_ENT FROM %1 WHERE %2 = ? AND +Z_ENT IN %3")
                    .arg(link.table, link.target, _layout.familyNumbers(end->entity));
    }
    std::vector<ObjectKey> keys;
    _file.read([&](Database& database) {
        Statement rows = database.prepare(query);
        for (rows.with({target.key}); rows.step();) {
            if (const auto key = readObjectKey(_layout, rows, 0, end->entity))
                keys.push_back(*key);
        }
    });
    return keys;
}

const MemberReader::Queries& MemberReader::queriesFor(const RelationshipEnd* end)
{
    Queries& queries = _queries[end];
    if (queries.members.isEmpty()) {
        const Link& link = _layout.link(end);
        const MemberSource source(_layout, end, "?");
        const QString member = "l." + link.target;
        // The member's key settles equal order keys, so the result has a fixed order.
        const QString order = end->isOrdered ? "l." + link.order + ", " + member : member;
        // This assignment also empties the referrers query, which referrers() builds again when it
        // finds it empty.
        queries = {
            QString("SELECT %1, %2 %3 ORDER BY %4").arg(member, source.entityNumber, source.clauses, order),
            "SELECT count(*) " + source.clauses,
            QString("SELECT 1 %1 AND %2 = ?").arg(source.clauses, member),
        };
    }
    return queries;
}

} // namespace Persistence
