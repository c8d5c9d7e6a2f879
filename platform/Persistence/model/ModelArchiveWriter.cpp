/*
 * Writes a model as a keyed archive that the reader can turn back into one. ModelWriter::write()
 * first reserves a place for the model, its entities and their own properties, and only then
 * defines them, so that an object can refer to one whose contents are still to come. _references
 * maps the address of a description to its place and is what links are made from, while the
 * strings, arrays and requests needed along the way are added to the archiver as they come up. The
 * root is defined after the entities and templates, and encoding comes last.
 */
#include "ModelArchive.h"
#include "PredicateArchive.h"

#include <unordered_map>

namespace Persistence {

namespace {

using Keys = PropertyList::Dictionary;
using Uid = PropertyList::Uid;

// Integers, floating-point numbers and booleans share NSNumber, while Decimal has a class of its
// own. A type that is not listed gives nothing.
std::optional<QString> valueClassName(NSAttributeType type)
{
    switch (type) {
    case NSAttributeType::Integer16:
    case NSAttributeType::Integer32:
    case NSAttributeType::Integer64:
    case NSAttributeType::Double:
    case NSAttributeType::Float:
    case NSAttributeType::Boolean:
        return "NSNumber";
    case NSAttributeType::Decimal:
        return "NSDecimalNumber";
    case NSAttributeType::String:
        return "NSString";
    case NSAttributeType::Date:
        return "NSDate";
    case NSAttributeType::BinaryData:
        return "NSData";
    case NSAttributeType::UUID:
        return "NSUUID";
    case NSAttributeType::URI:
        return "NSURL";
    default:
        return std::nullopt;
    }
}

/// Archives leave out the flags that are false.
void addFlags(Keys& keys, std::initializer_list<std::pair<const char*, bool>> flags)
{
    // Leaving a key out loses nothing, because the reader's toBool() takes an absent key for
    // false.
    for (const auto& [key, isSet] : flags) {
        if (isSet)
            keys.emplace(key, true);
    }
}

// Holds the state of a single write and is used for one archive only. The model is kept by
// reference, so it has to outlive the writer.
class ModelWriter {
public:
    explicit ModelWriter(const NSManagedObjectModel& model)
        : _model(model)
    {}

    QByteArray write()
    {
        const Uid root = reference(&_model);
        // A pass of its own, because the graph has cycles: a property points to its entity and the
        // entity to its properties. reference() gives nil for anything without a place, so a
        // description defined before this pass is complete could lose links without any error.
        for (const NSEntityDescription* entity : _model.entities()) {
            _references.emplace(entity, _archiver.reserve());
            for (const NSPropertyDescription* property : entity->properties()) {
                // The list of an entity may hold properties that belong to another one. These get
                // their place in the turn of their owner, so that each is archived once.
                if (property->entity() == entity)
                    _references.emplace(property, _archiver.reserve());
            }
        }
        for (const NSEntityDescription* entity : _model.entities())
            defineEntity(*entity);

        // Requests refer to entities, which is why they are added only after the places have been
        // reserved.
        std::vector<std::pair<QString, Uid>> templates;
        for (const auto& [name, request] : _model.fetchRequestTemplatesByName())
            templates.emplace_back(name, addFetchRequest(request));
        // Without templates the key holds nil instead of an empty dictionary; the reader finds no
        // entries in either.
        _archiver.define(root, {"NSManagedObjectModel"},
                         {{"NSEntities", addByName(_model.entities())},
                          {"NSFetchRequestTemplates", templates.empty() ? Uid() : _archiver.addDictionary(templates)},
                          {"NSVersionIdentifiers", _archiver.addSet(addStrings(_model.versionIdentifiers()))}});
        return _archiver.encodedData(root);
    }

private:
    /// Nil for null, and for a description that is not part of the model.
    Uid reference(const void* description) const
    {
        // The search is by address, so a copy of a description is not found even if it is equal.
        const auto found = _references.find(description);
        return found == _references.end() ? Uid() : found->second;
    }

    template <typename Description>
    Uid addName(const Description* description)
    {
        return description ? _archiver.addString(description->name()) : Uid();
    }

    // Expects the descriptions to have their places already. One without a place would be listed
    // under its name with a nil reference.
    template <typename Description>
    Uid addByName(const std::vector<const Description*>& descriptions)
    {
        std::vector<std::pair<QString, Uid>> entries;
        entries.reserve(descriptions.size());
        for (const Description* description : descriptions)
            entries.emplace_back(description->name(), reference(description));
        return _archiver.addDictionary(entries);
    }

    PropertyList::Array addStrings(const QStringList& texts)
    {
        PropertyList::Array elements;
        for (const QString& text : texts)
            elements.emplace_back(_archiver.addString(text));
        return elements;
    }

