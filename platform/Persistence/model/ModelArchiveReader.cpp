/*
 * Turns a keyed archive into a model in two stages. modelFromArchive() first walks the entities,
 * their properties and the request templates, and gathers them in a ModelDraft, where links to
 * other entities and properties are plain names. modelFromDraft() then receives the finished draft
 * and produces the model. Holding names keeps the readers from following superentities,
 * destinations and inverses, which can form cycles in the archive. Many absent values simply read
 * as empty text, zero or false, while an unknown delete rule or kind of property refuses the
 * model.
 */
#include "AttributeDefault.h"
#include "ModelArchive.h"
#include "ModelDraft.h"
#include "PredicateArchive.h"

#include <Persistence/values/NSError.h>

namespace Persistence {

namespace {

QString textOf(const ArchivedObject& object)
{
    return object.toString().value_or(QString());
}

/// Archives refer to an entity by its description or by its name.
QString entityName(const ArchivedObject& entity)
{
    return entity.toString().value_or(textOf(entity["NSEntityName"]));
}

QString propertyName(const ArchivedObject& property)
{
    if (const ArchivedObject inherited = property["NSUnderlyingProperty"]; !inherited.isNil())
        return propertyName(inherited);
    return property.toString().value_or(textOf(property["NSPropertyName"]));
}

/// A description, or the name that is archived beside it for when the description is nil.
ArchivedObject either(const ArchivedObject& first, const ArchivedObject& second)
{
    return first.isNil() ? second : first;
}

// Info that is absent, unconvertible or not a dictionary becomes an empty dictionary. Single
// entries that a Value cannot hold have already been dropped by toValue().
Value::Dictionary readUserInfo(const ArchivedObject& description)
{
    const Value info = description["NSUserInfo"].toValue().value_or(Value());
    return info.dictionary() ? *info.dictionary() : Value::Dictionary();
}

// Keeps the order of the lists and of the names in them. An empty inner list stays in the result
// as an empty entry.
std::vector<QStringList> readNameLists(const ArchivedObject& lists)
{
    std::vector<QStringList> result;
    for (const ArchivedObject& list : lists.elements()) {
        QStringList& names = result.emplace_back();
        for (const ArchivedObject& property : list.elements())
            names.append(propertyName(property));
    }
    return result;
}

// Leaves the entity of the request unset. The callers read NSEntity as a name and put it in the
// draft beside the request.
NSFetchRequest readFetchRequest(const ArchivedObject& archived)
{
    NSFetchRequest request;
    if (const ArchivedObject predicate = archived["NSPredicate"]; !predicate.isNil())
        request.predicate = unarchivePredicate(predicate);
    for (const ArchivedObject& descriptor : archived["NSSortDescriptors"].elements())
        request.sortDescriptors.push_back({textOf(descriptor["NSKey"]), descriptor["NSAscending"].toBool()});
    // A negative limit becomes 0, the same as an absent one.
    request.fetchLimit = std::max(0, archived["NSFetchLimit"].toInt());
    request.resultType = static_cast<NSFetchRequestResultType>(archived["NSResultType"].toInt());
    return request;
}

// Predicates and warnings are parallel lists. A rule is appended only at the end of its turn, so
// rules.size() is the position of the predicate being read. With three predicates and two
// warnings, the third rule keeps NSManagedObjectValidationError.
std::vector<ValidationRule> readValidationRules(const ArchivedObject& property)
{
    const std::vector<ArchivedObject> warnings = property["NSValidationWarnings"].elements();
    std::vector<ValidationRule> rules;
    for (const ArchivedObject& predicate : property["NSValidationPredicates"].elements()) {
        ValidationRule rule{unarchivePredicate(predicate), NSManagedObjectValidationError};
        if (rules.size() < warnings.size()) {
            const ArchivedObject& warning = warnings[rules.size()];
            // A warning is a message or an error code. The test of the class name keeps instances
            // of other classes away from toInt(), which would throw for them; their rules keep the
            // default code.
            if (const std::optional<QString> message = warning.toString())
                rule.warning = *message;
            else if (warning.className().isEmpty())
                rule.warning = warning.toInt();
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

ModelDraft::Property readAttribute(const ArchivedObject& archived)
{
    auto attribute = std::make_shared<NSAttributeDescription>();
    // The replacement has to happen before the setters below run, or their values would land on
    // the object that is thrown away.
    if (archived.isKindOf("NSDerivedAttributeDescription")) {
        auto derived = std::make_shared<NSDerivedAttributeDescription>();
        derived->setDerivationExpression(unarchiveExpression(archived["NSDerivationExpression"]));
        attribute = derived;
    }
    // The type is needed before the default value, which is read according to it.
    const auto type = static_cast<NSAttributeType>(archived["NSAttributeType"].toInt());
    // The flags are single bits: 20 is 16 + 4 and turns both settings on. Bits that are not tested
    // below are dropped.
    const int flags = archived["NSFlagsKey"].toInt();
    attribute->setAttributeType(type);
    attribute->setDefaultValue(defaultValueOfType(type, archived["NSDefaultValue"].toValue().value_or(Value())));
    attribute->setValueTransformerName(archived["NSValueTransformerName"].toString());
    attribute->setAllowsExternalBinaryDataStorage(flags & AttributeFlag::externalStorage);
    attribute->setPreservesValueInHistoryOnDeletion(flags & AttributeFlag::preservedInHistory);
    return {attribute};
}

// Destination and inverse are returned as names beside the description, because the entities they
// belong to may not have been read yet.
ModelDraft::Property readRelationship(const ArchivedObject& archived)
{
    const auto rule = static_cast<NSDeleteRule>(archived["NSDeleteRule"].toInt());
    if (rule < NSDeleteRule::NoAction || rule > NSDeleteRule::Deny)
        refuseModel(0,
                    QStringLiteral("The relationship \"%1\" has an unknown delete rule.").arg(propertyName(archived)));

    auto relationship = std::make_shared<NSRelationshipDescription>();
    relationship->setMinCount(archived["NSMinCount"].toInt());
    relationship->setMaxCount(archived["NSMaxCount"].toInt());
    relationship->setOrdered(archived["NSIsOrdered"].toBool());
    relationship->setDeleteRule(rule);
    return {relationship, entityName(either(archived["NSDestinationEntity"], archived["_NSDestinationEntityName"])),
            propertyName(either(archived["NSInverseRelationship"], archived["_NSInverseRelationshipName"]))};
}

// A nil request has a nil NSEntity as well, so the entity name archived beside the request then
// takes its place.
ModelDraft::Property readFetchedProperty(const ArchivedObject& archived)
{
    auto property = std::make_shared<NSFetchedPropertyDescription>();
    const ArchivedObject request = archived["NSFetchRequest"];
    if (!request.isNil())
        property->setFetchRequest(readFetchRequest(request));
    return {property, entityName(either(request["NSEntity"], archived["_NSFetchRequestEntityName"]))};
}

/// Nothing for what the entity can do without: a stand-in for an inherited property, or a transient of unknown kind.
std::optional<ModelDraft::Property> readProperty(const ArchivedObject& archived, const QString& key)
{
    ModelDraft::Property draft;
    // The known kinds are tested first, so a transient attribute is still read as an attribute.
    // Only a transient that matches none of them is left out.
    if (archived.isKindOf("NSAttributeDescription"))
        draft = readAttribute(archived);
    else if (archived.isKindOf("NSRelationshipDescription"))
        draft = readRelationship(archived);
    else if (archived.isKindOf("NSFetchedPropertyDescription"))
        draft = readFetchedProperty(archived);
    else if (archived.isKindOf("_NSPropertyDescriptionProxy") || archived["NSIsTransient"].toBool())
        return std::nullopt;
    else
        refuseModel(0, QStringLiteral("The property \"%1\" is of an unknown kind.").arg(key));

    // Needs a draft that one of the three readers has filled, so the last branch above relies on
    // refuseModel() not returning.
    NSPropertyDescription& property = *draft.description;
    property.setName(propertyName(archived));
    // Fetched properties keep the settings they were created with for these three.
    if (!property.asFetchedProperty()) {
        property.setOptional(archived["NSIsOptional"].toBool());
        property.setTransient(archived["NSIsTransient"].toBool());
        // A missing key reads as false, so the old state is kept in the expression; otherwise a
        // description that is read-only from the start would lose that here.
        property.setReadOnly(property.isReadOnly() || archived["NSIsReadOnly"].toBool());
    }
    property.setIndexed(archived["NSIsIndexed"].toBool());
    property.setVersionHashModifier(archived["NSVersionHashModifier"].toString());
    property.setValidationRules(readValidationRules(archived));
    property.setUserInfo(readUserInfo(archived));
    return draft;
}

// An index is appended with its name alone and then filled through back(), which keeps its
// elements in archived order.
std::vector<NSFetchIndexDescription> readIndexes(const ArchivedObject& entity)
{
    std::vector<NSFetchIndexDescription> indexes;
    for (const ArchivedObject& index : entity["NSFetchIndexDescriptions"].elements()) {
        indexes.push_back({textOf(index["NSIndexName"])});
        for (const ArchivedObject& element : index["NSIndexElements"].elements())
            indexes.back().elements.push_back({textOf(element["NSPropertyName"]), element["NSAscending"].toBool()});
    }
    return indexes;
}

// Only the name of the superentity is taken, so reading a child does not read its parent. A nil
// superentity gives an empty name.
ModelDraft::Entity readEntity(const ArchivedObject& archived)
{
    auto entity = std::make_shared<NSEntityDescription>(textOf(archived["NSEntityName"]));
    // Set only when the archive has a name, so that the description otherwise keeps the one it was
    // made with.
    if (const std::optional<QString> className = archived["NSClassNameForEntity"].toString())
        entity->setManagedObjectClassName(*className);
    entity->setAbstract(archived["NSIsAbstract"].toBool());
    entity->setUniquenessConstraints(readNameLists(archived["NSUniqueTuples"]));
    entity->setIndexes(readIndexes(archived));
    entity->setVersionHashModifier(archived["NSVersionHashModifier"].toString());
    entity->setUserInfo(readUserInfo(archived));

    ModelDraft::Entity draft{entity, entityName(archived["NSSuperentity"])};
    draft.compoundIndexes = readNameLists(archived["NSCompoundIndexes"]);
    // The key serves for the error text alone; the name of the property comes from the property
    // itself.
    for (const auto& [key, archivedProperty] : archived["NSProperties"].entries()) {
        if (std::optional<ModelDraft::Property> property = readProperty(archivedProperty, key))
            draft.properties.push_back(std::move(*property));
    }
    return draft;
}

} // namespace

std::shared_ptr<NSManagedObjectModel> modelFromArchive(const QByteArray& data)
{
    KeyedUnarchiver unarchiver(data);
    const ArchivedObject model = unarchiver.root();
    // The entities are tested too, because entries() gives none for a value of another type, and
    // such an archive would pass for a model without entities.
    if (!model.isKindOf("NSManagedObjectModel") || !model["NSEntities"].isKindOf("NSDictionary"))
        refuseModel(0, QStringLiteral("The archive does not hold a model."));

    ModelDraft draft;
    draft.repeatedProperties = ModelDraft::RepeatedProperties::Skip;
    for (const auto& [name, entity] : model["NSEntities"].entries())
        draft.entities.push_back(readEntity(entity));
    // A template has no name of its own, so here the key of the dictionary is kept, whereas an
    // entity brings its name along.
    for (const auto& [name, request] : model["NSFetchRequestTemplates"].entries())
        draft.templates.push_back({name, entityName(request["NSEntity"]), readFetchRequest(request)});
    // Identifiers that are not strings are passed over.
    for (const ArchivedObject& identifier : model["NSVersionIdentifiers"].elements()) {
        if (const std::optional<QString> text = identifier.toString())
            draft.versionIdentifiers.append(*text);
    }
    // Has to wait until everything is read, since a name in the draft may belong to an entity that
    // came later in the archive.
    return modelFromDraft(std::move(draft));
}

} // namespace Persistence
