/*
 * Queues work on the application object; without one, the work is dropped uncalled.
 */
#include "Callback.h"

#include <QCoreApplication>

namespace Keel {

void later(std::function<void()> work)
{
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

} // namespace Keel
