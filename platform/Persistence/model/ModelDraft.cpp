/*
 * Builds a finished model out of a draft by replacing names with links to the objects they name.
 * Inheritance is settled first, because the lookups rely on unique names and on inherited
 * properties being in place. All properties are then linked before any inverse is checked, as an
 * inverse may belong to an entity later in the list. Constraints, indexes and fetch request
 * templates follow. Faults go through refuseModel, which throws and so abandons the model.
 */
#include "ModelDraft.h"

#include "ModelDraft+Inheritance.h"

#include <Logbook/Logger.h>
#include <Persistence/values/NSError.h>

#include <algorithm>

namespace Persistence {

namespace {

using Entity = ModelDraft::Entity;
using Property = ModelDraft::Property;

// Gives "Person.name" for messages. The property must already belong to an entity, which
// buildInheritance sees to.
QString pathOf(const NSPropertyDescription& property)
{
    return property.entity()->name() + '.' + property.name();
}

/// Whether the entity keeps one value under this name in each of its rows.
bool isStoredInRow(const NSEntityDescription& entity, const QString& name)
{
    const NSPropertyDescription* property = entity.propertyNamed(name);
    // A fetched property is neither an attribute nor a relationship, so it gives false, as does an
    // unknown name.
    return property && !property->isTransient()
           && (property->asAttribute() || (property->asRelationship() && !property->asRelationship()->isToMany()));
}

void linkRelationship(NSRelationshipDescription& relationship, const Property& draft, const NSManagedObjectModel& model)
{
    const NSEntityDescription* destination = model.entityNamed(draft.targetName);
    if (!destination) {
        refuseModel(draft.line, QStringLiteral("The destination entity \"%1\" of \"%2\" does not exist.")
                                    .arg(draft.targetName, pathOf(relationship)));
    }
    // The maximum may be -1 but the minimum may not: a minimum of 0 with a maximum of -1 passes,
    // while a maximum of -2 is refused.
    if (relationship.minCount() < 0 || relationship.maxCount() < -1)
        refuseModel(draft.line,
                    QStringLiteral("The relationship \"%1\" has a negative count.").arg(pathOf(relationship)));
    relationship.setDestinationEntity(destination);

    if (draft.inverseName.isEmpty())
        return;
    // The name is looked up in the destination, not in the relationship's own entity, and it may
    // be a property that the destination inherits.
    const NSPropertyDescription* inverse = destination->propertyNamed(draft.inverseName);
    if (!inverse || !inverse->asRelationship()) {
        refuseModel(draft.line, QStringLiteral("The inverse \"%1\" of \"%2\" is not a relationship of \"%3\".")
                                    .arg(draft.inverseName, pathOf(relationship), destination->name()));
    }
    relationship.setInverseRelationship(inverse->asRelationship());
}

// Attributes refer to nothing by name and pass through unchanged.
void linkProperty(const Property& draft, const NSManagedObjectModel& model)
{
    if (auto* relationship = dynamic_cast<NSRelationshipDescription*>(draft.description.get())) {
        linkRelationship(*relationship, draft, model);
    } else if (auto* fetchedProperty = dynamic_cast<NSFetchedPropertyDescription*>(draft.description.get())) {
        if (std::optional<NSFetchRequest> request = fetchedProperty->fetchRequest()) {
            // An unknown entity is not refused here, unlike a relationship's destination; the
            // request then holds whatever entityNamed gives for a name it does not find.
            request->entity = model.entityNamed(draft.targetName);
            // The request above is a local copy, so it has to be set again for the entity to take
            // effect.
            fetchedProperty->setFetchRequest(std::move(request));
        }
    }
}

/// An inverse that does not name the relationship back is kept as it is written, as the platform's compiler does:
/// the application has run on such a model, and dropping it would change the version hash and where it is stored.
void checkInverse(const Property& draft)
{
    const NSRelationshipDescription* relationship = draft.description->asRelationship();
    const NSRelationshipDescription* inverse = relationship ? relationship->inverseRelationship() : nullptr;
    if (!inverse)
        return;
    const NSEntityDescription* entity = relationship->entity();
    // Not null, because linkRelationship has run for each relationship by now and throws when
    // there is no destination.
    const NSEntityDescription* target = inverse->destinationEntity();
    // Either direction of kinship will do. For a relationship of Employee, a sub-entity of Person,
    // an inverse that leads to Person is accepted, and so is one that leads from Person's
    // relationship to Employee. Two unrelated entities are refused.
    if (!target->isKindOf(entity) && !entity->isKindOf(target)) {
        refuseModel(draft.line, QStringLiteral("The inverse \"%1\" of \"%2\" leads to \"%3\", not back to \"%4\".")
                                    .arg(pathOf(*inverse), pathOf(*relationship), target->name(), entity->name()));
    }
    // The warning needs a line to point to, so a draft without line numbers gets none.
    if (inverse->inverseRelationship() != relationship && draft.line > 0) {
        Logbook::logbook().write(QStringLiteral("Warning: line %1: the inverse \"%2\" of \"%3\" does not name it as "
                                                "its inverse. Each keeps the inverse that it names.")
                                     .arg(QString::number(draft.line), pathOf(*inverse), pathOf(*relationship)));
    }
}

void settleConstraints(const Entity& draft)
{
    NSEntityDescription& entity = *draft.description;
    std::vector<QStringList> constraints = entity.uniquenessConstraints();
    // An empty list would pass the check below, having no name that could fail it, and would stay
    // as a constraint on nothing.
    std::erase(constraints, QStringList());
    for (const QStringList& names : constraints) {
        for (const QString& name : names) {
            if (!isStoredInRow(entity, name)) {
                refuseModel(draft.line, QStringLiteral("A uniqueness constraint of \"%1\" names \"%2\", which is not a "
                                                       "stored attribute or to-one relationship.")
                                            .arg(entity.name(), name));
            }
        }
    }
    entity.setUniquenessConstraints(std::move(constraints));
}

/// Fetch indexes replace both of the older forms, so the indexed attributes are converted along with the lists.
std::vector<NSFetchIndexDescription> convertOlderIndexes(const Entity& draft)
{
    std::vector<NSFetchIndexDescription> indexes;
    // Only the entity's own properties are looked at, not the inherited ones.
    for (const Property& property : draft.properties) {
        const NSAttributeDescription* attribute = property.description->asAttribute();
        if (attribute && attribute->isIndexed())
            indexes.push_back({attribute->name(), {{attribute->name()}}});
    }
    for (const QStringList& names : draft.compoundIndexes) {
        // The names {"last", "first"} become an index "last_first" with the elements in that
        // order.
        indexes.push_back({names.join('_')});
        for (const QString& name : names)
            indexes.back().elements.push_back({name});
    }
    return indexes;
}

void settleIndexes(const Entity& draft)
{
    NSEntityDescription& entity = *draft.description;
    std::vector<NSFetchIndexDescription> indexes = entity.indexes();
    // Newer indexes win outright. Attributes merely marked as indexed do not start the conversion;
    // at least one compound index is needed.
    if (indexes.empty() && !draft.compoundIndexes.empty())
        indexes = convertOlderIndexes(draft);
    // One unusable element drops the whole index rather than shortening it. The test for no
    // elements is separate because all_of is true for an empty list.
    std::erase_if(indexes, [&](const NSFetchIndexDescription& index) {
        return !ModelDraft::isValidName(index.name) || index.elements.empty()
               || !std::ranges::all_of(
                   index.elements, [&](const auto& element) { return isStoredInRow(entity, element.propertyName); });
    });
    entity.setIndexes(std::move(indexes));
}

void addTemplate(ModelDraft::Template draft, NSManagedObjectModel& model)
{
    // Only templates that were kept are in the map, so a name used by one that was left out can
    // still be taken by a later one.
    if (model.fetchRequestTemplatesByName().contains(draft.name))
        refuseModel(draft.line, QStringLiteral("Two fetch requests are named \"%1\".").arg(draft.name));
    draft.request.entity = model.entityNamed(draft.entityName);
    // A template whose entity is unknown, or that has no name, is left out without an error.
    if (draft.request.entity && !draft.name.isEmpty())
        model.setFetchRequestTemplate(draft.name, std::move(draft.request));
}

} // namespace

bool ModelDraft::isValidName(const QString& name)
{
    // An inherited name is hashed and listed once for every sub-entity.
    constexpr int maximumLength = 1000;
    // The size counts UTF-16 units, so a character outside the basic plane takes two of the 1000.
    // The last test rejects unpaired surrogates, which have no UTF-8 form.
    return !name.isEmpty() && name.size() <= maximumLength && !name.contains(QChar::Null) && name.isValidUtf16();
}

void refuseModel(qint64 line, const QString& reason)
{
    throw NSError(NSCoreDataError, line > 0 ? QStringLiteral("Line %1: ").arg(line) + reason : reason);
}

std::shared_ptr<NSManagedObjectModel> modelFromDraft(ModelDraft draft)
{
    buildInheritance(draft);
    std::vector<std::shared_ptr<NSEntityDescription>> entities;
    entities.reserve(draft.entities.size());
    // The model shares these descriptions with the draft, so what is linked and settled through
    // the draft below changes the model's own entities.
    for (const Entity& entity : draft.entities)
        entities.push_back(entity.description);

    auto model = std::make_shared<NSManagedObjectModel>();
    model->setEntities(std::move(entities));
    model->setVersionIdentifiers(draft.versionIdentifiers);
    for (const Entity& entity : draft.entities) {
        for (const Property& property : entity.properties)
            linkProperty(property, *model);
    }
    // Starts only when the linking loop is done: checkInverse reads the destination of the other
    // side, which that loop may set late.
    for (const Entity& entity : draft.entities) {
        std::ranges::for_each(entity.properties, checkInverse);
        settleConstraints(entity);
        settleIndexes(entity);
    }
    for (ModelDraft::Template& request : draft.templates)
        addTemplate(std::move(request), *model);
    return model;
}

} // namespace Persistence
