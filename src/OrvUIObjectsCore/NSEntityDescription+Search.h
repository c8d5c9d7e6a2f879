#pragma once

#include "Forward.h"

#include <QString>

namespace OrvUIObjectsCore {

/// Matches objects with a string that contains the text, whatever its case and accents, or with an integer or a
/// Boolean that the text stands for. "nil" and "null" also match attributes of those types that hold nothing.
PredicateRef searchPredicate(const NSEntityDescription* entity, const QString& text);

} // namespace OrvUIObjectsCore
