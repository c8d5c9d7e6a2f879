/*
 * Writes the join rows and order keys of changed objects, and clears what points at deleted ones.
 * The layout turns a relationship end into a link, which names a table, a source column for the
 * owner and a target column for the member, and the SQL is put together from those names. For an
 * added member, writeJoinRows() has to run before writeOrder(), whose update finds only rows that
 * exist. removeLinks() works from the other side and gathers the deleted keys by the ends that
 * lead to them.
 */
#include "LinkWriter.h"

#include "RowReader.h"
#include "RowWriter.h"
#include "Sql.h"

namespace Persistence {

namespace {

/// The keys of a list are 2048, 3072, 4096, …
constexpr qint64 orderStep = 1024;

// The parameters are numbered so that a statement can add a ?3 of its own. The source is bound
// first, then the target.
QString isPair(const Link& link)
{
    return link.source + " = ?1 AND " + link.target + " = ?2";
}

} // namespace

LinkWriter::LinkWriter(Database& database, const StoreLayout& layout, const PermanentKeys& permanentKeys)
    : _database(database)
    , _layout(layout)
    , _permanentKeys(permanentKeys)
{}

void LinkWriter::writeJoinRows(const RowChange& owner)
{
    for (const auto& [end, edits] : owner.edits->members) {
        if (end->isTransient || !_layout.link(end).isJoinTable)
            continue;
        const Link& link = _layout.link(end);
        const qint64 source = primaryKeyOf(owner.key, _permanentKeys);

        // A member that was both removed and added keeps its row: the delete skips it, and the
        // insert below finds it present.
        Statement remove = _database.prepare(QString("DELETE FROM %1 WHERE %2").arg(link.table, isPair(link)));
        for (const ObjectKey& member : edits.removed()) {
            if (!edits.isAdded(member))
                remove.with({source, primaryKeyOf(member, _permanentKeys)}).run();
        }
        // The oldest join tables have no primary key that would refuse a second row.
        Statement insert = _database.prepare(
            QString("INSERT INTO %1 (%2, %3) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                .arg(link.table, link.source, link.target, isPair(link)));
        for (const ObjectKey& member : edits.added())
            insert.with({source, primaryKeyOf(member, _permanentKeys)}).run();
    }
}

// Removed members only leave gaps between the order keys, so nothing is written for them.
void LinkWriter::writeOrder(const RowChange& owner)
{
    for (const auto& [end, edits] : owner.edits->members) {
        if (!end->isOrdered || end->isTransient)
            continue;
        if (const auto added = edits.added(); !added.empty())
            append(_layout.link(end), primaryKeyOf(owner.key, _permanentKeys), added);
    }
}

void LinkWriter::removeLinks(const std::vector<RowChange>& deleted)
{
    // The inverse of a deleted object's end is an end that leads to it. Grouping by that end needs
    // one pass for each end instead of one for each object.
    std::map<const RelationshipEnd*, std::vector<qint64>> keysByIncomingEnd;
    for (const RowChange& change : deleted) {
        for (const auto* end : _layout.ends().of(_layout.entityAt(change.key.entity))) {
            if (!end->isTransient)
                keysByIncomingEnd[end->inverse].push_back(change.key.key);
        }
    }
    for (const auto& [end, keys] : keysByIncomingEnd)
        removeLinksTo(end, Sql::keyList(keys));
}

void LinkWriter::append(const Link& link, qint64 owner, const std::vector<ObjectKey>& members)
{
    std::vector<qint64> targets;
    targets.reserve(members.size());
    for (const ObjectKey& member : members)
        targets.push_back(primaryKeyOf(member, _permanentKeys));

    // The members to be placed are left out, since their old order keys no longer count. The plus
    // sign keeps SQLite from choosing an index on the target. An aggregate gives one row even when
    // nothing matches.
    Statement staying =
        _database.prepare(QString("SELECT max(%1), count(*) FROM %2 WHERE %3 = ?1 AND +%4 NOT IN %5")
                              .arg(link.order, link.table, link.source, link.target, Sql::keysIn("?2")));
    staying.with({owner, Sql::keyList(targets)}).step();
    qint64 order = staying.integer(0);
    // The maximum is NULL when no member stays or none has an order key. Otherwise numbering goes
    // on from it: 5120 and two new members give 6144 and 7168, provided that the last key stays
    // below the largest 32-bit integer.
    const bool hasRoom = staying.storageClass(0) == Statement::StorageClass::Integer
                         && order < std::numeric_limits<qint32>::max() - qint64(targets.size()) * orderStep;
    if (!hasRoom) {
        // The whole list is numbered anew. A member that comes twice ends up at its later place.
        if (staying.integer(1) > 0) {
            const auto all = orderedTargets(link, owner);
            targets.insert(targets.begin(), all.begin(), all.end());
        }
        // One step below the first key, since the loop adds a step before each use.
        order = orderStep;
    }

    Statement place =
        _database.prepare(QString("UPDATE %1 SET %2 = ?3 WHERE %3").arg(link.table, link.order, isPair(link)));
    for (const qint64 target : targets)
        place.with({owner, target, order += orderStep}).run();
}

// Members without an order key come first, as SQLite sorts NULL before numbers. Equal order keys
// are settled by the target.
std::vector<qint64> LinkWriter::orderedTargets(const Link& link, qint64 owner)
{
    std::vector<qint64> targets;
    Statement rows = _database.prepare(QString("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, %1")
                                           .arg(link.target, link.table, link.source, link.order));
    for (rows.with({owner}); rows.step();)
        targets.push_back(rows.integer(0));
    return targets;
}

void LinkWriter::removeLinksTo(const RelationshipEnd* end, const QString& keys)
{
    const Link& link = _layout.link(end);
    const auto isDeleted = [](const QString& column) { return " WHERE " + column + " IN " + Sql::keysIn("?"); };
    // The deleted keys stand in the target column. If the end is its own inverse, they may stand
    // in either column, hence the second delete. A to-many end without a join table is passed
    // over, since its column lies in the deleted object's own row.
    if (link.isJoinTable) {
        _database.execute("DELETE FROM " + link.table + isDeleted(link.target), {keys});
        if (end->inverse == end)
            _database.execute("DELETE FROM " + link.table + isDeleted(link.source), {keys});
    } else if (!end->isToMany) {
        // An empty name stands for a column that the link does not have, and would break the SQL.
        // Names A and B become "A = NULL, B = NULL".
        QStringList columns{link.target, link.companion, _layout.link(end->inverse).order};
        columns.removeAll(QString());
        _database.execute(
            QString("UPDATE %1 SET Z_OPT = %2 + 1, %3 = NULL").arg(link.table, rowVersion, columns.join(" = NULL, "))
                + isDeleted(link.target),
            {keys});
    }
}

} // namespace Persistence
