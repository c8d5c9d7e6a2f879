#pragma once

#include "Forward.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

using Persistence::NSError;

ObjectRef makeAndInsertObject(const ContextRef& context, const NSEntityDescription* entity);

/// The inserted, deleted and updated objects together. Makes every one of them.
ObjectSet changedObjects(const ContextRef& context);

/// Those of the listed objects that are among the context's updatedObjectsToCheck(), in the list's order. None is made
/// here, and a list of a million costs about one pass.
std::vector<ObjectRef> updatedObjectsToCheck(const ContextRef& context, const ObjectList& objects);

/// The errors of each changed object that has some.
std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context);

} // namespace OrvKit
