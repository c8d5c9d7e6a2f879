#include "RowEditing.h"

#include "AttributeValues.h"
#include "EqualValues.h"
#include "Fetching.h"
#include "Linking.h"
#include "ObjectState.h"

#include <Persistence/predicate/TextMatcher.h>
#include <Persistence/store/ColumnCoding.h>
#include <Persistence/store/RowReader.h>

namespace Persistence {

namespace {

/// Fewer are edited as objects, which costs little.
constexpr size_t fewestRows = 256;
/// Editing by key may cost a pass over the table's constrained values, which is more than editing a small part of it
/// as objects: an object costs about as much as reading a hundred rows.
constexpr qint64 rowsPerEditedRow = 64;

/// As a save checks a value that it writes.
bool isValid(const NSAttributeDescription* attribute, const Value& value)
{
    if (value.isNil())
        return attribute->isOptional();
    if (misfitOf(attribute, value))
        return false;
    try {
        return std::ranges::all_of(attribute->validationRules(), [&](const ValidationRule& rule) {
            return !rule.predicate || rule.predicate->evaluate(value);
        });
    } catch (const NSError&) {
        return false;
    }
}

/// How closely a check looks at the stored values. Telling whether a value is stored so that it reads as one, or
/// whether a text matches a pattern, costs several times as much as telling whether a value is missing or out of its
/// bounds, so an edit asks the second and a save the first.
enum class Scrutiny { Missing, Exact };

/// What a rule compares with its bound: the stored value itself, its length or its seconds, as SQL on the column.
/// Nothing for a subject that SQL cannot give as validation reads it.
std::optional<QString> subjectOf(const NSExpression& subject, const NSAttributeDescription* attribute,
                                 const QString& column)
{
    const NSAttributeType type = attribute->attributeType();
    const bool isNumber = type >= NSAttributeType::Integer16 && type <= NSAttributeType::Float;
    if (subject.expressionType() == NSExpression::Type::EvaluatedObject
        && (isNumber || type == NSAttributeType::String))
        return column;
    if (subject.expressionType() != NSExpression::Type::KeyPath)
        return std::nullopt;
    if (subject.keyPath() == u"length" && type == NSAttributeType::String)
        return "text_length(" + column + ')';
    if (subject.keyPath() == u"timeIntervalSinceReferenceDate" && type == NSAttributeType::Date)
        return column;
    return std::nullopt;
}

/// A rule of an attribute as an SQL condition on a stored value of its kind that holds where the value keeps it, as
/// validation would find, and may be NULL where it does not: an empty text if the scrutiny leaves it out. Nothing where
/// SQL cannot tell.
std::optional<QString> ruleCondition(const ValidationRule& rule, const NSAttributeDescription* attribute,
                                     const QString& column, Scrutiny scrutiny, RowRules& rules)
{
    using Operator = NSComparisonPredicate::Operator;
    const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(rule.predicate.get());
    if (!comparison || comparison->comparisonPredicateModifier() != NSComparisonPredicate::Modifier::Direct
        || comparison->options() != NSComparisonPredicate::Options{}
        || comparison->rightExpression()->expressionType() != NSExpression::Type::ConstantValue)
        return std::nullopt;
    const auto subject = subjectOf(*comparison->leftExpression(), attribute, column);
    const Value& bound = comparison->rightExpression()->constantValue();
    if (!subject)
        return std::nullopt;
    const Operator type = comparison->predicateOperatorType();
    if (type == Operator::Matches && *subject == column && bound.getIf<QString>()) {
        // The matcher that validation uses, so that both read a pattern alike. It is checked when it is made.
        std::shared_ptr<const TextMatcher> matcher;
        try {
            matcher = std::make_shared<const TextMatcher>(type, *bound.getIf<QString>(), comparison->options());
        } catch (const NSError&) {
            return std::nullopt;
        }
        return scrutiny == Scrutiny::Exact ? "text_matches(" + rules.bind(matcher) + ", " + column + ')' : QString();
    }
    static const std::map<Operator, QString> symbols{{Operator::LessThan, "<"},
                                                     {Operator::LessThanOrEqualTo, "<="},
                                                     {Operator::GreaterThan, ">"},
                                                     {Operator::GreaterThanOrEqualTo, ">="}};
    const auto symbol = symbols.find(type);
    if (symbol == symbols.end() || !bound.isNumber() || bound.getIf<bool>())
        return std::nullopt;
    const auto integer = bound.toInteger();
    return *subject + ' ' + symbol->second + ' '
           + (integer ? rules.bind(*integer) : rules.bind(bound.toDouble().value_or(0)));
}

/// The rules of an attribute as one SQL condition that holds where its stored value keeps them and is never NULL. A
/// rule holds for a missing value, which only being required forbids. A value stored as another kind than the
/// attribute's, or a text that is not UTF-8, breaks them here, and its object is checked. An empty text where there is
/// nothing to check, and nothing where SQL cannot tell.
std::optional<QString> rulesCondition(const NSAttributeDescription* attribute, const QString& column, Scrutiny scrutiny,
                                      RowRules& rules)
{
    const NSAttributeType type = attribute->attributeType();
    QStringList conditions{type == NSAttributeType::String      ? "typeof(" + column + ") = 'text'"
                           : type <= NSAttributeType::Integer64 ? "typeof(" + column + ") = 'integer'"
                                                                : "typeof(" + column + ") IN ('integer', 'real')"};
    for (const ValidationRule& rule : attribute->validationRules()) {
        const auto condition = ruleCondition(rule, attribute, column, scrutiny, rules);
        if (!condition)
            return std::nullopt;
        if (!condition->isEmpty())
            conditions << *condition;
    }
    if (conditions.size() == 1)
        return QString();
    return '(' + column + " IS NULL OR coalesce(" + conditions.join(" AND ") + ", 0))";
}

/// The SQL conditions under which a stored row of the entity passes the checks of a save, but for those of the
/// attribute. Nothing where some rule cannot be put so.
std::optional<RowRules> storedRules(const ObjectGraph& graph, const NSEntityDescription* entity,
                                    const NSAttributeDescription* edited, Scrutiny scrutiny)
{
    const StoreLayout& layout = graph.store().layout();
    RowRules rowRules;
    QStringList& rules = rowRules.conditions;
    for (const auto* property : entity->properties()) {
        if (property->isTransient() || property == edited)
            continue;
        if (const auto* attribute = property->asAttribute()) {
            if (attribute->isDerived() || !columnTypeOf(attribute))
                continue;
            const QString column = "t." + layout.column(attribute);
            const auto condition = rulesCondition(attribute, column, scrutiny, rowRules);
            if (!condition)
                return std::nullopt;
            if (!condition->isEmpty())
                rules << *condition;
            if (!attribute->isOptional())
                rules << (scrutiny == Scrutiny::Exact ? holdsValueCondition(column, attribute)
                                                      : column + " IS NOT NULL");
        } else if (const RelationshipEnd* end = graph.ends().of(property)) {
            const NSRelationshipDescription* relationship = end->relationship;
            if (!relationship->validationRules().empty())
                return std::nullopt;
            if (end->isToMany) {
                if (relationship->minCount() > 0 || relationship->maxCount() > 0)
                    return std::nullopt;
            } else if (!relationship->isOptional()) {
                if (layout.column(relationship).isEmpty())
                    return std::nullopt;
                rules << (scrutiny == Scrutiny::Exact ? targetEntityNumber(layout, end)
                                                      : "t." + layout.column(relationship))
                             + " IS NOT NULL";
            }
        }
    }
    return rowRules;
}

/// The terms of each uniqueness constraint of the entity and its super-entities under which several stored rows or a
/// changed object hold some values, with those values. Nothing where the attribute is under one, or the store cannot
/// tell.
struct Constraints {
    std::vector<std::vector<SortTerm>> terms;
    std::vector<std::unordered_set<std::string>> shared;
};

std::optional<Constraints> constraintsOf(ObjectGraph& graph, const NSEntityDescription* entity,
                                         const NSPropertyDescription* edited)
{
    Constraints constraints;
    for (const NSEntityDescription* owner = entity; owner; owner = owner->superentity()) {
        for (const QStringList& keys : owner->uniquenessConstraints()) {
            auto terms = comparableTerms(graph, owner, keys);
            if (!terms || std::ranges::count(keys, edited->name()) > 0)
                return std::nullopt;
            std::unordered_set<std::string> shared;
            const auto addShared = [&](const SortKey& values) { shared.insert(values.bytes()); };
            if (!graph.store().scanner().visitSharedTuples(owner, *terms, addShared))
                return std::nullopt;
            // Rows edited by key hold their stored values under a constraint, so only the objects count here.
            for (const ObjectSet* changed : {&graph.changes().inserted(), &graph.changes().updated()}) {
                for (const ObjectRef& object : *changed) {
                    if (object->entity()->isKindOf(owner))
                        addShared(sortKeyOf(object, *terms));
                }
            }
            // Where no values are shared, the rows need not be read for the constraint.
            if (!shared.empty()) {
                constraints.terms.push_back(std::move(*terms));
                constraints.shared.push_back(std::move(shared));
            }
        }
    }
    return constraints;
}

/// Whether the context has read the row before another program changed it. An object shows it as it was read then,
/// and is edited on that, so that a save refuses to write over what the other program did.
bool isReadEarlier(ObjectGraph& graph, const TableScanner::RowToEdit& row)
{
    RowReader& rows = graph.store().rows();
    if (!rows.isCached(row.key))
        return false;
    const RowRef cached = rows.row(row.key);
    return !cached || cached->version != row.version;
}

/// Whether a held object can be changed by key with the rows of others: a stored one without edits of its own, which
/// reads its edits from the tracker as an object made later does.
bool canChangeByKey(const ObjectGraph& graph, const ObjectRef& object)
{
    const ObjectState& state = stateOf(object);
    return state.life == ObjectState::Life::Stored && !state.key.isTemporary
           && !graph.changes().edited().contains(object);
}

bool canEditRows(const NSEntityDescription* entity, const NSAttributeDescription* attribute, const Value& value)
{
    return entity->propertyNamed(attribute->name()) == attribute && !attribute->isTransient() && !attribute->isDerived()
           && columnTypeOf(attribute) && !hasStorageMarker(attribute)
           && std::ranges::none_of(
               entity->properties(),
               [](const auto* property) { return property->asAttribute() && property->asAttribute()->isDerived(); })
           && isValid(attribute, value);
}

} // namespace

namespace {

/// Visits, in one pass and in their order, the stored rows of one entity that a change by key can take, among those of
/// the keys, which are sorted. Adds the others to those to change as objects: the keys of held objects that have edits
/// of their own or show another version of the row, of deleted ones and of missing rows, and the rows that break a
/// rule, share a constrained value with another object or were read before another program changed them. False,
/// having visited nothing, where all of them must be changed as objects.
bool visitRowsByKey(ObjectGraph& graph, const NSEntityDescription* entity, const std::vector<ObjectKey>& keys,
                    const NSPropertyDescription* property, const RowRules& rules, std::vector<ObjectKey>& others,
                    const std::function<void(const TableScanner::RowToEdit&)>& visit)
{
    std::vector<qint64> stored;
    stored.reserve(keys.size());
    // Those held objects that can be changed by key, which must show the row that the change reads.
    std::unordered_map<qint64, ObjectRef> held;
    for (const ObjectKey& key : keys) {
        ObjectRef live = graph.registry().liveObject(key);
        if ((live && !canChangeByKey(graph, live)) || graph.registry().wasDeleted(key)
            || graph.changes().isDeletedRow(key)) {
            others.push_back(key);
            continue;
        }
        stored.push_back(key.key);
        if (live)
            held.emplace(key.key, std::move(live));
    }
    const auto showsOtherVersion = [&](const TableScanner::RowToEdit& row) {
        const auto found = held.empty() ? held.end() : held.find(row.key.key);
        return found != held.end() && stateOf(found->second).row && stateOf(found->second).row->version != row.version;
    };
    TableScanner& scanner = graph.store().scanner();
    if (stored.size() < fewestRows || !TableScanner::liesClose(stored)
        || qint64(stored.size()) * rowsPerEditedRow < scanner.estimatedRows(entity))
        return false;
    const auto constraints = constraintsOf(graph, entity, property);
    if (!constraints)
        return false;

    std::vector<ObjectKey> left;
    auto unvisited = stored.begin();
    const auto visitRow = [&](const TableScanner::RowToEdit& row, std::span<const SortKey> tuples) {
        // A key without a row is changed as an object, which finds it gone.
        for (; unvisited != stored.end() && *unvisited < row.key.key; ++unvisited)
            left.push_back({*unvisited, entity->index()});
        ++unvisited;
        bool isShared = false;
        for (size_t index = 0; index < tuples.size() && !isShared; ++index)
            isShared = constraints->shared[index].contains(tuples[index].bytes());
        if (row.breaksRule || isShared || isReadEarlier(graph, row) || showsOtherVersion(row))
            left.push_back(row.key);
        else
            visit(row);
    };
    try {
        if (!scanner.visitRowsToEdit(entity, stored, property, rules, constraints->terms, visitRow))
            return false;
    } catch (const NSError&) {
        // A pattern that runs into its limit on some stored value: objects tell which, as a save would.
        return false;
    }
    for (; unvisited != stored.end(); ++unvisited)
        left.push_back({*unvisited, entity->index()});
    others.insert(others.end(), left.begin(), left.end());
    return true;
}

/// Edits by key the rows of one entity that it can, which are sorted, and adds the others to those to edit as objects.
/// False, having changed nothing, where all of them must be edited as objects.
bool editEntityRows(ObjectGraph& graph, const NSEntityDescription* entity, const std::vector<ObjectKey>& keys,
                    const Value& value, const NSAttributeDescription* attribute, std::vector<ObjectKey>& byObject,
                    std::vector<ChangeTracker::EditedRow>& edited)
{
    if (keys.size() < fewestRows || !canEditRows(entity, attribute, value))
        return false;
    const auto rules = storedRules(graph, entity, attribute, Scrutiny::Missing);
    if (!rules)
        return false;
    std::vector<ObjectKey> others;
    std::vector<ChangeTracker::EditedRow> rows;
    rows.reserve(keys.size());
    const auto visit = [&](const TableScanner::RowToEdit& row) {
        // The value that an object would show, which an earlier edit by key may have given.
        const Value* current = &row.stored;
        if (const ChangeTracker::EditedRow* before = std::as_const(graph.changes()).editedRow(row.key)) {
            const auto& values = graph.changes().rowEdits(before->edits).values;
            if (const auto found = values.find(attribute); found != values.end())
                current = &found->second;
        }
        // Giving back the stored value takes an edit back, which objects know how to do.
        if (current != &row.stored && row.stored == value)
            others.push_back(row.key);
        else if (*current != value)
            rows.push_back({row.key, row.version});
    };
    if (!visitRowsByKey(graph, entity, keys, attribute, *rules, others, visit))
        return false;
    byObject.insert(byObject.end(), others.begin(), others.end());
    edited.insert(edited.end(), rows.begin(), rows.end());
    return true;
}

} // namespace

std::vector<ObjectKey> editRowsWithoutObjects(ObjectGraph& graph, std::vector<ObjectKey> keys, const Value& value,
                                              const NSAttributeDescription* attribute)
{
    if (keys.size() < fewestRows || std::ranges::any_of(keys, &ObjectKey::isTemporary))
        return keys;
    // The rows of sub-entities share one table, and each entity has rules of its own.
    std::map<int, std::vector<ObjectKey>> keysByEntity;
    for (const ObjectKey& key : keys)
        keysByEntity[key.entity].push_back(key);
    std::vector<ObjectKey> byObject;
    std::vector<ChangeTracker::EditedRow> edited;
    for (const auto& [index, entityKeys] : keysByEntity) {
        const NSEntityDescription* entity = graph.registry().catalog().model->entities()[index];
        if (!editEntityRows(graph, entity, entityKeys, value, attribute, byObject, edited))
            byObject.insert(byObject.end(), entityKeys.begin(), entityKeys.end());
    }
    if (keysByEntity.size() > 1)
        std::ranges::sort(edited, {}, &ChangeTracker::EditedRow::key);
    graph.changes().didEditRows(graph.registry().shared_from_this(), attribute, value, edited);
    std::ranges::sort(byObject);
    return byObject;
}

namespace {

/// Whether taking members out of the end by key changes no more than the column of each member's to-one inverse.
bool canUnlinkRows(const ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end)
{
    const RelationshipEnd* inverse = end->inverse;
    return end->isToMany && !end->isTransient && !end->namedInverse && end->followers.empty()
           && !keyOf(owner).isTemporary && inverse != end && !inverse->isToMany && !inverse->isHidden()
           && !inverse->isTransient && !inverse->namedInverse && inverse->followers.empty()
           && inverse->relationship->isOptional() && inverse->relationship->validationRules().empty()
           && !graph.store().layout().column(inverse->relationship).isEmpty();
}

/// Takes by key the members of one entity that it can, which are sorted, out of the owner's end, and adds the others
/// to those to take out as objects. False, having changed nothing, where all of them must be taken out as objects.
bool unlinkEntityRows(ObjectGraph& graph, const NSEntityDescription* entity, const ObjectRef& owner,
                      const RelationshipEnd* end, const std::vector<ObjectKey>& keys, std::vector<ObjectKey>& byObject,
                      std::vector<ChangeTracker::EditedRow>& unlinked)
{
    const RelationshipEnd* inverse = end->inverse;
    const auto* relationship = inverse->relationship;
    const bool hasDerived = std::ranges::any_of(entity->properties(), [](const auto* property) {
        return property->asAttribute() && property->asAttribute()->isDerived();
    });
    if (keys.size() < fewestRows || hasDerived || entity->propertyNamed(relationship->name()) != relationship)
        return false;
    const auto rules = storedRules(graph, entity, nullptr, Scrutiny::Missing);
    if (!rules)
        return false;
    const ObjectKey ownerKey = keyOf(owner);
    std::vector<ObjectKey> others;
    std::vector<ChangeTracker::EditedRow> rows;
    rows.reserve(keys.size());
    const auto visit = [&](const TableScanner::RowToEdit& row) {
        // The row leads where an earlier change by key let it, or where its column says. One that leads elsewhere is
        // no member, and stays as it is.
        bool isMember = row.stored.toInteger() == ownerKey.key;
        if (const ChangeTracker::EditedRow* before = std::as_const(graph.changes()).editedRow(row.key)) {
            const auto& targets = graph.changes().rowEdits(before->edits).targets;
            if (const auto found = targets.find(inverse); found != targets.end())
                isMember = found->second == ownerKey;
        }
        if (isMember)
            rows.push_back({row.key, row.version});
    };
    if (!visitRowsByKey(graph, entity, keys, relationship, *rules, others, visit))
        return false;
    byObject.insert(byObject.end(), others.begin(), others.end());
    unlinked.insert(unlinked.end(), rows.begin(), rows.end());
    return true;
}

} // namespace

std::vector<ObjectKey> unlinkRowsWithoutObjects(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end,
                                                std::vector<ObjectKey> keys)
{
    if (keys.size() < fewestRows || std::ranges::any_of(keys, &ObjectKey::isTemporary)
        || !canUnlinkRows(graph, owner, end))
        return keys;
    std::map<int, std::vector<ObjectKey>> keysByEntity;
    for (const ObjectKey& key : keys) {
        if (graph.registry().catalog().model->entities()[key.entity]->isKindOf(end->destination))
            keysByEntity[key.entity].push_back(key);
    }
    std::vector<ObjectKey> byObject;
    std::vector<ChangeTracker::EditedRow> unlinked;
    for (const auto& [index, entityKeys] : keysByEntity) {
        const NSEntityDescription* entity = graph.registry().catalog().model->entities()[index];
        if (!unlinkEntityRows(graph, entity, owner, end, entityKeys, byObject, unlinked))
            byObject.insert(byObject.end(), entityKeys.begin(), entityKeys.end());
    }
    if (keysByEntity.size() > 1)
        std::ranges::sort(unlinked, {}, &ChangeTracker::EditedRow::key);
    std::vector<ObjectKey> members;
    members.reserve(unlinked.size());
    std::ranges::transform(unlinked, std::back_inserter(members), &ChangeTracker::EditedRow::key);
    graph.changes().didClearTargets(graph.registry().shared_from_this(), end->inverse, unlinked);
    removeMembers(graph, owner, end, members);
    std::ranges::sort(byObject);
    return byObject;
}

std::vector<ObjectRef> suspectEditedRows(ObjectGraph& graph)
{
    ChangeTracker& changes = graph.changes();
    std::vector<ObjectRef> suspects;
    if (!changes.hasEditedRows())
        return suspects;
    std::map<int, std::vector<qint64>> keysByEntity;
    for (const ObjectKey& key : changes.editedRowKeys())
        keysByEntity[key.entity].push_back(key.key);
    for (const auto& [index, keys] : keysByEntity) {
        const NSEntityDescription* entity = graph.registry().catalog().model->entities()[index];
        const auto rules = storedRules(graph, entity, nullptr, Scrutiny::Exact);
        std::optional<std::vector<qint64>> breaking;
        try {
            if (rules)
                breaking = graph.store().scanner().keysBreaking(entity, keys, *rules);
        } catch (const NSError&) {
            // A pattern that runs into its limit on some stored value: every row is checked as an object.
        }
        for (const qint64 key : breaking ? *breaking : keys)
            suspects.push_back(graph.object({key, index}));
    }
    return suspects;
}

} // namespace Persistence
