#pragma once

#include "Forward.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

using Persistence::NSError;

ObjectRef makeAndInsertObject(const ContextRef& context, const NSEntityDescription* entity);

/// The inserted, deleted and updated objects together. Makes every one of them.
ObjectSet changedObjects(const ContextRef& context);

/// The errors of each changed object that has some.
std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context);

} // namespace OrvKit
