#pragma once

#include "ViewController.h"

#include <Keel/Date.h>

#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;

namespace Loom {

/// A calendar and a time of day, starting at the present. It reports only when the user presses "Set Date" or,
/// with nothing, "Set to nil".
class DateTimePickerController : public ViewController {
public:
    std::function<void(const std::optional<Keel::Date>&)> onDateSelection;

    Keel::Date date();
    void setDate(const Keel::Date& date);

protected:
    void loadView() override;

private:
    // Owned by the view.
    QCalendarWidget* _calendar = nullptr;
    QTimeEdit* _time = nullptr;
};

} // namespace Loom
