#pragma once

#include "ComparisonRowTemplate.h"

#include <OrvUIControls/TextInputValueControl.h>

namespace OrvUIObjects {

/// A row that compares numbers, strings or dates with a value that the user types.
class StandardRowTemplate final : public ComparisonRowTemplate {
public:
    /// One template for each kind among the attributes, in the order of their first appearance.
    /// Key paths that name anything but a number, a string or a date get none.
    static PredicateRowTemplates templatesWithAttributeKeyPaths(const QStringList& keyPaths,
                                                                const NSEntityDescription* entity);

    StandardRowTemplate(Comparisons comparisons, OrvKit::AttributeType type);

    std::unique_ptr<PredicateRowTemplate> copy() const override;

private:
    QWidget* valueView() const override { return _valueField.get(); }
    ExpressionRef rightExpression() const override;

    OrvKit::AttributeType _type;
    std::unique_ptr<OrvUIControls::TextInputValueControl> _valueField;
};

} // namespace OrvUIObjects
