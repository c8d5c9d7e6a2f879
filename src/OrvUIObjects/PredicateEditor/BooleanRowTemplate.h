#pragma once

#include "ComparisonRowTemplate.h"

#include <QVariantMap>

namespace OrvUIObjects {

using Persistence::NSComparisonPredicate;

/// A row that compares a key path with the true or false of a pop-up.
class BooleanRowTemplate final : public ComparisonRowTemplate {
public:
    BooleanRowTemplate();
    BooleanRowTemplate(std::vector<ExpressionRef> leftExpressions, NSComparisonPredicate::Modifier modifier,
                       std::vector<NSComparisonPredicate::Operator> operators, NSComparisonPredicate::Options options);
    /// From what encode() gave. An archive without the pop-up is a programming error.
    explicit BooleanRowTemplate(const QVariantMap& archive);

    QVariantMap encode() const;

    /// The constants true and false, in the order of the pop-up.
    static const std::vector<ExpressionRef>& rightExpressions();

    std::unique_ptr<PredicateRowTemplate> copy() const override;

private:
    QWidget* valueView() const override { return _boolValuesButton.get(); }
    ExpressionRef rightExpression() const override;

    std::unique_ptr<QComboBox> _boolValuesButton;
};

using xxxx = BooleanRowTemplate;

} // namespace OrvUIObjects
