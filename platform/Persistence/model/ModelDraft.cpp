#include "ModelDraft.h"

#include <Persistence/NSError.h>

#include <algorithm>
#include <set>

namespace Persistence {

namespace {

constexpr int maximumInheritanceDepth = 64;
/// Inherited properties count in every entity that has them, so a small file could ask for very many.
constexpr size_t maximumPropertyCount = 500'000;

using Entity = ModelDraft::Entity;
using Property = ModelDraft::Property;

bool isValidName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QChar::Null) && name.isValidUtf16();
}

QString pathOf(const NSPropertyDescription& property)
{
    return property.entity()->name() + '.' + property.name();
}

/// Whether the entity keeps one value under this name in each of its rows.
bool isStoredInRow(const NSEntityDescription& entity, const QString& name)
{
    const NSPropertyDescription* property = entity.propertyNamed(name);
    return property && !property->isTransient()
           && (property->asAttribute() || (property->asRelationship() && !property->asRelationship()->isToMany()));
}

/// Gives the entities their sub-entities and their properties, from the roots down.
class InheritanceBuilder {
public:
    explicit InheritanceBuilder(ModelDraft& draft)
        : _draft(draft)
    {}

    void build()
    {
        std::set<QString> names;
        for (Entity& entity : _draft.entities) {
            const QString& name = entity.description->name();
            if (!isValidName(name))
                refuseModel(entity.line, QStringLiteral("An entity has no valid name."));
            if (!names.insert(name).second)
                refuseModel(entity.line, QStringLiteral("Two entities are named \"%1\".").arg(name));
            _childrenByParent[entity.parentName].push_back(&entity);
        }
        for (const Entity& entity : _draft.entities) {
            if (!entity.parentName.isEmpty() && !names.contains(entity.parentName)) {
                refuseModel(entity.line, QStringLiteral("The parent entity \"%1\" of \"%2\" does not exist.")
                                             .arg(entity.parentName, entity.description->name()));
            }
        }

        for (Entity* root : _childrenByParent[QString()])
            buildFamily(*root, 1);
        for (const Entity& entity : _draft.entities) {
            if (!entity.parentName.isEmpty() && !entity.description->superentity()) {
                refuseModel(
                    entity.line,
                    QStringLiteral("The parent entities of \"%1\" form a cycle.").arg(entity.description->name()));
            }
        }
    }

private:
    void buildFamily(Entity& entity, int depth)
    {
        NSEntityDescription& description = *entity.description;
        if (depth > maximumInheritanceDepth)
            refuseModel(entity.line,
                        QStringLiteral("The entity \"%1\" has too many ancestors.").arg(description.name()));
        addProperties(entity);

        const std::vector<Entity*>& children = _childrenByParent[description.name()];
        _propertyCount += entity.properties.size() + children.size() * description.properties().size();
        if (_propertyCount > maximumPropertyCount)
            refuseModel(entity.line, QStringLiteral("The model has too many properties."));

        std::vector<std::shared_ptr<NSEntityDescription>> subentities;
        subentities.reserve(children.size());
        for (const Entity* child : children)
            subentities.push_back(child->description);
        description.setSubentities(std::move(subentities));
        for (Entity* child : children)
            buildFamily(*child, depth + 1);
    }

    void addProperties(Entity& entity) const
    {
        NSEntityDescription& description = *entity.description;
        if (_draft.repeatedProperties == ModelDraft::RepeatedProperties::Skip) {
            std::erase_if(entity.properties, [&](const Property& property) {
                return description.propertyNamed(property.description->name()) != nullptr;
            });
        }
        for (const Property& property : entity.properties) {
            const QString& name = property.description->name();
            if (!isValidName(name))
                refuseModel(property.line,
                            QStringLiteral("A property of \"%1\" has no valid name.").arg(description.name()));
            if (description.propertyNamed(name)) {
                refuseModel(
                    property.line,
                    QStringLiteral("The entity \"%1\" has two properties named \"%2\".").arg(description.name(), name));
            }
            description.addProperty(property.description);
        }
    }

    ModelDraft& _draft;
    std::map<QString, std::vector<Entity*>> _childrenByParent;
    size_t _propertyCount = 0;
};

