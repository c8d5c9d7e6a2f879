#pragma once

#include "Database.h"
#include "SaveRequest.h"
#include "StoreLayout.h"

namespace Persistence {

/// Writes, during a save, the parts of relationships that are not an object's own keys: join rows and order keys.
class LinkWriter {
public:
    LinkWriter(Database& database, const StoreLayout& layout, const PermanentKeys& permanentKeys);

    /// Both ends of a relationship may ask for the same row.
    void writeJoinRows(const RowChange& owner);
    /// Puts the added members of ordered relationships at the end. Their links must be written.
    void writeOrder(const RowChange& owner);
    /// Removes whatever still leads to or from the deleted objects, such as a link that another program just made.
    void removeLinks(const std::vector<RowChange>& deleted);

private:
    void append(const Link& link, qint64 owner, const std::vector<ObjectKey>& members);
    std::vector<qint64> orderedTargets(const Link& link, qint64 owner);
    void removeLinksTo(const RelationshipEnd* end, const QString& keys);

    Database& _database;
    const StoreLayout& _layout;
    const PermanentKeys& _permanentKeys;
};

} // namespace Persistence
