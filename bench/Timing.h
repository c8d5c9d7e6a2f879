#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace Bench {

template <typename Work>
double millisecondsOf(const Work& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// Runs what an action left in the event loop: the context's report, the layouts and the painting.
inline void finishPainting(QWidget* view)
{
    view->update();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace Bench
