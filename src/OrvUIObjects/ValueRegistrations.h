#pragma once

#include "Forward.h"
#include "TableOptions.h"

#include <Loom/CellRegistration.h>
#include <OrvUIControls/TextInputValueControl.h>

namespace OrvUIObjects {

/// Makes the cells of attributes: a text that can be edited, or the size of binary data.
class ValueRegistrations {
public:
    ValueRegistrations();
    ValueRegistrations(const ValueRegistrations&) = delete;
    ValueRegistrations& operator=(const ValueRegistrations&) = delete;

    /// A derived attribute is never editable.
    bool isEditable = true;

    const TableOptions& options() const { return _options; }
    void setOptions(const TableOptions& options);

    /// The column must be the attribute's. The cell stays as it is until the next one is made.
    Loom::ReusableTableCellView* makeCell(const ObjectRef& object, const NSAttributeDescription* attribute,
                                          const PropertyColumn& column) const;

private:
    using TextConfiguration = OrvUIControls::TextInputValueControl::Configuration;

    void configureText(const ObjectRef& object, Loom::TextCell& cell, const Loom::TableColumn& column);
    const TextConfiguration& textConfiguration(OrvKit::AttributeType type);

    TableOptions _options;
    /// Kept, because making a formatter costs far more than painting a cell.
    std::map<OrvKit::AttributeType, TextConfiguration> _textConfigurations;
    Loom::AnyCellRegistration<ObjectRef> _data;
    Loom::AnyCellRegistration<ObjectRef> _text;
};

} // namespace OrvUIObjects
