#pragma once

#include "NSPredicate.h"

namespace Persistence {

/// NOT, AND or OR of other predicates. An empty AND is true, an empty OR false.
class NSCompoundPredicate final : public NSPredicate {
public:
    /// The numbers are those of model files.
    enum class Type : int { Not = 0, And = 1, Or = 2 };

    NSCompoundPredicate(Type type, std::vector<PredicateRef> subpredicates);

    static PredicateRef andPredicate(std::vector<PredicateRef> subpredicates);
    static PredicateRef orPredicate(std::vector<PredicateRef> subpredicates);
    static PredicateRef notPredicate(PredicateRef subpredicate);

    Type compoundPredicateType() const { return _type; }
    const std::vector<PredicateRef>& subpredicates() const { return _subpredicates; }

    bool evaluate(const Value& object) const override;
    QString predicateFormat() const override;
    PredicateRef withSubstitutionVariables(const Value::Dictionary& variables) const override;

private:
    Type _type;
    std::vector<PredicateRef> _subpredicates;
};

} // namespace Persistence
