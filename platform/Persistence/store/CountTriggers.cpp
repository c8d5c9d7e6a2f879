/*
 * Builds the SQL of the triggers that keep a count column in step with the rows of a link table.
 * The derivation is first checked to be a count over a stored to-many end. Then small lambdas put
 * the text together: one names and wraps a trigger, one sets the count and reports it, and one
 * changes it by a single member. The order of the returned triggers is part of the result, because
 * SQLite fires them by age.
 */
#include "CountTriggers.h"

#include "Sql.h"

#include <Persistence/predicate/NSExpression.h>
#include <Persistence/values/NSError.h>

namespace Persistence {

namespace {

// Never gives null: a to-one or transient end falls through to the error, just like another
// function or a formula that is missing.
const RelationshipEnd* countedEnd(const StoreLayout& layout, const NSDerivedAttributeDescription* attribute)
{
    const ExpressionRef& formula = attribute->derivationExpression();
    if (formula && formula->expressionType() == NSExpression::Type::Function && formula->function() == "count:"
        && formula->arguments().size() == 1
        && formula->arguments()[0]->expressionType() == NSExpression::Type::KeyPath) {
        const auto* end = layout.ends().of(attribute->entity()->propertyNamed(formula->arguments()[0]->keyPath()));
        if (end && end->isToMany && !end->isTransient)
            return end;
    }
    throw NSError(NSPersistentStoreOpenError,
                  QString("No new store can be set up, because %1.%2 is derived by something other than a count.")
                      .arg(attribute->entity()->name(), attribute->name()));
}

} // namespace

std::vector<SchemaObject> createCountTriggers(const StoreLayout& layout, const NSDerivedAttributeDescription* attribute)
{
    const RelationshipEnd* end = countedEnd(layout, attribute);
    const NSEntityDescription* entity = attribute->entity();
    const Link& link = layout.link(end);
    const QString& table = layout.table(entity);
    const QString column = layout.column(attribute);

    // The role tells the triggers of one attribute apart. With a watched table ZITEM, an entity
    // Folder and an attribute size, the role "X" gives Z_DA_ZITEM_Folder_size_X.
    const auto create = [&](const NSEntityDescription* watched, const QString& role, const QString& onTable,
                            const QString& event, const QString& body) {
        const QString name =
            QString("Z_DA_%1_%2_%3_%4").arg(StoreLayout::tableName(watched), entity->name(), attribute->name(), role);
        return SchemaObject{SchemaObject::Kind::Trigger, name, Sql::nameIn(onTable),
                            QString("CREATE TRIGGER %1 AFTER %2 BEGIN %3 END").arg(Sql::identifier(name), event, body)};
    };
    // The SELECT runs after the UPDATE, so the reporting function receives the new count. That
    // function has to exist on the connection that fires the trigger.
    const auto assign = [&](const QString& count, const QString& key, const QString& reportingFunction) {
        const QString row = QString("Z_PK = %1 AND Z_ENT IN %2").arg(key, layout.familyNumbers(entity));
        return QString("UPDATE %1 SET %2 = %3 WHERE %4; SELECT %5(%6, Z_ENT, Z_PK, %7, %2) FROM %1 WHERE %4;")
            .arg(table, column, count, row, reportingFunction, Sql::literal(StoreLayout::tableName(entity)),
                 Sql::literal(attribute->name()));
    };
    // Moving a link from object 3 to object 5 fires both update triggers: OLD takes one from 3,
    // NEW adds one to 5. The WHEN skips a side that is null, so clearing the link only takes one
    // from 3.
    const auto adjust = [&](const QString& role, const QString& change, const QString& version, const QString& count) {
        const QString key = version + '.' + link.source;
        return create(end->destination, "PARAMETER_" + role, link.table,
                      QString("%1 ON %2 FOR EACH ROW WHEN (%3 NOT NULL)").arg(change, link.table, key),
                      assign(count, key, "NSCoreDataDATriggerUpdatedAffectedObjectValue"));
    };

    // Links may be stored before the object they lead to. Adjusting then finds no row to update,
    // so inserting the object has to count afresh. For an object that is its own member, adjusting
    // makes the count 1 and the recount sets 1 again; the other way round it would end at 2.
    const QString recount =
        QString("(SELECT IFNULL(COUNT(%1), 0) FROM %2 WHERE %1 = NEW.Z_PK)").arg(link.source, link.table);
    // The newest trigger fires first. The recount has to come last, or an object that is its own member counts twice.
    return {
        create(entity, "SOURCE_INSERT", table, "INSERT ON " + table + " FOR EACH ROW",
               assign(recount, "NEW.Z_PK", "NSCoreDataDATriggerInsertUpdatedAffectedObjectValue")),
        adjust("INSERT", "INSERT", "NEW", "IFNULL(" + column + ", 0) + 1"),
        adjust("UPDATE_INCREMENT", "UPDATE OF " + link.source, "NEW", column + " + 1"),
        adjust("UPDATE_DECREMENT", "UPDATE OF " + link.source, "OLD", column + " - 1"),
        adjust("DELETE", "DELETE", "OLD", column + " - 1"),
    };
}

} // namespace Persistence
