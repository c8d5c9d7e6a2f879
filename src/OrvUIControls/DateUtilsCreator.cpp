/*
 * Builds a date picker for one date attribute of one or more objects. The constructor checks its
 * input, so makeUtils() can rely on a first object.
 */
#include "DateUtilsCreator.h"

#include <Keel/Fatal.h>
#include <Loom/DateTimePickerController.h>
#include <OrvKit/NSManagedObject+Values.h>

namespace OrvUIControls {

DateUtilsCreator::DateUtilsCreator(UtilsRequestRef request, ObjectList objects, const NSAttributeDescription* attribute)
    : _request(std::move(request))
    , _objects(std::move(objects))
    , _attribute(attribute)
{
    Keel::precondition(!_objects.isEmpty(), "The date utilities need an object");
    Keel::precondition(OrvKit::type(attribute) == OrvKit::AttributeType::Date, "The date utilities need a date");
}

Utils DateUtilsCreator::makeUtils() const
{
    // If the first object has no date, the picker keeps its own starting date.
    auto picker = std::make_unique<Loom::DateTimePickerController>();
    // At the value being edited: that of the first object, as reading all of a million would take long.
    if (const auto date = OrvKit::objectValue(_objects.at(0), _attribute).dateValue())
        picker->setDate(*date);
    // The lambda holds its own copies, so the picker does not depend on this creator staying
    // alive. As the context object, the picker also ends the connection when it is destroyed.
    QObject::connect(picker.get(), &Loom::DateTimePickerController::dateChosen, picker.get(),
                     [request = _request, objects = _objects, attribute = _attribute](const auto& date) {
                         for (const auto& object : objects)
                             OrvKit::setObjectValue(object, OrvKit::ObjectValue::date(date), attribute);
                         // Comes after the writes, since dismissing may end the picker's life.
                         request->dismiss();
                     });
    return picker;
}

} // namespace OrvUIControls
