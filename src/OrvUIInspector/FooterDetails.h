#pragma once

#include <Loom/Label.h>

namespace OrvUIInspector {

/// A capsule with the number of violating objects. Its colours are the same in light and dark.
class FooterDetails final : public QWidget {
public:
    FooterDetails();

    void setNumberOfConstraintViolations(qint64 count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Loom::Label* _titleLabel; // Owned by this view.
};

} // namespace OrvUIInspector
