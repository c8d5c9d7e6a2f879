#pragma once

// The forms in which texts are compared.

#include "NSComparisonPredicate.h"

namespace Persistence {

/// The text without the differences that the options ignore, composed. Without options, the text itself.
QString folded(const QString& text, NSComparisonPredicate::Options options);

} // namespace Persistence
