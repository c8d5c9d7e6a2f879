/*
 * Parks the reference in a QObject whose deferred deletion drops it; another owner still keeps the
 * object alive.
 */
#include "DestroyLater.h"

#include <QObject>

namespace Loom {

void destroyLater(std::shared_ptr<void> object)
{
    struct Holder : QObject {
        std::shared_ptr<void> object;
    };
    auto* holder = new Holder;
    holder->object = std::move(object);
    holder->deleteLater();
}

} // namespace Loom
