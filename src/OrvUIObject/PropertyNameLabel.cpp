/*
 * A small label that shows a property's name with a colon, or nothing for null.
 */
#include "PropertyNameLabel.h"

#include <Loom/PlainText.h>
#include <Persistence/model/NSPropertyDescription.h>

namespace OrvUIObject {

PropertyNameLabel::PropertyNameLabel(const NSPropertyDescription* property)
    : Label({}, Loom::Fonts::body(12))
{
    setTextColor(Loom::Colors::secondaryLabel());
    setElideMode(Qt::ElideMiddle);
    setProperty(property);
}

void PropertyNameLabel::setProperty(const NSPropertyDescription* property)
{
    setText(property ? property->name() + ':' : QString());
    // Gives the name in full, without the colon, for when the caption is elided.
    setToolTip(property ? Loom::plainToolTip(property->name()) : QString());
}

} // namespace OrvUIObject
