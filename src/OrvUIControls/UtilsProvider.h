#pragma once

#include "UtilsProviding.h"

namespace OrvUIControls {

/// The standard utilities: a picker for a date, a menu for every other attribute that can be written,
/// and a menu for a relationship of a single object.
class UtilsProvider final : public UtilsProviding {
public:
    std::unique_ptr<UtilsCreating> makeCreator(const UtilsRequestRef& request) const override;
};

} // namespace OrvUIControls
