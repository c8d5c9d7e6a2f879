/*
 * Checks one object against the rules of its model and collects what it breaks. The purpose picks
 * the checks: a deletion looks only at deny rules, an insertion and an update at the properties,
 * and an insertion also at the entity. The checks append to one shared list and go on after a
 * failure, so that a single pass reports everything. The object is set on the errors at the end,
 * and a list of errors can then be folded into one that can be thrown.
 */
#include "Validation.h"

#include "AttributeValues.h"
#include "Deletion.h"

#include <Persistence/store/ColumnCoding.h>

namespace Persistence {

namespace {

QString objectCount(int count)
{
    return count == 1 ? "1 object" : QString("%1 objects").arg(count);
}

/// Collects the errors of one object.
class Validator {
public:
    Validator(ObjectGraph& graph, const ObjectRef& object, std::vector<NSError>& errors)
        : _graph(graph)
        , _object(object)
        , _state(stateOf(object))
        , _errors(errors)
    {}

    void checkEntity()
    {
        if (_state.entity->isAbstract()) {
            _errors.emplace_back(NSManagedObjectValidationError,
                                 QString("“%1” is an abstract entity, which cannot have objects of its own.")
                                     .arg(_state.entity->name()));
        }
    }

    /// What is never stored is not checked: the application's code gives it a value, and that does not run here.
    void checkProperties()
    {
        for (const auto* property : _state.entity->properties()) {
            if (property->isTransient())
                continue;
            if (const auto* attribute = property->asAttribute())
                checkAttribute(attribute);
            else if (const auto* end = _graph.ends().of(property))
                checkRelationship(end);
        }
    }

    // Members that are themselves deleted do not count, so an object and those that would deny its
    // deletion can go in the same save.
    void checkDenyRules()
    {
        for (const auto* end : _graph.ends().of(_state.entity)) {
            if (!deniesDeletion(end))
                continue;
            const auto members = _graph.members(_state, _graph.edits(_state), end);
            if (std::ranges::any_of(members, [&](const auto& key) { return !_graph.object(key)->isDeleted(); })) {
                _errors.push_back(propertyError(NSValidationRelationshipDeniedDeleteError, end->relationship,
                                                "must be empty before the object can be deleted"));
            }
        }
    }

private:
    void checkAttribute(const NSAttributeDescription* attribute)
    {
        if (attribute->isDerived() || !columnTypeOf(attribute))
            return;
        // Without a row nothing is stored yet, so every value of the object counts as written,
        // including one that was never set and is still nil.
        const bool isWritten = !_state.row || _graph.edits(_state).values.contains(attribute);
        if (!isWritten && attribute->validationRules().empty()) {
            // A stored value without rules can only be missing, and a large one is not. Read in place: a save checks
            // a million objects.
            const Value* stored = _state.row->value(attribute->index());
            if (stored && stored->isNil())
                checkOptional(attribute);
            return;
        }

        // Only a written value is tested for fitting the attribute; a stored one goes straight to
        // the rules. A misfit is reported alone, as the rules are then skipped.
        const Value value = _graph.attribute(_state, _graph.edits(_state), attribute);
        if (value.isNil())
            checkOptional(attribute);
        else if (const auto misfit = isWritten ? misfitOf(attribute, value) : std::nullopt)
            _errors.push_back(*misfit);
        else
            checkRules(attribute, value);
    }

    void checkRelationship(const RelationshipEnd* end)
    {
        const NSRelationshipDescription* relationship = end->relationship;
        const int minimum = relationship->minCount();
        const int maximum = relationship->maxCount();
        // Nothing below could fail for such a to-many relationship, even an empty one, so its
        // members are not counted.
        if (end->isToMany && minimum <= 0 && maximum <= 0 && relationship->validationRules().empty())
            return;

        const int count = _graph.count(_state, end);
        // An optional to-many relationship may be empty despite its minimum: with a minimum of 2,
        // no members pass and one member is an error. If it is not optional, no members are an
        // error too, for the minimum. An empty to-one relationship is judged as a missing value
        // instead.
        if (count == 0 && (!end->isToMany || relationship->isOptional())) {
            checkOptional(relationship);
        } else if (end->isToMany && count < minimum) {
            _errors.push_back(propertyError(NSValidationRelationshipLacksMinimumCountError, relationship,
                                            "must hold at least " + objectCount(minimum)));
        } else if (maximum > 0 && count > maximum) {
            _errors.push_back(propertyError(NSValidationRelationshipExceedsMaximumCountError, relationship,
                                            "must hold at most " + objectCount(maximum)));
        } else if (!relationship->validationRules().empty()) {
            // The rules are reached only when the count is within its bounds, and only here is the
            // relationship's value fetched.
            checkRules(relationship, _object->value(relationship));
        }
    }

    void checkOptional(const NSPropertyDescription* property)
    {
        if (!property->isOptional())
            _errors.push_back(
                propertyError(NSValidationMissingMandatoryPropertyError, property, "is a required value"));
    }

    void checkRules(const NSPropertyDescription* property, const Value& value)
    {
        // Each rule has its own try, so one that is broken or cannot be evaluated does not hide
        // the others. A rule without a predicate is passed over.
        for (const ValidationRule& rule : property->validationRules()) {
            try {
                if (rule.predicate && !rule.predicate->evaluate(value))
                    _errors.push_back(violationOf(rule, property));
            } catch (const NSError& failure) {
                // A rule that cannot be evaluated here stands only in the way of values that are to be written.
                if (!_state.row || std::ranges::count(_graph.edits(_state).changedProperties(), property) > 0) {
                    _errors.push_back(propertyError(NSManagedObjectValidationError, property,
                                                    "cannot be checked (" + failure.message() + ')'));
                }
            }
        }
    }

    // These are references, so the object, its state and the list must outlive the validator. It
    // is made and used up within one call of validationErrors.
    ObjectGraph& _graph;
    const ObjectRef& _object;
    const ObjectState& _state;
    std::vector<NSError>& _errors;
};

} // namespace

std::vector<NSError> validationErrors(ObjectGraph& graph, const ObjectRef& object, Validation purpose)
{
    std::vector<NSError> errors;
    // An NSError thrown while reading or checking ends the checks, but joins the errors found
    // before it, so the caller gets one list for both kinds.
    try {
        if (!graph.exists(stateOf(object)))
            return {};
        Validator validator(graph, object, errors);
        if (purpose == Validation::ForInsert)
            validator.checkEntity();
        if (purpose == Validation::ForDelete)
            validator.checkDenyRules();
        else
            validator.checkProperties();
    } catch (const NSError& failure) {
        errors.push_back(failure);
    }
    // This comes after the catch so that a caught error gets its object as well. The save sorts
    // the errors by the key of this object and puts its name in their messages.
    for (NSError& error : errors)
        error.validationObject = object;
    return errors;
}

std::optional<NSError> combined(std::vector<NSError> errors)
{
    if (errors.size() < 2)
        return errors.empty() ? std::nullopt : std::optional(errors.front());

    // Seven errors give five messages and "And 2 more.", while the detailed errors still hold all
    // seven. They are moved only after the messages have been read.
    constexpr size_t namedLimit = 5;
    QStringList lines;
    for (size_t index = 0; index < std::min(errors.size(), namedLimit); ++index)
        lines << errors[index].message();
    if (errors.size() > namedLimit)
        lines << QString("And %1 more.").arg(errors.size() - namedLimit);
    NSError error(NSValidationMultipleErrorsError, lines.join('\n'));
    error.detailedErrors = std::move(errors);
    return error;
}

} // namespace Persistence
