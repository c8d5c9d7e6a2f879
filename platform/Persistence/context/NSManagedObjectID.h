#pragma once

#include <Persistence/store/ObjectKey.h>

#include <QUrl>

#include <compare>

namespace Persistence {

/// Names an object without making it. An inserted object has a temporary ID until it is saved.
class NSManagedObjectID {
public:
    NSManagedObjectID() = default;

    const NSEntityDescription* entity() const { return _entity; }
    bool isTemporaryID() const { return _isTemporary; }
    /// The row's primary key; for a temporary ID, a number that grows with each insertion.
    qint64 key() const { return _key; }

    /// x-coredata://<store UUID>/<Entity>/p<key>, or x-coredata:///<Entity>/t<UUID><number>.
    QUrl uriRepresentation() const;

    bool operator==(const NSManagedObjectID& other) const;
    /// Saved objects by key, then inserted ones in the order of their insertion.
    std::strong_ordering operator<=>(const NSManagedObjectID& other) const;
    size_t hash() const;

private:
    friend class NSManagedObjectContext;
    friend class ObjectRegistry;

    NSManagedObjectID(const NSEntityDescription* entity, qint64 key, bool isTemporary, QString storeUuid);
    ObjectKey objectKey() const;

    const NSEntityDescription* _entity = nullptr;
    /// Kept apart, so that IDs can be compared after their model is gone.
    int _entityIndex = -1;
    qint64 _key = 0;
    bool _isTemporary = false;
    QString _storeUuid;
};

} // namespace Persistence

template <>
struct std::hash<Persistence::NSManagedObjectID> {
    size_t operator()(const Persistence::NSManagedObjectID& id) const { return id.hash(); }
};
