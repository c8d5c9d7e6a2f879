#pragma once

#include "ObjectRowView.h"
#include "ValueRegistrations.h"

namespace OrvUIObjects {

/// What goes into the rows of one objects table: a cell for each kind of property, and the row's background.
class CellProvider {
public:
    using RowViewProvider = std::function<ObjectRowView()>;
    using RowViewRegistration = std::function<void(ObjectRowView&, const ObjectRef&)>;
    template <typename Property>
    using CountAction = std::function<void(const ObjectRef&, const Property*)>;

    CellProvider(RowViewProvider rowViewProvider, RowViewRegistration rowViewRegistration,
                 CountAction<NSRelationshipDescription> onRelationship,
                 CountAction<NSFetchedPropertyDescription> onFetchedProperty);

    bool isEditable() const { return _valueRegistrations.isEditable; }
    void setEditable(bool isEditable) { _valueRegistrations.isEditable = isEditable; }
    const TableOptions& options() const { return _valueRegistrations.options(); }
    void setOptions(const TableOptions& options) { _valueRegistrations.setOptions(options); }

    ObjectRowView rowView(const ObjectRef& object) const;
    /// The cell stays as it is until the next one is configured. Null, and logged, for a property of no known kind.
    Loom::ReusableTableCellView* configureCell(const ObjectRef& object, const PropertyColumn& column) const;

private:
    RowViewProvider _rowViewProvider;
    RowViewRegistration _rowViewRegistration;
    ValueRegistrations _valueRegistrations;
    Loom::AnyCellRegistration<ObjectRef> _relationshipRegistration;
    Loom::AnyCellRegistration<ObjectRef> _fetchedPropertyRegistration;
};

} // namespace OrvUIObjects
