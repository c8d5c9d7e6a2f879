#pragma once

#include <QWidget>

namespace Loom {

/// Two small arrows that count up and down by one within a range. The arrow keys do the same.
class Stepper : public QWidget {
    Q_OBJECT

public:
    Stepper(int minimum, int maximum);

    int value() const { return _value; }
    void setValue(int value);

Q_SIGNALS:
    /// Only for the user's steps.
    void valueChanged(int value);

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
