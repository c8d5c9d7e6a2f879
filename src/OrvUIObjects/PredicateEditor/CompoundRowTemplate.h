/*
 * Gives a group row its pop-up and a fixed label that completes the sentence, as in "All of the
 * following are true". The editor reads isCompound() to nest new rows below it.
 */
#pragma once

#include "PredicateRowTemplate.h"

#include <Persistence/predicate/NSCompoundPredicate.h>

#include <QLabel>

namespace OrvUIObjects {

using Persistence::NSCompoundPredicate;

/// A row that combines the rows below it: all, any or none of them are true.
class CompoundRowTemplate final : public PredicateRowTemplate {
public:
    explicit CompoundRowTemplate(std::vector<NSCompoundPredicate::Type> compoundTypes);

    const std::vector<NSCompoundPredicate::Type>& compoundTypes() const { return _compoundTypes; }

    std::unique_ptr<PredicateRowTemplate> copy() const override;
    // The pop-up must come first: a PredicateRow leaves out the first view and shows its own
    // subject pop-up instead.
    std::vector<QWidget*> templateViews() const override { return {_typeButton.get(), _label.get()}; }
    PredicateRef predicate(std::vector<PredicateRef> subpredicates) const override;
    bool isCompound() const override { return true; }

private:
    std::vector<NSCompoundPredicate::Type> _compoundTypes;
    std::unique_ptr<QComboBox> _typeButton = std::make_unique<QComboBox>();
    std::unique_ptr<QLabel> _label = std::make_unique<QLabel>("of the following are true");
};

} // namespace OrvUIObjects
