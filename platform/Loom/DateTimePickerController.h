#pragma once

#include "ViewController.h"

#include <Keel/Date.h>

#include <optional>

class QDateTimeEdit;

namespace Loom {

/// A calendar and a time of day, starting at the present. It reports only when the user presses "Set Date" or,
/// with nothing, "Set to nil".
class DateTimePickerController : public ViewController {
    Q_OBJECT

public:
    Keel::Date date();
    void setDate(const Keel::Date& date);

Q_SIGNALS:
    void dateChosen(const std::optional<Keel::Date>& date);

protected:
    void loadView() override;

private:
    QDateTimeEdit* _field = nullptr; // Owned by the view.
};

} // namespace Loom
