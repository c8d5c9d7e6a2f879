#pragma once

#include <Persistence/model/KeyedArchiver.h>
#include <Persistence/model/KeyedUnarchiver.h>
#include <Persistence/values/Forward.h>

// Predicates and expressions as compiled models hold them.

namespace Persistence {

/// Never null: what is not understood becomes an unsupported predicate or expression, so that the model still loads.
PredicateRef unarchivePredicate(const ArchivedObject& archived);
ExpressionRef unarchiveExpression(const ArchivedObject& archived);

/// Nil for null.
PropertyList::Uid archivePredicate(KeyedArchiver& archiver, const PredicateRef& predicate);
PropertyList::Uid archiveExpression(KeyedArchiver& archiver, const ExpressionRef& expression);

/// What is unsupported is archived as an object of a class of our own, with its text under this key.
constexpr auto unsupportedTextKey = "OrvText";

} // namespace Persistence
