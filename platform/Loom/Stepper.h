#pragma once

#include <QWidget>

#include <functional>

namespace Loom {

/// Two small arrows that count up and down by one within a range. The arrow keys do the same.
class Stepper : public QWidget {
public:
    Stepper(int minimum, int maximum);

    /// Only for the user's steps.
    std::function<void(int value)> onChange;

    int value() const { return _value; }
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int distance);

    int _minimum;
    int _maximum;
    int _value;
};

} // namespace Loom
