#include "ContextObserver.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

using Persistence::ContextNotification;
using Persistence::SaveNotification;

QString ContextObserver::ChangedObjects::debugDescription() const
{
    QStringList blocks;
    for (const auto& object : updated) {
        blocks.append(QString("id: %1\nvalues: %2")
                          .arg(object->objectID().uriRepresentation().fileName(),
                               Value(object->changedValuesForCurrentEvent()).description()));
    }
    qsizetype updatedByID = 0;
    for (const RowUpdate& rows : updatedRows)
        updatedByID += rows.objects.size();
    QString counts = QString("🟢  %1 inserted\n🟣  %2 updated\n🔴  %3 deleted\n")
                         .arg(inserted.size())
                         .arg(qsizetype(updated.size()) + updatedByID)
                         .arg(deleted.size());
    if (!saved.isEmpty())
        counts += QString("🔵  %1 saved\n").arg(saved.size());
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

    if (_notification == HandledNotification::DidSave) {
        _subscription = _context->didSaveObjects().subscribe([this](const SaveNotification& notification) {
            Q_EMIT changed(ChangedObjects{.deleted = notification.deletedObjects,
                                          .refreshed = notification.refreshedObjects,
                                          .saved = notification.savedObjects,
                                          .reason = ChangedObjects::Reason::DidSave});
        });
        return;
    }
    _subscription = _context->didChangeObjects().subscribe([this](const ContextNotification& notification) {
        Q_EMIT changed(ChangedObjects{.deleted = notification.deletedObjects,
                                      .updated = notification.updatedObjects,
                                      .updatedRows = notification.updatedRows,
                                      .inserted = notification.insertedObjects,
                                      .refreshed = notification.refreshedObjects,
                                      .reason = ChangedObjects::Reason::DidChange});
    });
}

} // namespace OrvKit
