#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace Persistence {

/// What a store says about itself and about the model it was written for.
struct StoreMetadata {
    QString uuid;
    std::map<QString, QByteArray> entityVersionHashes;
    QStringList versionIdentifiers;

    /// From the property list that a store keeps, which does not hold the UUID. Throws an NSError when it is damaged.
    static StoreMetadata fromPropertyList(const QByteArray& data);
    /// The property list for a new store.
    QByteArray toPropertyList() const;
};

} // namespace Persistence
