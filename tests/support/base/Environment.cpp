/*
 * Gives tests a fixed locale and time zone, and lets them wait for a condition while Qt's event
 * loop keeps running.
 */
#include "Environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace Testing {

void fixEnvironment()
{
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    qunsetenv("LANGUAGE");
}

void turnEventLoop()
{
    // What one turn runs often posts work for the next.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletions, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool eventually(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    // The condition is tried before the deadline, so one that already holds costs no wait.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        turnEventLoop();
        QThread::msleep(2);
    }
    return true;
}

} // namespace Testing
