#pragma once

// How the parts of a predicate are written, for both the parser and predicateFormat().

#include "NSComparisonPredicate.h"

#include <Persistence/values/ValueNotation.h>

namespace Persistence::Notation {

QString symbol(NSComparisonPredicate::Operator type);
/// The operator that a symbol or a keyword in any case stands for.
std::optional<NSComparisonPredicate::Operator> operatorNamed(const QString& symbol);

/// Whether a word is a keyword, and so needs a # before it to begin a key path.
bool isReserved(const QString& word);

/// The value of CAST(operand, "className"). Nothing when there is none.
std::optional<Value> cast(const Value& operand, const QString& className);

} // namespace Persistence::Notation