void linkRelationship(NSRelationshipDescription& relationship, const Property& draft, const NSManagedObjectModel& model)
{
    const NSEntityDescription* destination = model.entityNamed(draft.targetName);
    if (!destination) {
        refuseModel(draft.line, QStringLiteral("The destination entity \"%1\" of \"%2\" does not exist.")
                                    .arg(draft.targetName, pathOf(relationship)));
    }
    if (relationship.minCount() < 0 || relationship.maxCount() < -1)
        refuseModel(draft.line,
                    QStringLiteral("The relationship \"%1\" has a negative count.").arg(pathOf(relationship)));
    relationship.setDestinationEntity(destination);

    if (draft.inverseName.isEmpty())
        return;
    const NSPropertyDescription* inverse = destination->propertyNamed(draft.inverseName);
    if (!inverse || !inverse->asRelationship()) {
        refuseModel(draft.line, QStringLiteral("The inverse \"%1\" of \"%2\" is not a relationship of \"%3\".")
                                    .arg(draft.inverseName, pathOf(relationship), destination->name()));
    }
    relationship.setInverseRelationship(inverse->asRelationship());
}

void linkProperty(const Property& draft, const NSManagedObjectModel& model)
{
    if (auto* relationship = dynamic_cast<NSRelationshipDescription*>(draft.description.get())) {
        linkRelationship(*relationship, draft, model);
    } else if (auto* fetchedProperty = dynamic_cast<NSFetchedPropertyDescription*>(draft.description.get())) {
        if (std::optional<NSFetchRequest> request = fetchedProperty->fetchRequest()) {
            request->entity = model.entityNamed(draft.targetName);
            fetchedProperty->setFetchRequest(std::move(request));
        }
    }
}

/// Dropping a one-sided inverse instead would change both the version hash and where the relationship is stored.
void checkInverse(const Property& draft)
{
    const NSRelationshipDescription* relationship = draft.description->asRelationship();
    const NSRelationshipDescription* inverse = relationship ? relationship->inverseRelationship() : nullptr;
    if (inverse && inverse->inverseRelationship() != relationship) {
        refuseModel(draft.line, QStringLiteral("The inverse \"%1\" of \"%2\" does not lead back to it.")
                                    .arg(pathOf(*inverse), pathOf(*relationship)));
    }
}

void settleConstraints(const Entity& draft)
{
    NSEntityDescription& entity = *draft.description;
    std::vector<QStringList> constraints = entity.uniquenessConstraints();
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

void settleIndexes(const Entity& draft)
{
    NSEntityDescription& entity = *draft.description;
    std::vector<NSFetchIndexDescription> indexes = entity.indexes();
    if (indexes.empty()) {
        for (const QStringList& names : draft.compoundIndexes) {
            indexes.push_back({names.join('_')});
            for (const QString& name : names)
                indexes.back().elements.push_back({name});
        }
    }
    std::erase_if(indexes, [&](const NSFetchIndexDescription& index) {
        return !isValidName(index.name) || index.elements.empty()
               || !std::ranges::all_of(
                   index.elements, [&](const auto& element) { return isStoredInRow(entity, element.propertyName); });
    });
    entity.setIndexes(std::move(indexes));
}

void addTemplate(ModelDraft::Template draft, NSManagedObjectModel& model)
{
    if (model.fetchRequestTemplatesByName().contains(draft.name))
        refuseModel(draft.line, QStringLiteral("Two fetch requests are named \"%1\".").arg(draft.name));
    draft.request.entity = model.entityNamed(draft.entityName);
    if (draft.request.entity && !draft.name.isEmpty())
        model.setFetchRequestTemplate(draft.name, std::move(draft.request));
}

} // namespace

void refuseModel(qint64 line, const QString& reason)
{
    throw NSError(NSCoreDataError, line > 0 ? QStringLiteral("Line %1: ").arg(line) + reason : reason);
}

std::shared_ptr<NSManagedObjectModel> modelFromDraft(ModelDraft draft)
{
    InheritanceBuilder(draft).build();
    std::vector<std::shared_ptr<NSEntityDescription>> entities;
    entities.reserve(draft.entities.size());
    for (const Entity& entity : draft.entities)
        entities.push_back(entity.description);

    auto model = std::make_shared<NSManagedObjectModel>();
    model->setEntities(std::move(entities));
    model->setVersionIdentifiers(draft.versionIdentifiers);
    for (const Entity& entity : draft.entities) {
        for (const Property& property : entity.properties)
            linkProperty(property, *model);
    }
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
