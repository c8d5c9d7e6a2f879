#pragma once

#include "Forward.h"

#include <OrvKit/ObjectValue.h>

namespace OrvUIObject {

/// One edit of one attribute, on its way from a row to whoever writes it into the objects.
struct Change {
    const NSAttributeDescription* attribute;
    OrvKit::ObjectValue newValue;

    QString description() const
    {
        return QString("'%1':  →  '%2'").arg(attribute->name(), newValue.debugDescription());
    }
};

} // namespace OrvUIObject
