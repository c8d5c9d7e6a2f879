#pragma once

#include <Loom/ViewController.h>

#include <QMenu>

#include <memory>
#include <variant>

namespace OrvUIControls {

/// The utilities of one property: a controller to show in a popover, or a context menu.
using Utils = std::variant<std::unique_ptr<Loom::ViewController>, std::unique_ptr<QMenu>>;

/// Makes the utilities of one request. What it makes does not depend on the creator staying alive.
class UtilsCreating {
public:
    virtual ~UtilsCreating() = default;

    virtual Utils makeUtils() const = 0;
};

} // namespace OrvUIControls
