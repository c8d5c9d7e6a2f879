/*
 * Shortens the URL of an object ID to its key, with the entity's name in front on request.
 */
#include "NSManagedObjectID+HumanReadable.h"
#include "QUrl+PathComponents.h"

namespace OrvKit {

QString humanReadableRepresentation(const NSManagedObjectID& id, EntityName entityName)
{
    const auto kind = id.isTemporaryID() ? ObjectUrlKind::Temporary : ObjectUrlKind::Permanent;
    return humanReadableRepresentation(id.uriRepresentation(), kind, entityName, KeyForm::Full);
}

QString humanReadableRepresentation(const QUrl& url, ObjectUrlKind kind, EntityName entityName, KeyForm form)
{
    QStringList components = pathComponents(url);
    if (components.size() < 2)
        return url.toString(QUrl::FullyEncoded);

    QString key = components.takeLast();
    // Keeps what follows the last dash: tAB-CD-12 becomes t…12. A key without a dash follows the
    // prefix whole.
    if (kind == ObjectUrlKind::Temporary && form == KeyForm::Compact)
        key = "t…" + key.section('-', -1, -1, QString::SectionSkipEmpty);
    // The key has been taken off, so the last component is now the entity's name; the size check
    // above ensures that one is left.
    return entityName == EntityName::Hidden ? key : components.last() + '/' + key;
}

} // namespace OrvKit
