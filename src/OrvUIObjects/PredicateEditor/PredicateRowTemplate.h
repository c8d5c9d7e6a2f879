#pragma once

#include <OrvUIObjects/Forward.h>

#include <QComboBox>

#include <memory>
#include <vector>

namespace OrvUIObjects {

/// One kind of row that a predicate editor offers. Each row has a copy of its own, whose views hold what the
/// user chose.
class PredicateRowTemplate {
public:
    virtual ~PredicateRowTemplate() = default;

    /// A template of the same kind, with new views in their first state.
    virtual std::unique_ptr<PredicateRowTemplate> copy() const = 0;
    /// From left to right; the template owns them. The first is a pop-up.
    virtual std::vector<QWidget*> templateViews() const = 0;
    /// What the views say. The subpredicates are those of the rows nested in this one.
    virtual PredicateRef predicate(std::vector<PredicateRef> subpredicates) const = 0;
    /// Whether other rows are nested in its rows.
    virtual bool isCompound() const { return false; }

    QComboBox* leadingPopUp() const { return static_cast<QComboBox*>(templateViews().front()); }
};

using PredicateRowTemplates = std::vector<std::unique_ptr<PredicateRowTemplate>>;

} // namespace OrvUIObjects
