#pragma once

// Finding the parts of a model. A name that does not exist is a programming error.

#include "Forward.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace OrvKit {

const NSEntityDescription* entityNamed(const NSManagedObjectModel& model, const QString& name);
const NSAttributeDescription* attributeNamed(const NSEntityDescription* entity, const QString& name);
const NSRelationshipDescription* relationshipNamed(const NSEntityDescription* entity, const QString& name);

/// In the order of the entity's properties.
std::vector<const NSFetchedPropertyDescription*> fetchedProperties(const NSEntityDescription* entity);

} // namespace OrvKit
