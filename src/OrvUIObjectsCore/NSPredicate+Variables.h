#pragma once

#include "Forward.h"

#include <QStringList>

namespace OrvUIObjectsCore {

/// The names of the variables that are a whole side of a comparison, from left to right and as often as they occur.
QStringList variables(const NSPredicate& predicate);

} // namespace OrvUIObjectsCore
