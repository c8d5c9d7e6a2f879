/*
 * Looks up entities, attributes and relationships by name and ends in Keel::fatal when a name is
 * missing, so callers do not test for null. Names that come from outside the program must be
 * checked before they get here.
 */
#include "NSEntityDescription+Lookup.h"

#include <Keel/Fatal.h>

namespace OrvKit {

namespace {

// The kind is used only in the failure text, as in "There is no entity named X". Keel::fatal must
// not return, since the iterator would then be dereferenced at the end of the map.
template <typename Description>
const Description* lookUp(const std::map<QString, const Description*>& descriptions, const QString& name,
                          const char* kind)
{
    const auto found = descriptions.find(name);
    if (found == descriptions.end())
        Keel::fatal(QString("There is no %1 named %2").arg(kind, name));
    return found->second;
}

} // namespace

const NSEntityDescription* entityNamed(const NSManagedObjectModel& model, const QString& name)
{
    return lookUp(model.entitiesByName(), name, "entity");
}

const NSAttributeDescription* attributeNamed(const NSEntityDescription* entity, const QString& name)
{
    return lookUp(entity->attributesByName(), name, "attribute");
}

const NSRelationshipDescription* relationshipNamed(const NSEntityDescription* entity, const QString& name)
{
    return lookUp(entity->relationshipsByName(), name, "relationship");
}

std::vector<const NSFetchedPropertyDescription*> fetchedProperties(const NSEntityDescription* entity)
{
    std::vector<const NSFetchedPropertyDescription*> fetched;
    for (const auto* property : entity->properties()) {
        // Null for a property of another kind, which is skipped.
        if (const auto* fetchedProperty = property->asFetchedProperty())
            fetched.push_back(fetchedProperty);
    }
    return fetched;
}

} // namespace OrvKit
