#pragma once

// The properties that every screen shows of an entity. Each kind is in ascending order of its names' code points.

#include "Forward.h"

#include <OrvKit/NSEntityDescription+Lookup.h>
#include <Persistence/model/NSEntityDescription.h>

namespace OrvUIObjectsCore {

using Persistence::NSSortDescriptor;

using OrvKit::fetchedProperties;

/// Those of a supported type that are not transient.
std::vector<const NSAttributeDescription*> supportedAttributes(const NSEntityDescription* entity);
std::vector<const NSRelationshipDescription*> supportedRelationships(const NSEntityDescription* entity);
std::vector<const NSFetchedPropertyDescription*> supportedFetchedProperties(const NSEntityDescription* entity);
/// The attributes, then the relationships, then the fetched properties.
std::vector<const NSPropertyDescription*> supportedProperties(const NSEntityDescription* entity);

std::vector<const NSAttributeDescription*> sortableAttributes(const NSEntityDescription* entity);
/// Ascending by the first sortable attribute, or by object ID when there is none.
NSSortDescriptor bestSortDescriptor(const NSEntityDescription* entity);

} // namespace OrvUIObjectsCore
