/*
 * Turns the notifications of a context into one Qt signal with a common payload. Nothing is
 * reported until resume() subscribes to either the save or the change publisher, as chosen at
 * construction. Each notification is then copied into a ChangedObjects and emitted through
 * changed(). The two kinds fill different fields, so a receiver should look at the reason before
 * it reads an empty group as meaning that nothing happened.
 */
#include "ContextObserver.h"

#include <Persistence/context/NSManagedObjectContext.h>
#include <Persistence/model/NSPropertyDescription.h>

namespace OrvKit {

using Persistence::ContextNotification;
using Persistence::SaveNotification;

// Writes the counts first, then a rule of 38 characters, then one block for each group of updated
// objects. Refreshed objects do not appear.
QString ContextObserver::ChangedObjects::debugDescription() const
{
    // A few IDs of each group: a group may hold a million.
    constexpr int shownIDs = 5;
    QStringList blocks;
    for (const UpdatedObjects::Group& group : updated.groups) {
        QStringList ids;
        for (const int position : group.positions.indexes()) {
            // Tested before appending, so the note replaces the sixth ID: a group of 8 shows five
            // IDs and "… 8 in all", while a group of exactly 5 shows them without a note.
            if (ids.size() == shownIDs) {
                ids.append(QString("… %1 in all").arg(group.positions.count()));
                break;
            }
            ids.append(updated.objects.objectID(position).uriRepresentation().fileName());
        }
        QStringList names;
        for (const auto* property : group.properties)
            names.append(property->name());
        blocks.append(QString("ids: %1\nproperties: %2").arg(ids.join(", "), names.join(", ")));
    }
    QString counts = QString("🟢  %1 inserted\n🟣  %2 updated\n🔴  %3 deleted\n")
                         .arg(inserted.size())
                         .arg(updated.objects.size())
                         .arg(deleted.size());
    if (!saved.isEmpty())
        counts += QString("🔵  %1 saved\n").arg(saved.size());
    return counts + QString(38, u'┄') + '\n' + blocks.join('\n');
}

ContextObserver::ContextObserver(ContextRef context, HandledNotification notification)
    : _context(std::move(context))
    , _notification(notification)
{}

// The subscription doubles as the flag for being active, so a second call does not lead to signals
// being emitted twice.
void ContextObserver::resume()
{
    if (_subscription)
        return;

    if (_notification == HandledNotification::DidSave) {
        // The callback captures this, so the subscription must not outlive the observer; holding
        // it as a member ties the two together.
        _subscription = _context->didSaveObjects().subscribe([this](const SaveNotification& notification) {
            // The inserted and updated groups stay empty here, because a save delivers both
            // together in its saved list.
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
                                      .inserted = notification.insertedObjects,
                                      .refreshed = notification.refreshedObjects,
                                      .reason = ChangedObjects::Reason::DidChange});
    });
}

} // namespace OrvKit
