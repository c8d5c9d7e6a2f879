/*
 * Turns the draft's flat list of entities, which name their parents, into trees of descriptions.
 * One pass checks the names and groups the entities by parent name, and a second checks that each
 * named parent exists. A walk from the roots then adds properties and attaches sub-entities, and a
 * last pass finds the entities that the walk did not reach. A refusal throws in the middle of this
 * work, so the draft may be left partly built.
 */
#include "ModelDraft+Inheritance.h"

#include <set>

namespace Persistence {

namespace {

constexpr int maximumInheritanceDepth = 64;
/// Inherited properties count in every entity that has them, so a small file could ask for very many.
constexpr size_t maximumPropertyCount = 500'000;

using Entity = ModelDraft::Entity;
using Property = ModelDraft::Property;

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
            if (!ModelDraft::isValidName(name))
                refuseModel(entity.line, QStringLiteral("An entity has no valid name."));
            if (!names.insert(name).second)
                refuseModel(entity.line, QStringLiteral("Two entities are named \"%1\".").arg(name));
            // The map keeps pointers into the draft's vector of entities, so nothing may add or
            // remove entities while the builder works.
            _childrenByParent[entity.parentName].push_back(&entity);
        }
        // This needs a pass of its own, because a parent may stand after its child in the list.
        for (const Entity& entity : _draft.entities) {
            if (!entity.parentName.isEmpty() && !names.contains(entity.parentName)) {
                refuseModel(entity.line, QStringLiteral("The parent entity \"%1\" of \"%2\" does not exist.")
                                             .arg(entity.parentName, entity.description->name()));
            }
        }

        for (Entity* root : _childrenByParent[QString()])
            buildFamily(*root, 1);
        // Entities in a cycle hang under no root. If A names B and B names A, the walk reaches
        // neither, and both still lack a superentity here.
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
        // Roots have depth 1, so 64 levels pass and the 65th is refused. This also bounds the
        // recursion.
        if (depth > maximumInheritanceDepth)
            refuseModel(entity.line,
                        QStringLiteral("The entity \"%1\" has too many ancestors.").arg(description.name()));
        addProperties(entity);

        const std::vector<Entity*>& children = _childrenByParent[description.name()];
        // Counts what the sub-entities will inherit before they are attached. A root with 10
        // properties and 3 children adds 10 + 3 * 10 = 40; each child with 2 of its own and no
        // children adds 2, which makes 46.
        _propertyCount += entity.properties.size() + children.size() * description.properties().size();
        if (_propertyCount > maximumPropertyCount)
            refuseModel(entity.line, QStringLiteral("The model has too many properties."));

        std::vector<std::shared_ptr<NSEntityDescription>> subentities;
        subentities.reserve(children.size());
        for (const Entity* child : children)
            subentities.push_back(child->description);
        // Must come before the recursion, since addProperties finds inherited names through the
        // child's link to its parent.
        description.setSubentities(std::move(subentities));
        for (Entity* child : children)
            buildFamily(*child, depth + 1);
    }

    void addProperties(Entity& entity) const
    {
        NSEntityDescription& description = *entity.description;
        if (_draft.repeatedProperties == ModelDraft::RepeatedProperties::Skip) {
            // Runs before any of the entity's own properties are added, so it drops only repeats
            // of inherited names; two equal names within one entity are still refused below.
            // Erasing from the draft also keeps the later linking steps from seeing the dropped
            // ones.
            std::erase_if(entity.properties, [&](const Property& property) {
                return description.propertyNamed(property.description->name()) != nullptr;
            });
        }
        for (const Property& property : entity.properties) {
            const QString& name = property.description->name();
            if (!ModelDraft::isValidName(name))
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

} // namespace

void buildInheritance(ModelDraft& draft)
{
    InheritanceBuilder(draft).build();
}

} // namespace Persistence
