#pragma once

// The forms in which texts are compared.

#include "NSComparisonPredicate.h"

namespace Persistence {

/// The order of UTF-8 bytes. QString's own puts the characters beyond 16 bits before U+E000.
std::strong_ordering compareByCodePoint(const QString& first, const QString& second);

/// The text without the differences that the options ignore, composed. Without options, the text itself.
QString folded(const QString& text, NSComparisonPredicate::Options options);

} // namespace Persistence
