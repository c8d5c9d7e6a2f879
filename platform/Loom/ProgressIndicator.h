#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace Loom {

/// A wheel that spins for as long as it is shown.
class ProgressIndicator : public QWidget {
public:
    ProgressIndicator();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer _timer;
    int _angle = 0;
};

} // namespace Loom
