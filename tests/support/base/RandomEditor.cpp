/*
 * Picks an entity, an object and a kind of edit at random, applies the edit to the context, and
 * afterwards mends what validation rejects. Each choice is drawn from the shared RandomValues, so
 * one draw more or less, or a changed order, alters all that follows for the same seed. Therefore
 * the lists to choose from are built in an order that does not hang on memory addresses. Mending
 * goes through the same assign and unassign as editing, so it can insert objects too.
 */
#include "RandomEditor.h"

#include "TestStore.h"

namespace Testing {

using Persistence::NSAttributeType;
using Persistence::NSManagedObjectConstraintMergeError;
using Persistence::NSManagedObjectValidationError;
using Persistence::NSValidationRelationshipExceedsMaximumCountError;
using Persistence::NSValidationStringPatternMatchingError;
using Persistence::ObjectList;
using Persistence::ObjectSet;
using Persistence::Value;

namespace {

// RandomValues has no case for composite attributes and could not fill a required one.
bool canInsert(const NSEntityDescription* entity)
{
    return !entity->isAbstract() && std::ranges::none_of(entity->attributesByName(), [](const auto& entry) {
        return entry.second->attributeType() == NSAttributeType::Composite;
    });
}

/// Derived values and those that the store's triggers keep are left to the store, as its application leaves them.
template <typename Description>
std::vector<const Description*> writable(const std::map<QString, const Description*>& propertiesByName)
{
    std::vector<const Description*> properties;
    // The map is sorted by name, so the same model gives the same order, which a seed needs to
    // repeat its choices.
    for (const auto& [name, property] : propertiesByName) {
        // Null for a relationship, so that one template serves both kinds of property.
        const auto* attribute = property->asAttribute();
        if (!property->isReadOnly() && !(attribute && attribute->isKeptByTriggers()))
            properties.push_back(property);
    }
    return properties;
}

} // namespace

RandomEditor::RandomEditor(ContextRef context, RandomValues& random)
    : _context(std::move(context))
    , _random(random)
{}

void RandomEditor::edit()
{
    const auto& entities = _context->managedObjectModel()->entities();
    if (entities.empty())
        return;

    const auto* entity = _random.oneOf(entities);
    const auto object = anyObjectOf(entity);
    // Out of ten: 0 and 1 insert, 2 deletes, 3 to 5 set an attribute, 6 to 9 edit a relationship.
    // Without any object of the entity, each number leads to an insert.
    const int choice = _random.below(10);
    if (!object || choice < 2)
        insert(entity);
    else if (choice < 3)
        _context->deleteObject(object);
    else if (choice < 6)
        setAttribute(object);
    else
        editRelationship(object);
}

void RandomEditor::editRound()
{
    // One round in three has 1 to 3 edits, the others 1 to 24.
    for (int edits = 1 + _random.below(_random.oneIn(3) ? 3 : 24); edits > 0; --edits) {
        edit();
        // Processing after about one edit in five leaves groups of different lengths to be handled
        // together.
        if (_random.oneIn(5))
            _context->processPendingChanges();
    }
    makeValid();
}

void RandomEditor::makeValid()
{
    // Mending one object can make another invalid, without end in some models.
    constexpr int mostPasses = 10;
    // Stops at the first pass that finds nothing invalid. What the tenth pass mends is not checked
    // again, so a caller must still expect a refused save.
    for (int pass = 0; pass < mostPasses; ++pass) {
        if (!mendInvalidObjects())
            break;
    }
}

void RandomEditor::setAttribute(const ObjectRef& object)
{
    const auto attributes = writable(object->entity()->attributesByName());
    if (attributes.empty())
        return;
    const auto* attribute = _random.oneOf(attributes);
    // One in six becomes nil, even where the attribute is required; makeValid then has to fill it.
    object->setValue(_random.oneIn(6) ? Value() : _random.valueFor(attribute), attribute);
}

void RandomEditor::editRelationship(const ObjectRef& object)
{
    const auto relationships = writable(object->entity()->relationshipsByName());
    if (relationships.empty())
        return;

    const auto* relationship = _random.oneOf(relationships);
    // 0 takes something away, 1 rewrites a to-many relationship, and the rest assign, as does 1 on
    // a to-one relationship. Relationships therefore tend to grow.
    const int choice = _random.below(6);
    if (choice == 0)
        unassign(object, relationship);
    else if (choice == 1 && relationship->isToMany())
        replaceMembers(object, relationship);
    else
        assign(object, relationship);
}

/// Of the entity or one of its sub-entities; null when none of them can be inserted.
ObjectRef RandomEditor::insert(const NSEntityDescription* entity)
{
    std::vector<const NSEntityDescription*> choices;
    // In the model of SampleStore, Person is abstract, so asking for a Person yields an Author or
    // a Member.
    std::ranges::copy_if(_context->managedObjectModel()->entities(), std::back_inserter(choices),
                         [&](const auto* candidate) { return candidate->isKindOf(entity) && canInsert(candidate); });
    if (choices.empty())
        return nullptr;

    auto object = _context->insertObject(_random.oneOf(choices));
    for (const auto* attribute : writable(object->entity()->attributesByName())) {
        // One attribute in six is left as the insertion made it.
        if (!_random.oneIn(6))
            object->setValue(_random.valueFor(attribute), attribute);
    }
    return object;
}

void RandomEditor::assign(const ObjectRef& owner, const NSRelationshipDescription* relationship)
{
    // Three times in four an existing object is taken, so that relationships come to share
    // members; otherwise, or if there is none, a new one is inserted.
    auto member = _random.oneIn(4) ? nullptr : anyObjectOf(relationship->destinationEntity());
    if (!member)
        member = insert(relationship->destinationEntity());
    if (!member)
        return;

    if (relationship->isToMany())
        owner->addObject(member, relationship);
    else
        owner->setValue(member, relationship);
}

void RandomEditor::unassign(const ObjectRef& owner, const NSRelationshipDescription* relationship)
{
    if (!relationship->isToMany())
        owner->setValue({}, relationship);
    else if (const auto members = relatedObjects(owner, relationship->name()); !members.isEmpty())
        owner->removeObject(_random.oneOf(members), relationship);
}

/// Writes the whole relationship: most of its members, in another order.
void RandomEditor::replaceMembers(const ObjectRef& owner, const NSRelationshipDescription* relationship)
{
    std::vector<ObjectRef> members;
    for (const auto& member : relatedObjects(owner, relationship->name())) {
        // Each member goes to a random place among those already kept, the end included: with two
        // kept, that is 0, 1 or 2. This shuffles them, while about one in eight is dropped.
        if (!member->isDeleted() && !_random.oneIn(8))
            members.insert(members.begin() + _random.below(std::ssize(members) + 1), member);
    }
    owner->setValue(ObjectList(members), relationship);
}

ObjectRef RandomEditor::anyObjectOf(const NSEntityDescription* entity)
{
    const ObjectList objects = _context->fetch({.entity = entity});
    if (objects.isEmpty())
        return nullptr;
    // In a large store, edits would otherwise never meet on one object.
    constexpr int newest = 4;
    // With 100 objects, half of the picks fall on indexes 96 to 99 and the other half on the whole
    // list.
    if (objects.size() > newest && _random.oneIn(2))
        return objects.at(objects.size() - 1 - _random.below(newest));
    return _random.oneOf(objects);
}

/// Tells whether there were any.
bool RandomEditor::mendInvalidObjects()
{
    ObjectSet changed = _context->insertedObjects();
    for (const ObjectList& list : {_context->updatedObjects(), _context->deletedObjects()})
        changed.insert(list.begin(), list.end());

    // The order of a set depends on addresses, which the seed does not fix.
    std::vector<ObjectRef> objects(changed.begin(), changed.end());
    // Entity, then permanent before temporary IDs, then key: mending draws random values, so the
    // objects must come in the same order on each run.
    std::ranges::sort(objects, {}, [](const ObjectRef& object) {
        return std::tuple(object->entity()->index(), object->objectID().isTemporaryID(), object->objectID().key());
    });

    bool foundInvalid = false;
    // An object is validated after those before it were mended, so it may have been put right or
    // spoilt by them. Objects that mending changes for the first time wait for the next pass.
    for (const auto& object : objects) {
        const auto error = object->isDeleted()    ? object->validateForDelete()
                           : object->isInserted() ? object->validateForInsert()
                                                  : object->validateForUpdate();
        if (error) {
            mend(object, *error);
            foundInvalid = true;
        }
    }
    return foundInvalid;
}

void RandomEditor::mend(const ObjectRef& object, const NSError& error)
{
    // An error can hold others, each with a key of its own, so these are mended first.
    for (const auto& detail : error.detailedErrors)
        mend(object, detail);
    const auto* property = object->entity()->propertyNamed(error.validationKey.value_or(QString()));
    // A deleted object is left as it is. If its deletion stays denied, each pass finds it again
    // and makeValid goes through all ten.
    if (!property || object->isDeleted())
        return;

    const auto* relationship = property->asRelationship();
    // One step for each error: a relationship with three members too many loses one now and the
    // others in later passes. Any other complaint about a relationship is answered by assigning an
    // object.
    if (const auto* attribute = property->asAttribute())
        object->setValue(_random.valueFor(attribute), attribute);
    else if (relationship && error.code == NSValidationRelationshipExceedsMaximumCountError)
        unassign(object, relationship);
    else if (relationship)
        assign(object, relationship);
}

bool isRefusalOfContent(const NSError& error)
{
    // A validation key is enough by itself; without one the code decides, with both ends of the
    // range included.
    return error.validationKey || error.code == NSManagedObjectConstraintMergeError
           || (error.code >= NSManagedObjectValidationError && error.code <= NSValidationStringPatternMatchingError);
}

} // namespace Testing
