#pragma once

#include <Loom/Stepper.h>
#include <Loom/TextField.h>

namespace OrvSettings {

/// A field and a stepper for a count from 0 to 5.
class DecimalPicker final : public QWidget {
    Q_OBJECT

public:
    DecimalPicker();

    qint64 count() const { return _count; }
    /// A count outside the range is kept, and shown as the nearest one inside it.
    void setCount(qint64 count);

Q_SIGNALS:
    /// Only for the user's changes.
    void countChanged(qint64 count);

private:
    void takeCount(qint64 count);

    qint64 _count = 0;
    // Owned by this view.
    Loom::TextField* _valueTextField;
    Loom::Stepper* _stepper;
};

} // namespace OrvSettings
