#pragma once

#include "NSComparisonPredicate.h"

#include <string_view>

namespace Persistence {

/// Compares many texts with one operand. Predicates in memory and the store's SQL function both use it, which is
/// why they agree.
class TextMatcher {
public:
    /// For every operator but IN and BETWEEN. Throws an NSError for a malformed regular expression.
    TextMatcher(NSComparisonPredicate::Operator type, const QString& operand, NSComparisonPredicate::Options options);
    ~TextMatcher();

    /// Throws an NSError when a regular expression runs into its time limit.
    bool matches(const QString& text) const;
    /// The same answer for UTF-8. ASCII text is compared in place, without allocating.
    bool matchesUtf8(std::string_view text) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

} // namespace Persistence