    // The properties are defined along with the entity that owns them, and constraints and indexes
    // are added before the entity's own keys are put together, since those keys hold their places.
    void defineEntity(const NSEntityDescription& entity)
    {
        // This is a copy, so erasing from it leaves the entity as it was. The test matches the one
        // in write(), so that the properties that got a place for this entity are the ones defined
        // here.
        std::vector<const NSPropertyDescription*> ownProperties = entity.properties();
        std::erase_if(ownProperties, [&](const auto* property) { return property->entity() != &entity; });
        for (const NSPropertyDescription* property : ownProperties)
            defineProperty(*property);
        PropertyList::Array constraints;
        for (const QStringList& names : entity.uniquenessConstraints())
            constraints.emplace_back(_archiver.addArray(addStrings(names)));
        PropertyList::Array indexes;
        for (const NSFetchIndexDescription& index : entity.indexes())
            indexes.emplace_back(addIndex(index, entity));

        // The model, the superentity, the subentities and the properties are links to reserved
        // places, so it does not matter which of them have been defined by now.
        Keys keys{
            {"NSEntityName", addName(&entity)},
            {"NSClassNameForEntity", _archiver.addString(entity.managedObjectClassName())},
            {"NSManagedObjectModel", reference(&_model)},
            {"NSSuperentity", reference(entity.superentity())},
            {"NSSubentities", addByName(entity.subentities())},
            {"NSProperties", addByName(ownProperties)},
            {"NSUniqueTuples", _archiver.addArray(constraints)},
            {"NSFetchIndexDescriptions", _archiver.addArray(indexes)},
            {"NSVersionHashModifier", _archiver.addString(entity.versionHashModifier())},
            {"NSUserInfo", _archiver.addValue(entity.userInfo())},
        };
        addFlags(keys, {{"NSIsAbstract", entity.isAbstract()}});
        _archiver.define(reference(&entity), {"NSEntityDescription"}, std::move(keys));
    }

    Uid addIndex(const NSFetchIndexDescription& index, const NSEntityDescription& entity)
    {
        // Reserved before the elements are built, because each of them points back to its index;
        // the index itself can be defined only when the list of elements is known.
        const Uid uid = _archiver.reserve();
        PropertyList::Array elements;
        for (const auto& element : index.elements) {
            elements.emplace_back(_archiver.addObject({"NSFetchIndexElementDescription"},
                                                      {{"NSPropertyName", _archiver.addString(element.propertyName)},
                                                       {"NSAscending", element.isAscending},
                                                       {"NSFetchIndexElementType", 0},
                                                       {"NSFetchIndexDescription", uid}}));
        }
        _archiver.define(uid, {"NSFetchIndexDescription"},
                         {{"NSIndexName", _archiver.addString(index.name)},
                          {"NSIndexElements", _archiver.addArray(elements)},
                          {"NSEntity", reference(&entity)}});
        return uid;
    }

    void defineProperty(const NSPropertyDescription& property)
    {
        // Runs from the most specific class to the most general, hence the prepending. A derived
        // attribute ends up with NSDerivedAttributeDescription, NSAttributeDescription,
        // NSPropertyDescription, and the reader's isKindOf() recognises it under each of these
        // names.
        QStringList classes{"NSPropertyDescription"};
        Keys keys = commonKeys(property);
        if (const auto* attribute = property.asAttribute()) {
            classes.prepend("NSAttributeDescription");
            keys.merge(attributeKeys(*attribute));
            // Tested inside the attribute branch, since a derived attribute needs the keys of a
            // plain one as well as its expression.
            if (const auto* derived = dynamic_cast<const NSDerivedAttributeDescription*>(attribute)) {
                classes.prepend("NSDerivedAttributeDescription");
                keys.emplace("NSDerivationExpression", archiveExpression(_archiver, derived->derivationExpression()));
            }
        } else if (const auto* relationship = property.asRelationship()) {
            classes.prepend("NSRelationshipDescription");
            keys.merge(relationshipKeys(*relationship));
        } else if (const auto* fetchedProperty = property.asFetchedProperty()) {
            classes.prepend("NSFetchedPropertyDescription");
            if (const auto& request = fetchedProperty->fetchRequest())
                keys.emplace("NSFetchRequest", addFetchRequest(*request));
        }
        _archiver.define(reference(&property), classes, std::move(keys));
    }

