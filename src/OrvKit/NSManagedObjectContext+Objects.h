#pragma once

#include "Forward.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

using Persistence::NSError;

ObjectRef makeAndInsertObject(const ContextRef& context, const NSEntityDescription* entity);

/// The inserted, deleted and updated objects together. Makes every one of them.
ObjectSet changedObjects(const ContextRef& context);

/// Those of the listed objects that are updated and have been made, which hold their own values, in the list's order.
/// Neither these nor the others are made here, and a list of a million costs about one pass.
std::vector<ObjectRef> updatedObjectsMade(const ContextRef& context, const ObjectList& objects);

/// The errors of each changed object that has some.
std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context);

} // namespace OrvKit
