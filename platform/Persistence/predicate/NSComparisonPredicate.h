#pragma once

#include "NSExpression.h"
#include "NSPredicate.h"

namespace Persistence {

class TextMatcher;

/// Compares two expressions. There is no third truth value: nil equals only nil, values of unlike kinds are
/// unequal, and every operator but == and != is false for both. On a collection, IN and CONTAINS are == with any
/// of its elements.
class NSComparisonPredicate final : public NSPredicate {
public:
    /// The numbers of both enumerations are those of model files.
    enum class Operator : int {
        LessThan = 0,
        LessThanOrEqualTo = 1,
        GreaterThan = 2,
        GreaterThanOrEqualTo = 3,
        EqualTo = 4,
        NotEqualTo = 5,
        Matches = 6,
        Like = 7,
        BeginsWith = 8,
        EndsWith = 9,
        In = 10,
        Contains = 99,
        Between = 100,
    };
    enum class Modifier : int { Direct = 0, All = 1, Any = 2 };

    struct Options {
        bool caseInsensitive = false;
        bool diacriticInsensitive = false;

        bool operator==(const Options&) const = default;
    };

    NSComparisonPredicate(ExpressionRef left, Operator type, ExpressionRef right, Modifier modifier, Options options);

    static PredicateRef make(ExpressionRef left, Operator type, ExpressionRef right,
                             Modifier modifier = Modifier::Direct, Options options = {false, false});

    /// Whether two values in this order satisfy one of the six operators that compare.
    static bool isSatisfied(Operator type, std::partial_ordering order);

    const ExpressionRef& leftExpression() const { return _left; }
    const ExpressionRef& rightExpression() const { return _right; }
    Operator predicateOperatorType() const { return _type; }
    Modifier comparisonPredicateModifier() const { return _modifier; }
    Options options() const { return _options; }

    bool evaluate(const Value& object) const override;
    QString predicateFormat() const override;
    PredicateRef withSubstitutionVariables(const Value::Dictionary& variables) const override;

private:
    /// The answer if all that is asked is whether a to-many relationship holds an object.
    std::optional<bool> evaluateMembership(const Value& object) const;
    bool holds(const Value& left, Operator type, const Value& right) const;
    bool isElement(const Value& value, const Value& collection) const;
    const TextMatcher& matcher(Operator type, const QString& operand) const;

    ExpressionRef _left;
    Operator _type;
    ExpressionRef _right;
    Modifier _modifier;
    Options _options;
    /// Made on first use, so that a malformed pattern fails only when it is evaluated.
    mutable std::map<std::pair<Operator, QString>, std::shared_ptr<const TextMatcher>> _matchers;
};

} // namespace Persistence
