/*
 * Works out, from a model and a number for each entity, which tables and columns hold its
 * attributes and relationships, without touching a database. The constructor goes in a fixed
 * order: entity numbers, table names and stored properties first, then one table per root entity,
 * then join tables for the ends still without a link. These steps share _columns and _links, which
 * the accessors read later. Names that clash are told apart by suffixes in order of arrival, so a
 * change to the order in which entities, properties or keys are visited can rename columns.
 */
#include "StoreLayout.h"

#include "ColumnCoding.h"
#include "Sql.h"

namespace Persistence {

namespace {

using Entities = std::vector<const NSEntityDescription*>;

const QString primaryKey = QStringLiteral("Z_PK");

// Sorts without regard to case, so that "apple" comes before "Bar"; names that differ only in case
// keep the order they came in.
template <typename Description>
std::vector<const Description*> byName(std::vector<const Description*> descriptions)
{
    // Each name is folded once, not at each comparison.
    std::vector<std::pair<QString, const Description*>> named;
    named.reserve(descriptions.size());
    for (const Description* description : descriptions)
        named.emplace_back(description->name().toLower(), description);
    std::ranges::stable_sort(named, {}, &std::pair<QString, const Description*>::first);
    std::ranges::transform(named, descriptions.begin(), &std::pair<QString, const Description*>::second);
    return descriptions;
}

// Lists each entity ahead of its descendants, and siblings by name. Pushing in reverse leaves the
// first name on top of the stack: with tops A and D, and B and C below A, the stack goes from D A
// to D C B, and the result is A B C D.
Entities depthFirst(const Entities& tops)
{
    Entities ordered;
    Entities waiting;
    std::ranges::reverse_copy(byName(tops), std::back_inserter(waiting));
    while (!waiting.empty()) {
        ordered.push_back(waiting.back());
        waiting.pop_back();
        std::ranges::reverse_copy(byName(ordered.back()->subentities()), std::back_inserter(waiting));
    }
    return ordered;
}

Entities rootsOf(const NSManagedObjectModel& model)
{
    Entities roots = model.entities();
    std::erase_if(roots, [](const auto* entity) { return entity->superentity(); });
    return byName(roots);
}

// An inherited property is left to the entity that declares it; keeping it here too would add its
// column again for each descendant, as the whole family shares one table.
std::vector<const NSPropertyDescription*> declaredStoredProperties(const NSEntityDescription* entity)
{
    auto properties = entity->properties();
    std::erase_if(properties, [&](const auto* each) { return each->entity() != entity || each->isTransient(); });
    return byName(properties);
}

/// The name itself, or else the first of name1, name2, … that is free.
QString freeName(const QString& name, const std::function<bool(const QString&)>& isTaken)
{
    QString candidate = name;
    // The suffix goes on the original name, so ZNAME is followed by ZNAME1 and ZNAME2, not by
    // ZNAME12.
    for (int suffix = 1; isTaken(candidate); ++suffix)
        candidate = name + QString::number(suffix);
    return candidate;
}

// Returns the name that the column really got, which callers must use from then on, as it can
// differ from the one they asked for.
QString addColumn(TableLayout& table, TableLayout::Column column)
{
    column.name = freeName(column.name, [&](const QString& name) {
        return std::ranges::find(table.columns, name, &TableLayout::Column::name) != table.columns.end();
    });
    table.columns.push_back(column);
    return column.name;
}

} // namespace

Entities familyOf(const NSEntityDescription* entity)
{
    return depthFirst({entity});
}

// Numbers run from 1 along the depth-first order: roots Animal, with Cat and Dog below it, and
// Book give 1, 2, 3 and 4. The result is indexed by the entity's index, not by that order.
StoreLayout::EntityNumbers StoreLayout::predictedNumbers(const NSManagedObjectModel& model)
{
    EntityNumbers numbers(model.entities().size());
    qint64 number = 0;
    for (const auto* entity : depthFirst(rootsOf(model)))
        numbers[entity->index()] = ++number;
    return numbers;
}

StoreLayout::StoreLayout(const NSManagedObjectModel& model, const RelationshipEnds& ends, EntityNumbers numbers,
                         const QSet<QString>& existingTables)
    : _model(model)
    , _ends(ends)
    , _numbers(std::move(numbers))
{
    for (const auto* entity : model.entities()) {
        _entitiesByNumber[number(entity)] = entity;
        _entityTables.push_back(Sql::identifier(tableName(entity)));
        _storedProperties.push_back(declaredStoredProperties(entity));
    }
    const HiddenKeys keys = hiddenKeys();
    for (const auto* root : rootsOf(model))
        addEntityTable(root, keys);
    // Has to run last, because it takes an end that has no link by now for one that needs a join
    // table.
    addJoinTables(existingTables);
}

const NSEntityDescription* StoreLayout::entityNumbered(qint64 number) const
{
    const auto found = _entitiesByNumber.find(number);
    return found != _entitiesByNumber.end() ? found->second : nullptr;
}

const NSEntityDescription* StoreLayout::entityNumbered(qint64 number, const NSEntityDescription* ancestor) const
{
    if (number == this->number(ancestor))
        return ancestor;
    const NSEntityDescription* entity = entityNumbered(number);
    return entity && entity->isKindOf(ancestor) ? entity : nullptr;
}

QString StoreLayout::familyNumbers(const NSEntityDescription* entity) const
{
    QStringList numbers;
    for (const auto* member : familyOf(entity))
        numbers << QString::number(number(member));
    return '(' + numbers.join(", ") + ')';
}

QString StoreLayout::tableName(const NSEntityDescription* entity)
{
    return 'Z' + entity->rootEntity()->name().toUpper();
}

/// A to-many relationship without a visible inverse keeps its key in the destination's table.
StoreLayout::HiddenKeys StoreLayout::hiddenKeys() const
{
    HiddenKeys keys;
    for (const auto* owner : depthFirst(rootsOf(_model))) {
        for (const auto* property : _storedProperties[owner->index()]) {
            const auto* end = _ends.of(property);
            if (end && end->isToMany && end->inverse->isHidden())
                keys[end->inverse->entity].push_back(end->inverse);
        }
    }
    return keys;
}

void StoreLayout::addEntityTable(const NSEntityDescription* root, const HiddenKeys& hiddenKeys)
{
    const Entities family = familyOf(root);
    // Z_ENT tells apart the entities that share the table; with a single entity each row has the
    // same number, and an index would narrow nothing.
    TableLayout table{tableName(root), {{primaryKey}, {.name = "Z_ENT", .isIndexed = family.size() > 1}, {"Z_OPT"}}};

    std::vector<std::pair<const RelationshipEnd*, QString>> keys;
    const auto addKey = [&](const RelationshipEnd* end, const QString& name) {
        keys.emplace_back(end, addColumn(table, {.name = name, .isIndexed = true}));
        addKeyColumn(table, end, keys.back().second);
    };
    // Names are handed out entity by entity: attributes first, then to-one keys, then hidden keys.
    // If Cat and Dog both declare an attribute called name, Cat's column is ZNAME and Dog's is
    // ZNAME1.
    for (const auto* entity : family) {
        const auto& properties = _storedProperties[entity->index()];
        for (const auto* property : properties) {
            const auto type = property->asAttribute() ? columnTypeOf(property->asAttribute()) : std::nullopt;
            if (type) {
                _columns[property] =
                    Sql::identifier(addColumn(table, {'Z' + property->name().toUpper(), type->name, type->group}));
            }
        }
        for (const auto* property : properties) {
            if (const auto* end = _ends.of(property); end && !end->isToMany)
                addKey(end, 'Z' + property->name().toUpper());
        }
        if (const auto found = hiddenKeys.find(entity); found != hiddenKeys.end()) {
            // A hidden end is named after its visible inverse: with destination number 3 and an
            // inverse called pets, the key is Z3PETS.
            for (const auto* end : found->second)
                addKey(end, numberedName("Z", end->destination, end->inverse));
        }
    }
    addOrderColumns(table, keys);

    // Stable, so that the columns of a group stay in the order they were added. Links hold names
    // rather than positions, so sorting after they are made does not upset them.
    std::ranges::stable_sort(table.columns, {}, &TableLayout::Column::group);
    _tables.push_back(std::move(table));
}

void StoreLayout::addKeyColumn(TableLayout& table, const RelationshipEnd* end, const QString& name)
{
    // The reference stays valid while the entry for the inverse is added, since an unordered_map
    // does not move its elements.
    Link& link = _links[end] = {Sql::identifier(table.name), primaryKey, Sql::identifier(name)};
    // A to-many inverse reads the same column the other way round: the key is its source, and the
    // primary key of the row its target.
    if (end->inverse->isToMany)
        _links[end->inverse] = {link.table, link.target, primaryKey};
    if (end->isHidden())
        return;

    _columns[end->relationship] = link.target;
    // The key alone does not say which entity of the destination's family it points to, so a
    // second column holds that number: destination 5 and relationship owner give Z5_OWNER.
    if (!end->destination->subentities().empty()) {
        const QString companion = QString("Z%1_").arg(number(end->destination)) + end->relationship->name().toUpper();
        link.companion = Sql::identifier(addColumn(table, {companion}));
    }
}

void StoreLayout::addOrderColumns(TableLayout& table,
                                  const std::vector<std::pair<const RelationshipEnd*, QString>>& keys)
{
    // The position is kept in the row that holds the key, but belongs to the link of the to-many
    // side. The key's suffix carries over: ZOWNER1 gives Z_FOK_OWNER1.
    for (const auto& [end, key] : keys) {
        if (end->inverse->isOrdered)
            _links[end->inverse].order = Sql::identifier(addColumn(table, {"Z_FOK_" + key.mid(1)}));
    }
}

void StoreLayout::addJoinTables(const QSet<QString>& existingTables)
{
    std::vector<std::pair<const RelationshipEnd*, QString>> joins;
    std::unordered_set<const RelationshipEnd*> joined;
    for (const auto* entity : byName(_model.entities())) {
        auto properties = _storedProperties[entity->index()];
        std::ranges::reverse(properties);
        for (const auto* property : properties) {
            const auto* end = _ends.of(property);
            // The insertion stands last in the condition, so that only an end in need of a join
            // table is recorded; it fails for an end already reached from its inverse.
            if (!end || _links.contains(end) || !joined.insert(end).second)
                continue;
            joined.insert(end->inverse);
            // The side met first names the table, but a migration can leave it named after the other.
            const QString name = numberedName("Z_", entity, end);
            const QString otherName = numberedName("Z_", end->inverse->entity, end->inverse);
            const bool isRenamed = !existingTables.contains(name) && existingTables.contains(otherName);
            joins.emplace_back(end, isRenamed ? otherName : name);
        }
    }
    const auto columns = joinColumnNames(joined);
    for (const auto& [end, name] : joins)
        addJoinTable(end, name, columns);
}

/// A name that several join tables need takes its suffixes in the order of the entities that declare the
/// relationships which the columns are named after, and of those relationships, whatever the order of the tables.
std::unordered_map<const RelationshipEnd*, TableLayout::Column>
StoreLayout::joinColumnNames(const std::unordered_set<const RelationshipEnd*>& ends) const
{
    std::vector<const RelationshipEnd*> ordered(ends.begin(), ends.end());
    // The set has no dependable order, so sorting is what makes the suffixes repeatable. If
    // Photo.tags and Post.tags both lead to entity 2, Photo's column is Z_2TAGS and Post's is
    // Z_2TAGS1, though they are in different tables.
    std::ranges::sort(ordered, {}, [](const RelationshipEnd* end) {
        return std::pair(end->relationship->entity()->name(), end->relationship->name());
    });
    QSet<QString> taken;
    std::unordered_map<const RelationshipEnd*, TableLayout::Column> columns;
    for (const auto* end : ordered) {
        const QString stem = numberedName("Z_", end->destination, end);
        const QString name = freeName(stem, [&](const QString& column) { return taken.contains(column); });
        taken.insert(name);
        columns[end] = {.name = name, .stem = stem};
    }
    return columns;
}

void StoreLayout::addJoinTable(const RelationshipEnd* end, const QString& name,
                               const std::unordered_map<const RelationshipEnd*, TableLayout::Column>& columns)
{
    const bool isReflexive = end->inverse == end;
    // Each column holds the targets of the end that it is named after.
    const TableLayout::Column& first = columns.at(end->inverse);
    const TableLayout::Column second = isReflexive ? TableLayout::Column{"REFLEXIVE"} : columns.at(end);

    TableLayout table{name, {first, second}, true};
    const auto addLink = [&](const RelationshipEnd* side, const QString& source, const QString& target) {
        Link& link = _links[side] = {.table = Sql::identifier(name),
                                     .source = Sql::identifier(source),
                                     .target = Sql::identifier(target),
                                     .isJoinTable = true};
        if (side->isOrdered)
            link.order = Sql::identifier(addColumn(table, {isReflexive ? "FOK_REFLEXIVE" : "Z_FOK" + target.mid(1)}));
    };
    // In a reflexive relationship both sides are the same end, and a second call would overwrite
    // its link and, if it is ordered, add another order column.
    if (!isReflexive)
        addLink(end->inverse, second.name, first.name);
    addLink(end, first.name, second.name);
    _tables.push_back(std::move(table));
}

void StoreLayout::renameJoinColumn(size_t table, const QString& name, const QString& fileName)
{
    TableLayout& join = _tables.at(table);
    const auto rename = [&](const QString& from, const QString& to) {
        const auto column = std::ranges::find(join.columns, from, &TableLayout::Column::name);
        if (column == join.columns.end())
            return;
        column->name = to;
        const QString quotedTable = Sql::identifier(join.name);
        for (auto& [end, link] : _links) {
            if (link.table != quotedTable)
                continue;
            for (QString* each : {&link.source, &link.target, &link.order}) {
                if (*each == Sql::identifier(from))
                    *each = Sql::identifier(to);
            }
        }
    };
    rename(name, fileName);
    // Follows the naming in addJoinTable, where Z_2TAGS leads to Z_FOK_2TAGS. If that side is
    // unordered there is no such column, and nothing happens.
    rename("Z_FOK" + name.mid(1), "Z_FOK" + fileName.mid(1));
}

QString StoreLayout::numberedName(const QString& prefix, const NSEntityDescription* entity,
                                  const RelationshipEnd* end) const
{
    return prefix + QString::number(number(entity)) + end->relationship->name().toUpper();
}

} // namespace Persistence
