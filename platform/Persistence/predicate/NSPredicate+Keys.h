#pragma once

#include <Persistence/values/Forward.h>

#include <QString>

namespace Persistence {

/// Whether evaluating the predicate may read the key anywhere along a key path. Yes for what cannot be looked into.
bool mayReadKey(const NSPredicate& predicate, const QString& key);

} // namespace Persistence
