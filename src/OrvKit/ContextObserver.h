#pragma once

#include "Forward.h"

#include <Keel/Publisher.h>
#include <Persistence/context/NSManagedObjectContext.h>

#include <QObject>
#include <QString>

namespace OrvKit {

using Persistence::UpdatedObjects;

/// Reports one kind of notification of one context, from resume() until it is destroyed.
class ContextObserver final : public QObject {
    Q_OBJECT

public:
    enum class HandledNotification { DidChangeObjects, DidSave };

    /// What one notification reported.
    struct ChangedObjects {
        enum class Reason { DidSave, DidChange };

        /// Kept as IDs, since a delete may take a million.
        ObjectList deleted;
        /// By their IDs, as deletions: a value set on a million is one group.
        UpdatedObjects updated;
        ObjectSet inserted;
        ObjectSet refreshed;
        /// For a save, what it inserted and updated, in place of those two sets: a save may take a million.
        ObjectList saved;
        Reason reason = Reason::DidChange;

        QString debugDescription() const;
    };

    ContextObserver(ContextRef context, HandledNotification notification);

    const ContextRef& context() const { return _context; }
    HandledNotification notification() const { return _notification; }

    /// Starts observing, unless it already does.
    void resume();

Q_SIGNALS:
    void changed(const OrvKit::ContextObserver::ChangedObjects& objects);

private:
    ContextRef _context;
    HandledNotification _notification;
    Keel::Subscription _subscription;
};

} // namespace OrvKit
