#pragma once

#include <Persistence/values/Forward.h>

#include <functional>

class QWidget;

namespace OrvUIObject {

using Persistence::NSAttributeDescription;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectID;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

using Properties = std::vector<const NSPropertyDescription*>;

/// Whether value utilities are offered for a property.
using HasUtils = std::function<bool(const NSPropertyDescription*)>;
/// Shows a property's utilities at a view, and calls back when they close.
using ShowUtils = std::function<void(const NSPropertyDescription*, QWidget* view, std::function<void()> dismissed)>;

} // namespace OrvUIObject
