#include "ContextObserver.h"

#include <Keel/Callback.h>
#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

QString ContextObserver::ChangedObjects::debugDescription() const
{
    QStringList blocks;
    for (const auto& object : updated) {
        blocks.append(QString("id: %1\nvalues: %2")
                          .arg(object->objectID().uriRepresentation().fileName(),
                               Value(object->changedValuesForCurrentEvent()).description()));
    }
    const QString counts = QString("🟢  %1 inserted\n🟣  %2 updated\n🔴  %3 deleted\n")
                               .arg(inserted.size())
                               .arg(updated.size())
                               .arg(deleted.size());
    return counts + QString(38, u'┄') + '\n' + blocks.join('\n');
}

ContextObserver::ContextObserver(ContextRef context, HandledNotification notification)
    : _context(std::move(context))
    , _notification(notification)
{}

void ContextObserver::resume()
{
    if (_subscription)
        return;

    const bool observesSaves = _notification == HandledNotification::DidSave;
    const auto reason = observesSaves ? ChangedObjects::Reason::DidSave : ChangedObjects::Reason::DidChange;
    const auto& publisher = observesSaves ? _context->didSaveObjects() : _context->didChangeObjects();
    _subscription = publisher.subscribe([this, reason](const ContextNotification& notification) {
        Keel::notify(onChanges, ChangedObjects{.deleted = notification.deletedObjects,
                                               .updated = notification.updatedObjects,
                                               .inserted = notification.insertedObjects,
                                               .refreshed = notification.refreshedObjects,
                                               .reason = reason});
    });
}

} // namespace OrvKit
