/*
 * Writes one save into the store in a fixed order: permanent keys for the inserted objects, then
 * rows, then links. The keys come first because both writers take the finished key map. The
 * writers throw an NSError at the first step that fails and leave earlier steps in place, so the
 * caller's rollback is what undoes them. If a trigger was stopped meanwhile, that error is
 * replaced by one that names the trigger.
 */
#include "StoreWriting.h"

#include "LinkWriter.h"
#include "RowWriter.h"
#include "SqlFunctions.h"
#include "TriggerWrites.h"

namespace Persistence {

namespace {

/// Takes so many keys of a table for good, and gives the first.
qint64 reserveKeys(Database& database, const StoreLayout& layout, const NSEntityDescription* root, qint64 count)
{
    // In a store that was edited by hand, Z_MAX can be too low.
    Statement highest =
        database.prepare("SELECT max(0, ifnull(CAST(Z_MAX AS INTEGER), 0), (SELECT ifnull(max(Z_PK), 0) FROM "
                         + layout.table(root) + ")) FROM Z_PRIMARYKEY WHERE Z_ENT = ?");
    // No row for the root entity counts as having no keys left. The count is subtracted from the
    // limit, because adding it to the highest key could overflow.
    if (!highest.with({layout.number(root)}).step() || highest.integer(0) > std::numeric_limits<qint64>::max() - count)
        throw NSError(NSPersistentStoreSaveError, QString("The store has no keys left for %1.").arg(root->name()));
    const qint64 last = highest.integer(0);
    database.execute("UPDATE Z_PRIMARYKEY SET Z_MAX = ? WHERE Z_ENT = ?", {last + count, layout.number(root)});
    // With a highest key of 7 and a count of 3, Z_MAX becomes 10 and the caller hands out 8, 9 and
    // 10.
    return last + 1;
}

PermanentKeys allocateKeys(Database& database, const StoreLayout& layout, const std::vector<RowChange>& inserted)
{
    // Grouped by root entity, since a whole family shares one table and one Z_MAX. Each family is
    // then reserved in one step.
    std::map<const NSEntityDescription*, std::vector<ObjectKey>> keysByRoot;
    for (const RowChange& change : inserted)
        keysByRoot[layout.entityAt(change.key.entity)->rootEntity()].push_back(change.key);

    PermanentKeys permanentKeys;
    for (const auto& [root, keys] : keysByRoot) {
        const qint64 first = reserveKeys(database, layout, root, qint64(keys.size()));
        // The key number comes from the family's range, but the entity stays the object's own.
        for (size_t index = 0; index < keys.size(); ++index)
            permanentKeys[keys[index]] = {first + qint64(index), keys[index].entity};
    }
    return permanentKeys;
}

void writeRows(RowWriter& rows, const SaveRequest& request)
{
    const auto versions = rows.storedVersions({&request.updated, &request.deleted});
    // One pass over the updated objects, whose edits lie all over memory. An update that takes no unique value is
    // written as it is checked. The others wait until every unique value that the save gives up is free, by a
    // delete or by an update that releases it.
    std::vector<const RowChange*> claiming;
    for (const RowChange& change : request.updated) {
        if (change.edits->changesRow()) {
            rows.requireUnchanged(change, versions, RowWriter::Absence::Conflict);
            if (!rows.changesUniqueValues(change)) {
                rows.update(change);
                continue;
            }
            rows.releaseUniqueValues(change);
            claiming.push_back(&change);
        } else if (change.edits->gainsReferrers()) {
            rows.requireExisting(change.key, versions);
        }
    }
    for (const RowChange& change : request.deleted)
        rows.requireUnchanged(change, versions, RowWriter::Absence::Allowed);
    for (const RowChange& change : request.deleted)
        rows.remove(change.key);
    // If one object changes a unique value from x to y and another from y to x, both were released
    // above, so neither update here meets the other's old value.
    for (const RowChange* change : claiming)
        rows.update(*change);
    for (const RowChange& change : request.inserted)
        rows.insert(change);
    rows.finish();
}

void writeLinks(LinkWriter& links, const SaveRequest& request)
{
    // The outer loop runs over the methods, so the join rows of all updated and inserted objects
    // are written before the first order.
    for (const auto write : {&LinkWriter::writeJoinRows, &LinkWriter::writeOrder}) {
        for (const auto* changes : {&request.updated, &request.inserted}) {
            for (const RowChange& change : *changes)
                (links.*write)(change);
        }
    }
    links.removeLinks(request.deleted);
}

// The name may be empty, when a statement was stopped with no trigger known; the message then
// leaves it out.
QString tooLong(const QString& trigger)
{
    const QString name = trigger.isEmpty() ? QString() : " “" + trigger + "”";
    return "A trigger of the store" + name
           + " took too long, so the save was stopped and nothing was written. "
             "The triggers of one save have 20 seconds in all.";
}

} // namespace

SaveResult writeChanges(Database& database, const StoreLayout& layout, const SaveRequest& request)
{
    // Both helpers are made before the first write and outlive the try block, so the handler can
    // still ask which trigger was stopped.
    const TriggerSupport triggers(database);
    const TriggerWrites triggerWrites(database, layout);
    SaveResult result{allocateKeys(database, layout, request.inserted)};
    try {
        RowWriter rows(database, layout, result.permanentKeys);
        writeRows(rows, request);
        LinkWriter links(database, layout, result.permanentKeys);
        writeLinks(links, request);
    } catch (const NSError&) {
        if (const auto trigger = triggers.stoppedTrigger())
            throw NSError(NSPersistentStoreSaveError, tooLong(*trigger));
        throw;
    }

    // Read only after rows and links are written, so that triggers set off by either are covered.
    result.triggered = triggerWrites.changes();
    result.isTriggeredIncomplete = triggerWrites.isIncomplete();
    return result;
}

} // namespace Persistence
