/*
 * Compares, hashes and prints object IDs by a small key of number, entity index and temporary
 * flag, and brings in the store's UUID only where saved IDs tie on it.
 */
#include "NSManagedObjectID.h"

#include <Persistence/model/NSEntityDescription.h>

#include <QUuid>

namespace Persistence {

// The entity must not be null here; a default-made ID has none and keeps the index -1.
NSManagedObjectID::NSManagedObjectID(const NSEntityDescription* entity, qint64 key, bool isTemporary, QString storeUuid)
    : _entity(entity)
    , _entityIndex(entity->index())
    , _key(key)
    , _isTemporary(isTemporary)
    , _storeUuid(std::move(storeUuid))
{}

QUrl NSManagedObjectID::uriRepresentation() const
{
    // Made once per process, so temporary IDs from two runs give different URIs even if their
    // numbers coincide.
    static const QString processUuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // One call fills all four places, since chained calls would take the %2 in an encoded %2F for
    // a placeholder.
    return QUrl(QString("x-coredata://%1/%2/%3%4")
                    .arg(_isTemporary ? QString() : encoded(_storeUuid), _entity ? encoded(_entity->name()) : QString(),
                         _isTemporary ? 't' + processUuid : "p", QString::number(_key)));
}

bool NSManagedObjectID::operator==(const NSManagedObjectID& other) const
{
    return std::is_eq(*this <=> other);
}

std::strong_ordering NSManagedObjectID::operator<=>(const NSManagedObjectID& other) const
{
    if (const auto order = objectKey() <=> other.objectKey(); std::is_neq(order))
        return order;
    // Temporary numbers are unique anyway, and can be older than the store.
    return _isTemporary ? std::strong_ordering::equal : _storeUuid.compare(other._storeUuid) <=> 0;
}

size_t NSManagedObjectID::hash() const
{
    // Equal IDs have equal object keys, so leaving out the UUID merely lets rows of different
    // stores collide.
    return objectKey().hash();
}

ObjectKey NSManagedObjectID::objectKey() const
{
    return {_key, _entityIndex, _isTemporary};
}

} // namespace Persistence
