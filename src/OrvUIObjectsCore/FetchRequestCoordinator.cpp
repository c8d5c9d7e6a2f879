/*
 * Turns a fetch-request template into rows. The constructor binds the template's variables once,
 * and every later fetch starts from that bound copy through baseFetchRequest(). How changes are
 * followed depends on the fetch limit: without one the base class places the changed objects
 * itself, while with one the rows are fetched again and compared with the current list. A save
 * takes the same two ways.
 */
#include "FetchRequestCoordinator.h"

#include "ChangeDiff.h"
#include "NSPredicate+Variables.h"
#include "OrderedDifference.h"

#include <Keel/ExceptionError.h>
#include <OrvKit/CoreDataChanges.h>
#include <Persistence/context/NSManagedObject.h>
#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::NSAttributeType;
using Persistence::NSComparisonPredicate;
using Persistence::NSCompoundPredicate;
using Persistence::NSFetchRequestResultType;

namespace {

// Searches operands and arguments as well, since variables() gathers only whole sides. In name ==
// f($A) nothing is gathered for A, so the comparison counts as unbound unless A is also a whole
// side elsewhere.
bool hasUnboundVariable(const ExpressionRef& expression, const Value::Dictionary& bindings)
{
    if (!expression)
        return false;
    if (expression->expressionType() == NSExpression::Type::Variable)
        return !bindings.contains(expression->variable());
    const auto isUnbound = [&](const ExpressionRef& part) { return hasUnboundVariable(part, bindings); };
    return isUnbound(expression->operand()) || std::ranges::any_of(expression->arguments(), isUnbound);
}

/// Whether the expression is known to give something other than a string.
bool isOfAnotherType(const NSExpression& expression, const NSEntityDescription* entity)
{
    // The object itself is never a string.
    if (expression.expressionType() == NSExpression::Type::EvaluatedObject)
        return true;
    if (expression.expressionType() != NSExpression::Type::KeyPath || expression.operand())
        return false;
    // Follows the path through the model, moving to the destination entity at each relationship.
    // With a string attribute name, department.name gives false, whereas department alone runs out
    // of keys and gives true.
    for (const QString& key : expression.keyPath().split('.')) {
        const auto* property = entity->propertyNamed(key);
        // A collection operator such as @count counts as another type. Any other key that the
        // model lacks leaves the type unknown, so the comparison is kept.
        if (!property)
            return key.startsWith('@');
        if (const auto* attribute = property->asAttribute())
            return attribute->attributeType() != NSAttributeType::String;
        if (!property->asRelationship())
            break;
        entity = property->asRelationship()->destinationEntity();
    }
    // The path ended at a relationship or stopped at a property that is neither attribute nor
    // relationship, so it gives objects and not a string.
    return true;
}

/// A comparison that the empty string cannot stand in for matches nothing.
PredicateRef bound(const PredicateRef& predicate, const Value::Dictionary& bindings, const NSEntityDescription* entity)
{
    // Each part is bound on its own, so one unusable comparison does not spoil its neighbours. In
    // name == $A OR age == $B with an integer age, only the second part becomes false.
    if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(predicate.get())) {
        std::vector<PredicateRef> parts;
        for (const auto& part : compound->subpredicates())
            parts.push_back(bound(part, bindings, entity));
        return std::make_shared<NSCompoundPredicate>(compound->compoundPredicateType(), std::move(parts));
    }
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(predicate.get())) {
        // The type of a side matters only opposite a variable. A comparison such as age > 3 has
        // none and stays as the template has it.
        const bool comparesVariable = !variables(*comparison).isEmpty();
        for (const auto& side : {comparison->leftExpression(), comparison->rightExpression()}) {
            if (hasUnboundVariable(side, bindings) || (comparesVariable && isOfAnotherType(*side, entity)))
                return NSPredicate::falsePredicate();
        }
    }
    return predicate->withSubstitutionVariables(bindings);
}

} // namespace

FetchRequestCoordinator::FetchRequestCoordinator(const std::shared_ptr<FetchRequestTemplateRequest>& request)
    : FetchingCoordinator(request)
    , _instantiatedTemplate(request->fetchRequest())
{
    Value::Dictionary bindings;
    // A name that occurs more than once just writes the same entry again.
    for (const QString& name : variables(*request->predicate()))
        bindings[name] = QString();
    _instantiatedTemplate.predicate = bound(request->predicate(), bindings, request->entity());
    // The rows are objects, whatever result type the template asks for.
    _instantiatedTemplate.resultType = NSFetchRequestResultType::ManagedObjects;
    // Otherwise sorting would bring back the rows of deleted objects.
    _instantiatedTemplate.includesPendingChanges = true;
}

std::optional<UiInstructionResult> FetchRequestCoordinator::contextDidSave(const CoreDataChanges& changes)
{
    // Redrawing rows in place would not show which objects now fall within the limit. Taken as
    // updates, the save reaches contextDidChange() below, which fetches.
    if (_instantiatedTemplate.fetchLimit > 0)
        return saveAsUpdates(changes);
    return FetchingCoordinator::contextDidSave(changes);
}

std::optional<UiInstructionResult> FetchRequestCoordinator::contextDidChange(const CoreDataChanges& changes)
{
    if (_instantiatedTemplate.fetchLimit <= 0)
        return FetchingCoordinator::contextDidChange(changes);
    ObjectSet changed = changes.insertions;
    changed.insert(changes.refreshes.begin(), changes.refreshes.end());
    const auto isOfEntity = [&](const NSEntityDescription* entity) { return entity->isKindOf(request().entity()); };
    // Reads the entity from the object ID, so no deleted object is needed. It is called last, only
    // when the other two tests have found nothing.
    const auto deletesOfEntity = [&] {
        for (int index = 0; index < changes.deletions.size(); ++index) {
            if (isOfEntity(changes.deletions.objectID(index).entity()))
                return true;
        }
        return false;
    };
    // A report that concerns neither the entity nor its sub-entities costs no fetch and leaves the
    // table alone.
    if (std::ranges::none_of(changed, [&](const ObjectRef& object) { return isOfEntity(object->entity()); })
        && !mayUpdateObjectsOf(changes.updates, request().entity()) && !deletesOfEntity())
        return std::nullopt;

    UiInstructions instructions;
    try {
        // objects() is still the old list here, and nothing is adopted until the fetch has
        // succeeded. If it throws, refetch() tries once more and keeps the message should that
        // fail too.
        instructions = orderedDifference(objects(), fetchObjects());
    } catch (const Keel::ExceptionError&) {
        return refetch();
    }
    // Reloads are looked up in the new list, so the difference has to be worked out first.
    instructions.reloads = reloadsOfChangedObjects(instructions.resultingObjects, changes);
    instructions.reloadNoInsertedRows();
    return adopt(std::move(instructions));
}

} // namespace OrvUIObjectsCore
