/*
 * Supplies an objects table with row views and cells. configureCell goes by the kind of the
 * column's property: attributes use the value registrations, relationships and fetched properties
 * a button that shows a count and reports a click. One template makes both button registrations.
 */
#include "CellProvider.h"

#include "PropertyColumn.h"

#include <Logbook/Logger.h>
#include <OrvKit/NSManagedObject+Relationships.h>
#include <OrvUIControls/RelationshipButton.h>

namespace OrvUIObjects {

namespace {

/// The column's property must be of that kind.
template <typename Property>
Loom::AnyCellRegistration<ObjectRef> countRegistration(CellProvider::CountAction<Property> action)
{
    return Loom::CellRegistration<Loom::ButtonCell, ObjectRef>([action = std::move(action)](
                                                                   const ObjectRef& object, Loom::ButtonCell& cell,
                                                                   const Loom::TableColumn& column) {
        // Neither cast is checked: the column must be a PropertyColumn and its property a
        // Property. configureCell ensures the latter by testing the kind before it picks a
        // registration.
        const auto* property = static_cast<const Property*>(static_cast<const PropertyColumn&>(column).property());
        OrvUIControls::RelationshipButton::Value::integer(OrvKit::count(object, property)).displayText().showIn(cell);
        // Assigned anew at each configuration, so a reused cell acts for its present row. The
        // property is captured as a plain pointer and must outlive the button's use.
        cell.buttonAction = [action, object, property] {
            // With an unset action, a click does nothing.
            if (action)
                action(object, property);
        };
    });
}

} // namespace

CellProvider::CellProvider(RowViewProvider rowViewProvider, RowViewRegistration rowViewRegistration,
                           CountAction<NSRelationshipDescription> onRelationship,
                           CountAction<NSFetchedPropertyDescription> onFetchedProperty)
    : _rowViewProvider(std::move(rowViewProvider))
    , _rowViewRegistration(std::move(rowViewRegistration))
    , _relationshipRegistration(countRegistration(std::move(onRelationship)))
    , _fetchedPropertyRegistration(countRegistration(std::move(onFetchedProperty)))
{}

ObjectRowView CellProvider::rowView(const ObjectRef& object) const
{
    // Both functions are called without a test, so both must be set; the registration adapts the
    // view to this object before the view is returned.
    ObjectRowView view = _rowViewProvider();
    _rowViewRegistration(view, object);
    return view;
}

Loom::ReusableTableCellView* CellProvider::configureCell(const ObjectRef& object, const PropertyColumn& column) const
{
    const auto* property = column.property();
    // Attributes are built apart from the other kinds because the editable flag and the table
    // options live in the value registrations.
    if (const auto* attribute = property->asAttribute())
        return _valueRegistrations.makeCell(object, attribute, column);
    if (property->asRelationship())
        return Loom::dequeueConfiguredReusableCell(_relationshipRegistration, object, column);
    if (property->asFetchedProperty())
        return Loom::dequeueConfiguredReusableCell(_fetchedPropertyRegistration, object, column);

    Logbook::logbook().write("Unknown property type: NSPropertyDescription – property details:");
    Logbook::logbook().write(property->debugDescription());
    return nullptr;
}

} // namespace OrvUIObjects
