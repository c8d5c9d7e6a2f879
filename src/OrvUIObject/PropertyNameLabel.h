#pragma once

#include "Forward.h"

#include <Loom/Label.h>

namespace OrvUIObject {

/// The quiet caption above a row's value.
class PropertyNameLabel final : public Loom::Label {
public:
    explicit PropertyNameLabel(const NSPropertyDescription* property = nullptr);

    void setProperty(const NSPropertyDescription* property);
};

} // namespace OrvUIObject
