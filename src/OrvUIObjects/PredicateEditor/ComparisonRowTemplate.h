#pragma once

#include "PredicateRowTemplate.h"

#include <Persistence/predicate/NSComparisonPredicate.h>

namespace OrvUIObjects {

using Persistence::NSComparisonPredicate;

/// A row that compares a key path with a value: a pop-up of key paths, a pop-up of operators and a value view,
/// which the subclass supplies.
class ComparisonRowTemplate : public PredicateRowTemplate {
public:
    struct Comparisons {
        std::vector<ExpressionRef> leftExpressions;
        NSComparisonPredicate::Modifier modifier = NSComparisonPredicate::Modifier::Direct;
        std::vector<NSComparisonPredicate::Operator> operators;
        NSComparisonPredicate::Options options;
    };

    const Comparisons& comparisons() const { return _comparisons; }

    std::vector<QWidget*> templateViews() const override;
    PredicateRef predicate(std::vector<PredicateRef> subpredicates) const override;

protected:
    explicit ComparisonRowTemplate(Comparisons comparisons);

    virtual QWidget* valueView() const = 0;
    virtual ExpressionRef rightExpression() const = 0;

private:
    Comparisons _comparisons;
    std::unique_ptr<QComboBox> _leftButton = std::make_unique<QComboBox>();
    std::unique_ptr<QComboBox> _operatorButton = std::make_unique<QComboBox>();
};

} // namespace OrvUIObjects
