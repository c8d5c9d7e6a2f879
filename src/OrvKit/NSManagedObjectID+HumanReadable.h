#pragma once

// Short texts for object IDs, such as Person/p12.

#include "Forward.h"

#include <Persistence/context/NSManagedObjectID.h>

namespace OrvKit {

enum class EntityName { Shown, Hidden };
enum class ObjectUrlKind { Permanent, Temporary };
/// Compact keeps only the end of a temporary key.
enum class KeyForm { Full, Compact };

/// Always with the full key.
QString humanReadableRepresentation(const NSManagedObjectID& id, EntityName entityName);

/// From the last two components of the path; the whole URL when it has fewer.
QString humanReadableRepresentation(const QUrl& url, ObjectUrlKind kind, EntityName entityName, KeyForm form);

} // namespace OrvKit
