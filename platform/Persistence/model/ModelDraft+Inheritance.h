#pragma once

#include "ModelDraft.h"

namespace Persistence {

/// Gives the draft's entities their sub-entities and their properties, from the roots down. Throws an NSError when a
/// name is missing or taken, or when the parents do not form trees of a bounded size.
void buildInheritance(ModelDraft& draft);

} // namespace Persistence