    // Gathers what attributes, relationships and fetched properties have in common;
    // defineProperty() adds the keys of the specific kind. Flags, modifier, user info and
    // validation rules appear only if they are set.
    Keys commonKeys(const NSPropertyDescription& property)
    {
        Keys keys{{"NSPropertyName", addName(&property)}, {"NSEntity", reference(property.entity())}};
        addFlags(keys, {{"NSIsOptional", property.isOptional()},
                        {"NSIsTransient", property.isTransient()},
                        {"NSIsReadOnly", property.isReadOnly()},
                        {"NSIsIndexed", property.isIndexed()}});
        if (property.versionHashModifier())
            keys.emplace("NSVersionHashModifier", _archiver.addString(property.versionHashModifier()));
        if (!property.userInfo().empty())
            keys.emplace("NSUserInfo", _archiver.addValue(property.userInfo()));

        // Both lists get one entry per rule, in the same order, because the reader pairs them by
        // position. Skipping an entry in one of them would give the rules after it the wrong
        // warnings.
        PropertyList::Array predicates;
        Value::Array warnings;
        for (const ValidationRule& rule : property.validationRules()) {
            predicates.emplace_back(archivePredicate(_archiver, rule.predicate));
            // A warning is a message or a code. Wrapping whichever it holds keeps its type, by
            // which the reader tells the two apart.
            warnings.push_back(std::visit([](const auto& warning) { return Value(warning); }, rule.warning));
        }
        if (!predicates.empty()) {
            keys.emplace("NSValidationPredicates", _archiver.addArray(predicates));
            keys.emplace("NSValidationWarnings", _archiver.addValue(warnings));
        }
        return keys;
    }

    Keys attributeKeys(const NSAttributeDescription& attribute)
    {
        // External storage alone gives 4, preservation in history alone 16, both together 20. The
        // number is written even when it is 0, unlike the flags with keys of their own.
        const int flags = (attribute.allowsExternalBinaryDataStorage() ? AttributeFlag::externalStorage : 0)
                          | (attribute.preservesValueInHistoryOnDeletion() ? AttributeFlag::preservedInHistory : 0);
        return {
            {"NSAttributeType", static_cast<int>(attribute.attributeType())},
            {"NSAttributeValueClassName", _archiver.addString(valueClassName(attribute.attributeType()))},
            {"NSDefaultValue", _archiver.addValue(attribute.defaultValue())},
            {"NSValueTransformerName", _archiver.addString(attribute.valueTransformerName())},
            {"NSFlagsKey", flags},
        };
    }

    // Destination and inverse are written twice, as a reference and as a name. The reference is
    // nil for a description outside the model, but the name is still there: a destination "Person"
    // that the model lacks is read back by name. With no destination at all, both are nil.
    Keys relationshipKeys(const NSRelationshipDescription& relationship)
    {
        Keys keys{
            {"NSDestinationEntity", reference(relationship.destinationEntity())},
            {"_NSDestinationEntityName", addName(relationship.destinationEntity())},
            {"NSInverseRelationship", reference(relationship.inverseRelationship())},
            {"_NSInverseRelationshipName", addName(relationship.inverseRelationship())},
            {"NSMinCount", relationship.minCount()},
            {"NSMaxCount", relationship.maxCount()},
            {"NSDeleteRule", static_cast<int>(relationship.deleteRule())},
        };
        addFlags(keys, {{"NSIsOrdered", relationship.isOrdered()}});
        return keys;
    }

    // Serves the templates and the fetched properties. The entity is written as a link, so its
    // place must have been reserved before the call.
    Uid addFetchRequest(const NSFetchRequest& request)
    {
        PropertyList::Array descriptors;
        for (const NSSortDescriptor& descriptor : request.sortDescriptors) {
            // The selector is the same for each descriptor; the reader takes only the key and the
            // direction.
            descriptors.emplace_back(
                _archiver.addObject({"NSSortDescriptor"}, {{"NSKey", _archiver.addString(descriptor.key)},
                                                           {"NSAscending", descriptor.ascending},
                                                           {"NSSelector", _archiver.addString("compare:")}}));
        }
        // Without sort descriptors the key holds nil, which the reader's elements() treats like an
        // empty list.
        return _archiver.addObject(
            {"NSFetchRequest", "NSPersistentStoreRequest"},
            {{"NSEntity", reference(request.entity)},
             {"NSPredicate", archivePredicate(_archiver, request.predicate)},
             {"NSSortDescriptors", descriptors.empty() ? Uid() : _archiver.addArray(descriptors)},
             {"NSFetchLimit", request.fetchLimit},
             {"NSResultType", static_cast<int>(request.resultType)}});
    }

    const NSManagedObjectModel& _model;
    KeyedArchiver _archiver;
    // Has to stay the last member: members are initialised in the order of their declaration, and
    // this one uses the address of _model and already reserves a place in _archiver. The model
    // thereby has its place before write() begins.
    std::unordered_map<const void*, Uid> _references{{&_model, _archiver.reserve()}};
};

} // namespace

// Makes a new writer for each call, so that places and objects gathered for one model do not end
// up in the archive of the next.
QByteArray archivedModel(const NSManagedObjectModel& model)
{
    return ModelWriter(model).write();
}

} // namespace Persistence
