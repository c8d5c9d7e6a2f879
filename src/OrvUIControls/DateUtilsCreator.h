#pragma once

#include "UtilsCreating.h"
#include "UtilsRequest.h"

namespace OrvUIControls {

/// Makes a picker that writes the chosen date into every object, and then dismisses the request.
class DateUtilsCreator final : public UtilsCreating {
public:
    /// There must be an object, and the attribute must be a date.
    DateUtilsCreator(UtilsRequestRef request, ObjectList objects, const NSAttributeDescription* attribute);

    Utils makeUtils() const override;

private:
    UtilsRequestRef _request;
    ObjectList _objects;
    const NSAttributeDescription* _attribute;
};

} // namespace OrvUIControls
