#pragma once

#include "Forward.h"

#include <Loom/ImageView.h>
#include <OrvKit/AttributeType.h>

namespace OrvUIObject {

/// The icon that tells the kind of a property, with the same in words as its tool tip.
class TypeIcon final : public Loom::ImageView {
public:
    /// Null hides the view.
    void setProperty(const NSPropertyDescription* property);
    void prepareForReuse() override;
};

/// For both of these, Undefined and ObjectId are a programming error.
QIcon typeIcon(OrvKit::AttributeType type);
QString typeIconToolTip(OrvKit::AttributeType type);

} // namespace OrvUIObject
